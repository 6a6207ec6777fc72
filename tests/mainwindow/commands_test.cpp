// The commands that show, hide, close and deactivate the program, from the tray menu, the
// tray icon, the close box and the main menu.

#include <QEvent>

#include "WindowFixture.h"
#include "uStatusBar.h"
#include "uTrayIcon.h"

namespace telmora::test {
namespace {

using CommandsTest = WindowFixture;

TEST_F(CommandsTest, TheCloseBoxOnlyHidesTheWindow) {
    form->ShowMainWindow();
    ASSERT_TRUE(form->isVisible());
    // close is refused and only hides the window: closing is not allowed, no PCTIME row is
    // written, and the run stays marked as under way.
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(session().closingAllowed());
    EXPECT_TRUE(pcRows().empty());
    EXPECT_TRUE(runUnderWay());
    // Still alive: the tray brings it back.
    form->menu().mnutelmora->trigger();
    EXPECT_TRUE(form->isVisible());
}

// Counts the times a widget becomes visible (not the system's notices).
class ShowCounter final : public QObject {
public:
    int shows = 0;
    // Counts only Show events that are not spontaneous, and returns false so every event still
    // reaches the window.
    bool eventFilter(QObject*, QEvent* event) override {
        shows += event->type() == QEvent::Show && !event->spontaneous();
        return false;
    }
};

TEST_F(CommandsTest, TrayCommandsShowAndHideTheWindow) {
    struct Case {
        const char* command;
        std::function<void()> run;
        bool visibleAfter;
    };
    // Run in order, starting from a shown window. After each command, a window left visible must
    // have been shown exactly once and not be minimized, and a hidden one must not have been shown
    // at all.
    const Case cases[] = {
        {"&Lascia attivo", [this] { form->menu().Lasciaattivo1->trigger(); }, false},
        {"Telmor&a", [this] { form->menu().mnutelmora->trigger(); }, true},
        {"&Lascia attivo", [this] { form->menu().Lasciaattivo1->trigger(); }, false},
        {"double click", [this] { emit app->trayIcon().doubleClicked(); }, true},
        {"&Lascia attivo", [this] { form->menu().Lasciaattivo1->trigger(); }, false},
        // While hidden it stays hidden: not even shown for a moment.
        {"&Lascia attivo, hidden", [this] { form->menu().Lasciaattivo1->trigger(); }, false},
        {"Telmor&a", [this] { form->menu().mnutelmora->trigger(); }, true},
    };
    ShowCounter counter;
    form->installEventFilter(&counter);
    form->ShowMainWindow();
    for (const Case& c : cases) {
        counter.shows = 0;
        c.run();
        EXPECT_EQ(form->isVisible(), c.visibleAfter) << c.command;
        EXPECT_EQ(counter.shows, c.visibleAfter ? 1 : 0) << c.command;
        if (c.visibleAfter) {
            EXPECT_FALSE(form->isMinimized()) << c.command;
        }
    }
    // None of these commands ends the program or shows a message.
    EXPECT_TRUE(pcRows().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CommandsTest, ChiudiEndsTheProgramThroughTheExitSteps) {
    fp.clock->set(2004, 3, 5, 11, 0, 0);
    form->menu().Chiudi1->trigger();
    EXPECT_TRUE(session().closingAllowed());
    const Rows rows = pcRows();
    ASSERT_EQ(rows.size(), 1u);
    // Exactly one PCTIME row, ending at the 11:00 set above, and the cleared run marker show that
    // the exit steps ran to their end.
    EXPECT_EQ(rows[0][0].toDouble(), encodeDateTime(2004, 3, 5, 10, 0, 0));
    EXPECT_EQ(rows[0][1].toDouble(), encodeDateTime(2004, 3, 5, 11, 0, 0));
    EXPECT_FALSE(runUnderWay());
    EXPECT_TRUE(messages.shown.empty());
}

// A logoff while the status bar's question is open ends the program, and the closed question
// is no answer: nothing is dialled.
TEST_F(CommandsTest, ALogoffDuringTheDialQuestionEndsTheProgramWithoutDialling) {
    fp.clock->set(2004, 3, 5, 11, 0, 0);
    // whileOpen runs while the question is open, the moment a logoff would arrive.
    messages.whileOpen = [this] { session().onSessionEnding(); };
    // The pointer moves past the left panel, so the click asks whether to dial.
    form->sb1().mouseMovedTo(StatusBar1::kLeftPanelWidth + 1);
    form->sb1Click();
    EXPECT_EQ(shown(QStringLiteral("confirm")),
              QStringList{QStringLiteral("Attivare una connessione ora?")});
    EXPECT_EQ(fp.connections->dials, 0);
    EXPECT_TRUE(session().finishedRunning());
    // The program still went through the exit steps: one PCTIME row is written and the run marker
    // is cleared.
    EXPECT_EQ(pcRows().size(), 1u);
    EXPECT_FALSE(runUnderWay());
}

// The answer given to the question, and whether the autostart entry exists beforehand.
struct DeactivationCase {
    Answer answer;
    bool entryBefore;
};

class DeactivationTest : public WindowFixture,
                         public ::testing::WithParamInterface<DeactivationCase> {};

TEST_P(DeactivationTest, OnlyYesRemovesTheEntryAndEndsTheProgram) {
    const DeactivationCase c = GetParam();
    fp.autostart->present = c.entryBefore;
    messages.confirmAnswers = {c.answer};
    form->menu().Disattiva1->trigger();

    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("confirm"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Disattivare Telmora?"));
    // No, or a closed box, leaves the entry, the program and the run marker as they were, with no
    // second message.
    if (c.answer != Answer::Yes) {
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(fp.autostart->present, c.entryBefore);
        EXPECT_FALSE(session().closingAllowed());
        EXPECT_TRUE(pcRows().empty());
        EXPECT_TRUE(runUnderWay());
        return;
    }
    // Yes removes the entry, without an error even when there was none, and then ends the program.
    EXPECT_FALSE(fp.autostart->present);
    EXPECT_EQ(shown(QStringLiteral("information")),
              QStringList{QStringLiteral("Telmora disattivato. Per riattivare Telmora lanciare il "
                                         "programma dal menù di avvio")});
    EXPECT_TRUE(shown(QStringLiteral("error")).isEmpty());
    EXPECT_TRUE(session().closingAllowed());
    EXPECT_EQ(pcRows().size(), 1u);
    EXPECT_FALSE(runUnderWay());
}

std::string describe(const DeactivationCase& c) {
    // Indexed by the value of c.answer, so this relies on Yes, No and Closed being 0, 1 and 2.
    const char* answers[] = {"Yes", "No", "Closed"};
    return std::string(answers[static_cast<int>(c.answer)]) +
           (c.entryBefore ? "WithEntry" : "WithoutEntry");
}
// Lets gtest print a case with the same text in its messages.
void PrintTo(const DeactivationCase& c, std::ostream* os) {
    *os << describe(c);
}
// Names each instance, for example YesWithoutEntry.
std::string caseName(const ::testing::TestParamInfo<DeactivationCase>& info) {
    return describe(info.param);
}

using DeactivationFailureTest = WindowFixture;

TEST_F(DeactivationFailureTest, AnEntryThatCannotBeRemovedIsReportedAndTelmoraKeepsRunning) {
    fp.autostart->present = true;
    fp.autostart->failRemove = true;
    messages.confirmAnswers = {Answer::Yes};
    // A failed removal is reported, and the program keeps running without writing a PCTIME row.
    form->menu().Disattiva1->trigger();
    EXPECT_EQ(shown(QStringLiteral("error")), QStringList{QStringLiteral("rimozione.")});
    EXPECT_TRUE(shown(QStringLiteral("information")).isEmpty());
    EXPECT_TRUE(fp.autostart->present);
    EXPECT_FALSE(session().closingAllowed());
    EXPECT_TRUE(pcRows().empty());
}

// No and Closed are tried only with an entry; Yes is tried both with and without one.
INSTANTIATE_TEST_SUITE_P(Answers, DeactivationTest,
                         ::testing::Values(DeactivationCase{Answer::No, true},
                                           DeactivationCase{Answer::Closed, true},
                                           DeactivationCase{Answer::Yes, true},
                                           DeactivationCase{Answer::Yes, false}),
                         caseName);

}  // namespace
}  // namespace telmora::test
