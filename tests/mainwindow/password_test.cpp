// The tray's guarded commands through the real password prompt, as the program wires them.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "WindowFixture.h"
#include "uPasswordFile.h"
#include "uPsw.h"

namespace telmora::test {
namespace {

using PasswordTest = WindowFixture;

// Types the text into the prompt as soon as it is up and presses OK.
void answerPrompt(const QString& typed) {
    QTimer::singleShot(0, [typed] {
        auto* prompt = qobject_cast<Tformpsw*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr) << "no password prompt is open";
        prompt->Password->setText(typed);
        prompt->OKBtn->click();
    });
}

TEST_F(PasswordTest, ChiudiAsksForThePasswordAndEndsTheProgramOnlyWhenItIsRight) {
    SavePassword(app->passwordFile(), QStringLiteral("segreto"));
    fp.clock->set(2004, 3, 5, 11, 0, 0);

    answerPrompt(QStringLiteral("sbagliato"));
    form->menu().Chiudi1->trigger();
    EXPECT_FALSE(session().closingAllowed());
    EXPECT_TRUE(pcRows().empty());
    EXPECT_TRUE(messages.shown.empty()) << "a wrong password closes the prompt without a word";

    answerPrompt(QStringLiteral("segreto"));
    form->menu().mnutelmora->trigger();
    EXPECT_TRUE(form->isVisible());

    answerPrompt(QStringLiteral("segreto"));
    form->menu().Chiudi1->trigger();
    EXPECT_TRUE(session().finishedRunning());
    EXPECT_EQ(pcRows().size(), 1u);
    EXPECT_FALSE(runUnderWay());
}

TEST_F(PasswordTest, TheIconsActivationOpensTheWindowOnlyWithThePassword) {
    SavePassword(app->passwordFile(), QStringLiteral("segreto"));
    answerPrompt(QStringLiteral("sbagliato"));
    emit app->trayIcon().doubleClicked();
    EXPECT_FALSE(form->isVisible());

    answerPrompt(QStringLiteral("segreto"));
    emit app->trayIcon().doubleClicked();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(PasswordTest, ThePasswordMenuFollowsTheFileEachTimeItOpens) {
    QMenu* menu = form->menu().Password1;
    ASSERT_NE(menu, nullptr);
    const auto enabled = [this] {
        QList<bool> out;
        const MainMenuItems& m = form->menu();
        for (const QAction* item : {m.InsPswMenuItem, m.CamPswMenuItem, m.DisPswMenuItem}) {
            out << item->isEnabled();
        }
        return out;
    };
    SavePassword(app->passwordFile(), QStringLiteral("segreto"));
    emit menu->aboutToShow();
    EXPECT_EQ(enabled(), (QList<bool>{false, true, true}));

    messages.confirmAnswers = {Answer::Yes};
    messages.inputs = {QStringLiteral("segreto")};
    form->menu().DisPswMenuItem->trigger();
    EXPECT_FALSE(QFile::exists(app->passwordFile()));
    EXPECT_EQ(shown(QStringLiteral("information")),
              QStringList{QStringLiteral("Password disattivata")});
    emit menu->aboutToShow();
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false}));
}

}  // namespace
}  // namespace telmora::test
