// The two workers' timers as the program wires them: a dial-up connection starts timerAvvisi
// (a limit on) and timerurl (tracking on); the exit and the date change both stop them before
// anything else happens, and nothing starts them again afterwards.

#include <optional>

#include "WindowFixture.h"
#include "uLimitWatch.h"
#include "uPageCapture.h"

namespace telmora::test {
namespace {

enum class Ending { Exit, DateChange };

class WorkersTest : public WindowFixture, public ::testing::WithParamInterface<Ending> {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Options o = options().options();
        o.daylimit = true;
        options().setOptions(o);
        fp.browser->name = QStringLiteral("firefox-esr");
        form->menu().tracciaweb->trigger();
        ASSERT_TRUE(options().options().tracciaweb);
        dialUpOnline();
        ASSERT_TRUE(watchRunning());
        ASSERT_TRUE(captureRunning());
    }

    bool watchRunning() { return app->limitWatch().active(); }
    bool captureRunning() { return app->pageCapture().timerurl().isActive(); }
};

TEST_P(WorkersTest, StopBothTimersBeforeAnythingElse) {
    // The date change waits five seconds before it ends; the exit has no wait.
    std::optional<bool> runningWhileWaiting;
    session().setWaitBlocking(
        [&](int) { runningWhileWaiting = watchRunning() || captureRunning(); });
    if (GetParam() == Ending::Exit) {
        form->menu().Chiudi1->trigger();
    } else {
        fp.clock->set(2004, 3, 9, 9, 0, 0);
        session().onClockChanged();
        EXPECT_EQ(runningWhileWaiting, std::optional<bool>(false));
    }
    EXPECT_TRUE(session().finishedRunning());
    EXPECT_FALSE(watchRunning());
    EXPECT_FALSE(captureRunning());
    EXPECT_EQ(pcRows().size(), GetParam() == Ending::Exit ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, WorkersTest, ::testing::Values(Ending::Exit, Ending::DateChange),
                         [](const auto& p) {
                             return p.param == Ending::Exit ? "Exit" : "DateChange";
                         });

}  // namespace
}  // namespace telmora::test
