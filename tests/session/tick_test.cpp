// When the tick comes: each second while the clock line shows or a call is up, otherwise at the
// next thing due, with the midnight split, a sleep and a LAN still handled on time.

#include <QCoreApplication>
#include <QElapsedTimer>

#include "SessionFixture.h"
#include "uTickSchedule.h"

namespace telmora::test {
namespace {

DateTime wall(int h, int mi, int s, int ms = 0) {
    return encodeDateTime(2004, 3, 5, h, mi, s, ms);
}

TEST(TickSchedule, DelayToTheNextTick) {
    struct Case {
        const char* name;
        DateTime now;
        TickNeeds needs;
        int delayMs;
    };
    const Case cases[] = {
        {.name = "each second: just past the next whole second",
         .now = wall(10, 0, 0, 300),
         .needs = {.everySecond = true, .fileWrite = wall(10, 0, 40)},
         .delayMs = 705},
        {.name = "idle: the side file's write",
         .now = wall(10, 0, 0, 300),
         .needs = {.everySecond = false, .fileWrite = wall(10, 0, 40)},
         .delayMs = 39'705},
        {.name = "idle: midnight before the write",
         .now = wall(23, 59, 59, 200),
         .needs = {.everySecond = false, .fileWrite = wall(23, 59, 59) + 50.0 / 86400},
         .delayMs = 805},
        {.name = "idle, no side file: midnight",
         .now = wall(22, 0, 0),
         .needs = {.everySecond = false, .fileWrite = std::nullopt},
         .delayMs = 2 * 3600 * 1000 + 5},
        {.name = "a write overdue (it failed): the next second, no loop",
         .now = wall(10, 0, 0, 300),
         .needs = {.everySecond = false, .fileWrite = wall(9, 58, 0)},
         .delayMs = 705},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextTickDelayMs(c.now, c.needs), c.delayMs);
    }
}

class TickTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        // The system announces links and routes: nothing has to be looked for each second.
        fp.connections->announces = true;
        fp.internet->announces = true;
        rebuildSession(iniPath);
        fp.clock->up = Uptime{5'000'000, 5'000'000};
        fp.clock->value = wall(22, 0, 0);
        session->startUp();
        tick();
    }
    void tick() { session->runTick(); }
    // The tick the timer is armed for: the clocks move on by its delay first.
    void runArmedTick() {
        fp.clock->pass(session->timercambiodata().interval());
        session->runTick();
    }
    int armedMs() const { return session->timercambiodata().interval(); }
};

TEST_F(TickTest, HiddenAndIdleItWaitsForTheSideFileShownOrOnlineEachSecond) {
    // Hidden, offline: the next write of the side file, a minute after the last.
    EXPECT_GT(armedMs(), 55'000);
    EXPECT_LE(armedMs(), 60'010);
    runArmedTick();
    EXPECT_GT(armedMs(), 55'000);

    // Shown: the clock line is brought up to date at once and runs each second.
    fp.clock->pass(20'000);
    view.clockLine.clear();
    session->setClockShown(true);
    EXPECT_EQ(view.clockLine, clockLineText(fp.clock->value));
    EXPECT_LE(armedMs(), 1005);
    session->setClockShown(false);
    runArmedTick();
    EXPECT_GT(armedMs(), 1005);

    // A call: each second from its connected event on, its bytes sampled at each tick.
    connect("Casa");
    session->ras().PollConnections();
    EXPECT_LE(armedMs(), 1005);
    runArmedTick();
    EXPECT_LE(armedMs(), 1005);
    disconnect();
    session->ras().PollConnections();
    runArmedTick();
    EXPECT_GT(armedMs(), 1005);
}

TEST_F(TickTest, WhereNothingIsAnnouncedTheTickLooksEachSecond) {
    fp.internet->announces = false;
    rebuildSession(iniPath);
    session->startUp();
    tick();
    EXPECT_LE(armedMs(), 1005);
}

TEST_F(TickTest, TheMidnightSplitStillComesWithinTheFirstSecond) {
    fp.clock->pass(2 * 3600 * 1000 - 800);  // 23.59.59.200
    tick();
    EXPECT_EQ(armedMs(), 805);
    runArmedTick();
    ASSERT_EQ(pcRows().size(), 1u);
    EXPECT_EQ(displayText(pcRows()[0][1].toDouble()), QStringLiteral("06/03/2004 00.00.00"));
    EXPECT_EQ(session->currentDay(), encodeDate(2004, 3, 6));
}

// The last tick came at 22.00.00; the machine went to sleep forty seconds later and was woken at
// 07.00.00, where the resume brings the tick at once.
TEST_F(TickTest, ASleepBetweenSlowTicksEndsTheSessionWhereTheMachineWentToSleep) {
    fp.clock->pass(40'000);
    fp.clock->sleep(9 * 3600 * 1000 - 40'000);
    session->onResumed();
    EXPECT_EQ(session->timercambiodata().interval(), 0);
    session->runTick();
    ASSERT_EQ(pcRows().size(), 1u);
    EXPECT_EQ(displayText(pcRows()[0][1].toDouble()), QStringLiteral("05/03/2004 22.00.40"));
    EXPECT_EQ(session->currentDay(), encodeDate(2004, 3, 6));
}

// With the tick a minute away, a LAN is shown on the system's notice, and a dial-up link on its
// source's, without a poll.
TEST_F(TickTest, ALinkOrALanIsNoticedOnTheSystemsNoticeWithoutAPoll) {
    EXPECT_FALSE(session->ras().polling());
    fp.internet->flags = kConnLan;
    fp.internet->changed();
    EXPECT_TRUE(session->lanShown());
    EXPECT_TRUE(session->linkAnnounced());
    fp.internet->flags = 0;
    fp.internet->changed();
    EXPECT_FALSE(session->lanShown());
    EXPECT_FALSE(session->linkAnnounced());

    fp.connections->connect("Casa");
    fp.connections->changed();
    QElapsedTimer waited;
    waited.start();
    while (!session->online() && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(session->online());
    EXPECT_FALSE(session->ras().polling());
}

}  // namespace
}  // namespace telmora::test
