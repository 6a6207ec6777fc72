#include "uLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace telmora {
namespace {

// Qt 6 moved the kinds of files ("Folder", "File", "Drive") to a context that translations
// made for Qt 5 do not have; they are looked up where the file chooser keeps them.
class MovedContexts final : public QTranslator {
public:
    MovedContexts(const QTranslator& base, QObject* parent) : QTranslator(parent), base_(base) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        return base_.translate("QFileDialog", sourceText, disambiguation, n);
    }

private:
    const QTranslator& base_;
};

}  // namespace

QLocale windowsLocale() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

bool installLanguage(QCoreApplication& app) {
    const QLocale locale = windowsLocale();
    // Month and day names, dates and numbers in Qt's widgets (the calendar, the file lists).
    QLocale::setDefault(locale);
    auto* qt = new QTranslator(&app);
    if (!qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new MovedContexts(*qt, qt));
    return true;
}

}  // namespace telmora
