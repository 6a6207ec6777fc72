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

// The user's first English locale ("en-GB"), for its own spelling of numbers; en_US otherwise.
QLocale englishLocale() {
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English && name.contains(QLatin1Char('-'))) return locale;
    }
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace

Language languageFor(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QString code = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (code == QLatin1String("en")) return Language::English;
        if (code == QLatin1String("it")) return Language::Italian;
    }
    return Language::Italian;
}

Language userLanguage() {
    return languageFor(QLocale::system().uiLanguages());
}

QLocale windowsLocale(Language language) {
    return language == Language::English ? englishLocale()
                                         : QLocale(QLocale::Italian, QLocale::Italy);
}

bool installLanguage(QCoreApplication& app, Language language) {
    const QLocale locale = windowsLocale(language);
    // Month and day names, dates and numbers in Qt's widgets (the calendar, the file lists).
    QLocale::setDefault(locale);
    // The program's own texts are Italian in the code: only English needs a catalogue.
    if (language == Language::English) {
        auto* own = new QTranslator(&app);
        if (own->load(QStringLiteral(":/i18n/telmora_en.qm")))
            QCoreApplication::installTranslator(own);
        else
            delete own;
    }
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
