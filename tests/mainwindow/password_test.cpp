// The tray's guarded commands through the real password prompt, as the program wires them.

#include <QApplication>
#include <QLineEdit>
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
    SavePassword(session().passwordFile(), QStringLiteral("segreto"));
    fp.clock->set(2004, 3, 5, 11, 0, 0);

    answerPrompt(QStringLiteral("sbagliato"));
    form->Chiudi1->trigger();
    EXPECT_FALSE(session().closingAllowed());
    EXPECT_TRUE(pcRows().empty());
    EXPECT_TRUE(messages.shown.empty()) << "a wrong password closes the prompt without a word";

    answerPrompt(QStringLiteral("segreto"));
    form->mnutelmora->trigger();
    EXPECT_TRUE(form->isVisible());

    answerPrompt(QStringLiteral("segreto"));
    form->Chiudi1->trigger();
    EXPECT_TRUE(session().finishedRunning());
    EXPECT_EQ(pcRows().size(), 1u);
    EXPECT_FALSE(runUnderWay());
}

}  // namespace
}  // namespace telmora::test
