// A hand for the end-to-end runs, loaded into the real program with LD_PRELOAD: under the
// offscreen platform nothing outside the process can click, so this library does it from inside,
// through the same mouse events a click delivers, and reports which message boxes are open.
//
// It wakes only when TELMORA_E2E_DRIVER names a folder. Every 50 ms it then
// - writes "telmora.boxes" there: the text of every message box on show, one a line (the file is
//   replaced whole, and only when that list changes);
// - writes "telmora.labels" there: "objectName<TAB>text" of every named label, one a line (replaced
//   whole, only when something changed);
// - looks for "telmora.click" there, "objectName x y" (a negative x counts from the right edge),
//   removes it and clicks the left button at that point of the widget of that name;
// - looks for "telmora.press" there, the text of a button of an open message box ("&Sì"),
//   removes it and presses that button.
// The click is posted, so whatever box it opens runs from the program's own event loop.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

namespace {

QString folder() {
    return qEnvironmentVariable("TELMORA_E2E_DRIVER");
}

QStringList openBoxes() {
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            texts << box->text();
        }
    }
    return texts;
}

void reportBoxes(const QDir& dir) {
    static QStringList last{QStringLiteral("(nothing written yet)")};
    const QStringList now = openBoxes();
    if (now == last) return;
    QSaveFile f(dir.filePath(QStringLiteral("telmora.boxes")));
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const QString& text : now) f.write(text.toUtf8() + '\n');
    if (f.commit()) last = now;
}

void reportLabels(const QDir& dir) {
    static QStringList last{QStringLiteral("(nothing written yet)")};
    QStringList now;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->objectName().isEmpty()) {
            now << label->objectName() + QLatin1Char('\t') + label->text();
        }
    }
    now.sort();
    if (now == last) return;
    QSaveFile f(dir.filePath(QStringLiteral("telmora.labels")));
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const QString& line : now) f.write(line.toUtf8() + '\n');
    if (f.commit()) last = now;
}

QWidget* widgetNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == name) return w;
    }
    return nullptr;
}

void post(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at), button,
                                                        buttons, Qt::NoModifier));
}

void takeClick(const QDir& dir) {
    QFile f(dir.filePath(QStringLiteral("telmora.click")));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QStringList words =
        QString::fromUtf8(f.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    f.remove();
    if (words.size() != 3) return;
    QWidget* target = widgetNamed(words[0]);
    if (!target) return;
    int x = words[1].toInt();
    if (x < 0) x += target->width();
    const QPointF at(x, words[2].toInt());
    post(target, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    post(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    post(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void takePress(const QDir& dir) {
    QFile f(dir.filePath(QStringLiteral("telmora.press")));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(f.readAll()).trimmed();
    f.remove();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == text) {
                QTimer::singleShot(0, button, &QAbstractButton::click);
                return;
            }
        }
    }
}

void startDriver() {
    if (folder().isEmpty()) return;
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        const QDir dir(folder());
        reportBoxes(dir);
        reportLabels(dir);
        takeClick(dir);
        takePress(dir);
    });
    timer->start(50);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
