// The on-demand windows as the program wires them: the menu items and the label links open
// each window through the composition root, the limits set in their window reach the settings
// file at exit, and clearing the page history empties the pages label of the report on show.

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "WindowFixture.h"
#include "uAvvisi.h"
#include "uLimitWatch.h"
#include "uSystemInfo.h"

namespace telmora::test {
namespace {

// What the modal window an action opened was, as seen while it was up.
struct Opened {
    // Empty means that no modal dialog was active when the timer fired.
    QString className;  // empty: no window opened
    QString caption;
    // True when the dialog was deleted by the time the action returned, as seen through the
    // QPointer.
    bool freedOnClose = false;
    // Compares icon cache keys, so the dialog must carry the application's own icon, not just an
    // icon that looks the same.
    bool programIcon = false;
};

// Runs the action; the window it opens is read, handed to use and closed from the event loop of
// its exec().
Opened openedBy(const std::function<void()>& action,
                const std::function<void(QDialog&)>& use = {}) {
    Opened seen;
    // QPointer clears itself when the dialog is deleted, which is how freedOnClose is detected
    // after the action returns.
    QPointer<QDialog> window;
    // A timer of this scope: when nothing opens, it is gone before it can fire.
    QTimer timer;
    timer.setSingleShot(true);
    // The zero-delay timer fires inside the dialog's exec() loop. The dialog is read first, then
    // handed to use, then rejected, so any edits made in use are in place when it closes.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window) return;
        seen.className = QString::fromLatin1(window->metaObject()->className());
        seen.caption = window->windowTitle();
        seen.programIcon = !window->windowIcon().isNull() &&
                           window->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey();
        if (use) use(*window);
        window->reject();
    });
    timer.start(0);
    action();
    // A dialog that never opened is not counted as freed, even though the pointer is null.
    seen.freedOnClose = !seen.className.isEmpty() && window.isNull();
    return seen;
}

class WindowsTest : public WindowFixture {
protected:
    // The report is shown for 5 March with the handler called explicitly, so lblcalls and lblurl
    // are links to that day.
    void SetUp() override {
        WindowFixture::SetUp();
        // Two calls and one captured page on the fixture's day.
        addCall(*data, encodeDateTime(2004, 3, 5, 10, 0, 0), encodeDateTime(2004, 3, 5, 10, 30, 0),
                QStringLiteral("Casa"));
        addCall(*data, encodeDateTime(2004, 3, 5, 14, 0, 0), encodeDateTime(2004, 3, 5, 14, 5, 0),
                QStringLiteral("Casa"));
        // A page record is stored as a quoted "url","title" pair.
        addPage(*data, encodeDateTime(2004, 3, 5, 10, 10, 0),
                QStringLiteral("\"https://example.org/\",\"Esempio\""));
        form->ShowMainWindow();
        control<QDateEdit>("datgiorno")->setDate(QDate(2004, 3, 5));
        form->datgiornoChange();
    }

    // Sends a press and then a release at (2, 2) with the given button. The press carries the
    // button as held and the release carries none.
    static void release(QLabel* label, Qt::MouseButton button) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &up);
    }

    // Counts every row of the URL table in the database at dbPath.
    int pageRows() const {
        return static_cast<int>(readRows(dbPath, QStringLiteral("SELECT * FROM URL")).size());
    }
};

