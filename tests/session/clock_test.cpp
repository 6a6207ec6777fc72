// A clock that is set, or a machine that sleeps, while the program runs: neither becomes hours of
// use. The fake clock moves the wall clock and the two uptime clocks as the system does.

#include "SessionFixture.h"

namespace telmora::test {
namespace {

DateTime t(int d, int h, int mi, int s) {
    return encodeDateTime(2004, 3, d, h, mi, s);
}

class ClockTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        fp.clock->up = Uptime{5'000'000, 5'000'000};
        fp.clock->value = t(5, 22, 0, 0);
        session->startUp();
        connect("Casa");
        tick();
    }
    // One monitor poll and one tick, after ms of the machine's time.
    void tick(std::int64_t ms = 1000) {
        fp.clock->pass(ms);
        session->ras().PollConnections();
        session->runTick();
    }
    // A tick at exactly that wall time, a second after the last by every clock.
    void tickAt(DateTime wall) {
        fp.clock->pass(1000);
        fp.clock->value = wall;
        session->ras().PollConnections();
        session->runTick();
    }
    QStringList rowTexts(const Rows& rows) const {
        QStringList out;
        for (const auto& r : rows) {
            out << displayText(r[0].toDouble()) + QLatin1Char('|') + displayText(r[1].toDouble()) +
                       QLatin1Char('|') + timeText(r[2].toDouble());
        }
        return out;
    }
    bool dateChangeNoticeShown() const {
        return tray.log.join(QLatin1Char('\n')).contains(QStringLiteral("Arresto programma"));
    }
};

// Whichever the program hears first, the tick or the system's notice, a new date ends it
// without rows, as a date change does.
TEST_F(ClockTest, AClockSetTwoDaysAheadTakesTheDateChangePathInEitherOrder) {
    for (const bool noticeFirst : {false, true}) {
        SCOPED_TRACE(noticeFirst ? "notice first" : "tick first");
        rebuildSession(iniPath);
        fp.clock->value = t(5, 22, 0, 0);
        session->startUp();
        tick();
        fp.clock->setWall(t(7, 18, 0, 0));
        if (noticeFirst) session->onClockChanged();
        tick();
        if (!noticeFirst) session->onClockChanged();
        EXPECT_EQ(exits(), 1);
        EXPECT_TRUE(dateChangeNoticeShown());
        EXPECT_TRUE(pcRows().empty());
        EXPECT_TRUE(netRows().empty());
        EXPECT_FALSE(session->timercambiodata().isActive());
        tray.log.clear();
    }
}

TEST_F(ClockTest, AClockSetWithinTheDayOrALateTickIsNoSplit) {
    fp.clock->setWall(t(5, 23, 30, 0));  // set ahead on the same day
    tick();
    tick(20'000);                       // a busy machine: the tick comes twenty seconds late
    fp.clock->setWall(t(5, 21, 0, 0));  // set back
    tick();
    EXPECT_EQ(exits(), 0);
    EXPECT_TRUE(pcRows().empty());
    EXPECT_TRUE(netRows().empty());

    // Midnight itself still splits.
    fp.clock->setWall(t(5, 23, 59, 58));
    tick();
    tickAt(t(6, 0, 0, 0));
    EXPECT_EQ(rowTexts(pcRows()),
              QStringList{QStringLiteral("05/03/2004 22.00.00|06/03/2004 00.00.00|02.00.00")});
    EXPECT_EQ(netRows().size(), 1u);
    EXPECT_EQ(exits(), 0);
}

// A laptop shut at 23.00 and opened at 08.00: the sessions end where it went to sleep and new
// ones begin at the resume, and nothing is counted over the night.
TEST_F(ClockTest, ASleepEndsTheSessionsAtTheLastTickAndStartsNewOnesAtTheResume) {
    fp.clock->setWall(t(5, 22, 59, 59));
    tickAt(t(5, 23, 0, 0));
    // The resume's notice brings the tick at once.
    fp.clock->sleep(9 * 3600 * 1000 + 1000);
    session->ras().PollConnections();
    session->runTick();
    EXPECT_EQ(rowTexts(pcRows()),
              QStringList{QStringLiteral("05/03/2004 22.00.00|05/03/2004 23.00.00|01.00.00")});
    EXPECT_EQ(rowTexts(netRows()),
              QStringList{QStringLiteral("05/03/2004 22.00.01|05/03/2004 23.00.00|00.59.59")});
    EXPECT_EQ(session->currentDay(), encodeDate(2004, 3, 6));
    EXPECT_EQ(exits(), 0);

    tickAt(t(6, 8, 0, 2));
    fp.clock->value = t(6, 9, 0, 1);
    EXPECT_TRUE(session->requestExit());
    const QString after = QStringLiteral("06/03/2004 08.00.01|06/03/2004 09.00.01|01.00.00");
    EXPECT_EQ(rowTexts(pcRows()).last(), after);
    EXPECT_EQ(rowTexts(netRows()).last(), after);
}

}  // namespace
}  // namespace telmora::test