// Each action runs twice to show that every run opens a fresh dialog, which is freed on close and
// carries the program icon. The system sources get a fixed browser version before any window
// opens.
TEST_F(WindowsTest, MenuItemsAndLinksOpenANewWindowEachTime) {
    SystemSources machine;
    machine.browserVersion = [] { return QStringLiteral("Mozilla Firefox 115.6.0esr"); };
    app->setSystemSources(machine);
    struct Case {
        const char* what;
        std::function<void()> action;
        QString className;
        QString caption;
    };
    const Case cases[] = {
        {"lblcalls", [this] { release(label("lblcalls"), Qt::LeftButton); },
         "telmora::TformInfoCalls", "Dettaglio chiamate del 05/03/2004"},
        {"lblurl", [this] { release(label("lblurl"), Qt::LeftButton); }, "telmora::Tformurl",
         "Pagine web visitate il 05/03/2004"},
        {"Paginewebvisitate1", [this] { form->menu().Paginewebvisitate1->trigger(); },
         "telmora::Tformurl", "Telmora. Ultime 1 pagine web visitate."},
        {"Chart1", [this] { form->menu().Chart1->trigger(); }, "telmora::TformChart", "Chart"},
        {"Avvisi1", [this] { form->menu().Avvisi1->trigger(); }, "telmora::Tformavvisi",
         "Avvisi connessione internet"},
        {"Connessioni1", [this] { form->menu().Connessioni1->trigger(); },
         "telmora::TformCountedConnections", "Connessioni conteggiate"},
        {"Help1", [this] { form->menu().Help1->trigger(); }, "telmora::Tforminfo", "Telmora"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(time);
            const Opened seen = openedBy(c.action);
            EXPECT_EQ(seen.className, c.className);
            EXPECT_EQ(seen.caption, c.caption);
            EXPECT_TRUE(seen.freedOnClose);
            EXPECT_TRUE(seen.programIcon);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WindowsTest, OnlyALeftClickFollowsTheLabelLinks) {
    // These preconditions make sure both labels really are links, so an empty className below
    // comes from the button and not from a missing link.
    ASSERT_EQ(form->lblcallsTag(), CallsTag::Day);
    ASSERT_FALSE(label("lblurl")->text().isEmpty());
    for (QLabel* label : {label("lblcalls"), label("lblurl")}) {
        SCOPED_TRACE(label->objectName().toStdString());
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            // Neither the right nor the middle button may open a dialog.
            EXPECT_EQ(openedBy([&] { release(label, button); }).className, QString());
        }
    }
}

// The window edits the session's own limits: closed while online it starts the watch, and the
// exit writes what it set into the settings file.
TEST_F(WindowsTest, LimitsSetInTheirWindowStartTheWatchAndReachTheSettingsFileAtExit) {
    dialUpOnline();
    // The dial-up connection is up but no limit is on, so the watch is still stopped.
    ASSERT_FALSE(app->limitWatch().active()) << "no limit is on yet";
    // The day notice is set beforehand so the test can see that closing the limits window clears
    // it.
    session().setDayNoticeGiven(true);
    const Opened seen = openedBy([this] { form->menu().Avvisi1->trigger(); },
                                 [](QDialog& window) {
                                     auto& w = static_cast<Tformavvisi&>(window);
                                     w.chDayLimit->click();
                                     w.spinDay->setValue(7);
                                     w.chDisconnectDay->click();
                                     w.chMonthLimit->click();
                                     w.spinMonth->setValue(250);
                                 });
    ASSERT_EQ(seen.className, QStringLiteral("telmora::Tformavvisi"));
    EXPECT_TRUE(app->limitWatch().active());
    EXPECT_FALSE(session().dayNoticeGiven());

    form->menu().Chiudi1->trigger();
    // The exit must have run to its end before the settings file is read.
    ASSERT_FALSE(runUnderWay());
    EXPECT_FALSE(app->limitWatch().active());
    const IniFile ini(iniPath);
    const QString o = QStringLiteral("opzioni");
    EXPECT_TRUE(ini.readBool(o, QStringLiteral("daylimit"), false));
    EXPECT_EQ(ini.readInteger(o, QStringLiteral("hdaylimit"), 0), 7);
    EXPECT_TRUE(ini.readBool(o, QStringLiteral("disconnectday"), false));
    EXPECT_TRUE(ini.readBool(o, QStringLiteral("monthlimit"), false));
    EXPECT_EQ(ini.readInteger(o, QStringLiteral("hmonthlimit"), 0), 250);
    // The default is true, so a false result proves that the value was written as off.
    EXPECT_FALSE(ini.readBool(o, QStringLiteral("disconnectmonth"), true));
}

TEST_F(WindowsTest, ClearingThePageHistoryEmptiesThePagesLabelOnlyWhenConfirmed) {
    QLabel* pages = label("lblurl");
    ASSERT_EQ(pages->text(), QStringLiteral("Pagine web visitate:  1"));
    ASSERT_EQ(pages->toolTip(), QStringLiteral("Visualizza url del giorno"));
    ASSERT_EQ(pages->cursor().shape(), Qt::PointingHandCursor);

    // On No, the history, the label text, the tooltip and the hand cursor all stay.
    messages.confirmAnswers = {Answer::No};
    form->menu().mnueliminacrono->trigger();
    EXPECT_EQ(shown(QStringLiteral("confirm")),
              QStringList{QStringLiteral("Eliminare cronologia di tutti i siti web visitati?")});
    EXPECT_EQ(pageRows(), 1);
    EXPECT_EQ(pages->text(), QStringLiteral("Pagine web visitate:  1"));
    EXPECT_EQ(pages->toolTip(), QStringLiteral("Visualizza url del giorno"));
    EXPECT_EQ(pages->cursor().shape(), Qt::PointingHandCursor);

    messages.confirmAnswers = {Answer::Yes};
    form->menu().mnueliminacrono->trigger();
    // On Yes, the URL table is emptied and the label loses its text, its tooltip and its explicit
    // cursor, so a left click opens nothing.
    EXPECT_EQ(pageRows(), 0);
    EXPECT_EQ(pages->text(), QString());
    EXPECT_EQ(pages->toolTip(), QString());
    EXPECT_FALSE(pages->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(openedBy([&] { release(pages, Qt::LeftButton); }).className, QString());
    // The rest of the report stays.
    EXPECT_EQ(label("lblcalls")->text(), QStringLiteral("Chiamate:  2"));
}

}  // namespace
}  // namespace telmora::test
