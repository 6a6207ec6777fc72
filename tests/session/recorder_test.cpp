// The session recorder against the fake clock and monitor: which rows each story leaves.

#include <QFile>

#include "SessionFixture.h"

namespace telmora::test {
namespace {

// Every instant in these tests falls in March 2004, so only the day and the time of day vary; the
// milliseconds default to zero.
DateTime t(int d, int h, int mi, int s, int ms = 0) {
    return encodeDateTime(2004, 3, d, h, mi, s, ms);
}

// The story the unwritten-call tests share: "Casa" from 10.00 to 10.20 ends while the database
// is away, so its row cannot be written.
class RecorderTest : public SessionFixture {
protected:
    // The database connection is closed before the file is renamed, so the write at the 10.20 tick
    // must reopen the database, finds no file and fails. The ASSERT inside this void helper only
    // ends the helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void callEndsWithTheDatabaseAway() {
        fp.clock->value = t(5, 9, 0, 0);
        session->startUp();
        connect("Casa");
        at(2004, 3, 5, 10, 0, 0);
        data->closeConnection();
        ASSERT_TRUE(QFile::rename(dbPath, dbPath + QStringLiteral(".away")));
        disconnect();
        at(2004, 3, 5, 10, 20, 0);
    }
    // Only valid after callEndsWithTheDatabaseAway or a manual rename to ".away"; otherwise the
    // rename fails and the test stops.
    void putTheDatabaseBack() {
        ASSERT_TRUE(QFile::rename(dbPath + QStringLiteral(".away"), dbPath));
    }
};

// One expected row: start and stop as instants, and the duration as the text timeText prints, for
// example "00.42.07".
struct Expected {
    DateTime start, stop;
    const char* duration;
};

// The row count is checked with ASSERT so the loop never indexes past either vector. Columns are
// start, stop and duration. Each instant is compared twice: as display text, for a readable
// failure, and as an exact double, which catches millisecond differences the text hides.
void expectRows(const Rows& rows, const std::vector<Expected>& expected, const char* table) {
    ASSERT_EQ(rows.size(), expected.size()) << table;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(displayText(rows[i][0].toDouble()), displayText(expected[i].start)) << table << i;
        EXPECT_EQ(displayText(rows[i][1].toDouble()), displayText(expected[i].stop)) << table << i;
        EXPECT_DOUBLE_EQ(rows[i][0].toDouble(), expected[i].start) << table << i;
        EXPECT_DOUBLE_EQ(rows[i][1].toDouble(), expected[i].stop) << table << i;
        EXPECT_EQ(timeText(rows[i][2].toDouble()), QString::fromLatin1(expected[i].duration))
            << table << i;
    }
}

// The call's row starts at the 10.00 tick that sees the connect event, not at the 9.00 start-up.
// 10.00.00 to 10.42.07 gives "00.42.07". No PC row exists yet because the program is still
// running.
TEST_F(RecorderTest, ConnectAndDisconnectWithinADay) {
    fp.clock->value = t(5, 9, 0, 0);
    session->startUp();
    connect("Casa");
    at(2004, 3, 5, 10, 0, 0);
    EXPECT_TRUE(tray.animating);
    disconnect();
    at(2004, 3, 5, 10, 42, 7);
    expectRows(netRows(), {{t(5, 10, 0, 0), t(5, 10, 42, 7), "00.42.07"}}, "ETIME");
    EXPECT_EQ(netRows()[0][3].toString(), QStringLiteral("Casa"));
    EXPECT_TRUE(pcRows().empty());
    EXPECT_FALSE(tray.animating);
    EXPECT_EQ(tray.log, (QStringList{QStringLiteral("animate on"), QStringLiteral("animate off")}));
}

TEST_F(RecorderTest, AConnectionAcrossMidnightIsSplitAtTheFirstTick) {
    fp.clock->value = t(5, 23, 0, 0);
    session->startUp();
    connect();
    at(2004, 3, 5, 23, 30, 0);
    at(2004, 3, 5, 23, 59, 59, 600);
    at(2004, 3, 6, 0, 0, 0, 400);  // the split instant
    at(2004, 3, 6, 0, 0, 1, 400);
    disconnect();
    at(2004, 3, 6, 0, 15, 0);
    const DateTime split = t(6, 0, 0, 0, 400);
    expectRows(netRows(),
               {{t(5, 23, 30, 0), split, "00.30.00"}, {split, t(6, 0, 15, 0), "00.14.59"}},
               "ETIME");
    expectRows(pcRows(), {{t(5, 23, 0, 0), split, "01.00.00"}}, "PCTIME");
    EXPECT_EQ(session->currentDay(), encodeDate(2004, 3, 6));
}

TEST_F(RecorderTest, APcSessionAcrossTwoMidnightsGivesThreeRowsAtExit) {
    fp.clock->value = t(5, 22, 0, 0);
    session->startUp();
    at(2004, 3, 6, 0, 0, 0, 900);
    at(2004, 3, 7, 0, 0, 1);
    fp.clock->value = t(7, 8, 0, 0);
    session->requestExit();
    expectRows(pcRows(),
               {{t(5, 22, 0, 0), t(6, 0, 0, 0, 900), "02.00.00"},
                {t(6, 0, 0, 0, 900), t(7, 0, 0, 1), "23.59.59"},
                {t(7, 0, 0, 1), t(7, 8, 0, 0), "07.59.59"}},
               "PCTIME");
}

// The tick after the suspend comes 35 hours later, and each session is closed there as one row,
// not split at each midnight. Both durations show the "23.59.59" cap.
TEST_F(RecorderTest, AResumeDaysLaterWritesTheCappedDuration) {
    fp.clock->value = t(1, 22, 0, 0);
    session->startUp();
    connect();
    at(2004, 3, 1, 22, 0, 1);
    at(2004, 3, 3, 9, 0, 0);  // the first tick after the suspend
    expectRows(pcRows(), {{t(1, 22, 0, 0), t(3, 9, 0, 0), "23.59.59"}}, "PCTIME");
    expectRows(netRows(), {{t(1, 22, 0, 1), t(3, 9, 0, 0), "23.59.59"}}, "ETIME");
}

TEST_F(RecorderTest, AConnectionWithoutDisconnectEventIsWrittenAtMidnightAndAtExit) {
    fp.clock->value = t(5, 20, 0, 0);
    session->startUp();
    connect();
    at(2004, 3, 5, 21, 0, 0);
    // The link stays enumerated in another state: no disconnected event comes.
    fp.connections->links[0].state = kLinkDisconnected;
    // The midnight tick splits the call even though its link is no longer connected. The exit then
    // closes the second part: 59 min 59.5 s, shown as "00.59.59".
    at(2004, 3, 6, 0, 0, 0, 500);
    fp.clock->value = t(6, 1, 0, 0);
    session->requestExit();
    const DateTime split = t(6, 0, 0, 0, 500);
    expectRows(netRows(), {{t(5, 21, 0, 0), split, "03.00.00"}, {split, t(6, 1, 0, 0), "00.59.59"}},
               "ETIME");
}

TEST_F(RecorderTest, AFailedSplitIsRetriedOnTheNextTick) {
    fp.clock->value = t(5, 23, 0, 0);
    session->startUp();
    data->closeConnection();
    ASSERT_TRUE(QFile::rename(dbPath, dbPath + QStringLiteral(".away")));
    fp.clock->value = t(6, 0, 0, 0, 300);
    EXPECT_THROW(session->timercambiodataTimer(), Error);
    EXPECT_TRUE(session->timercambiodata().isActive()) << "re-armed whatever failed";
    EXPECT_EQ(session->currentDay(), encodeDate(2004, 3, 5));

    putTheDatabaseBack();
    fp.clock->value = t(6, 0, 0, 1, 300);
    session->timercambiodataTimer();
    expectRows(pcRows(), {{t(5, 23, 0, 0), t(6, 0, 0, 1, 300), "01.00.01"}}, "PCTIME");
    EXPECT_EQ(session->currentDay(), encodeDate(2004, 3, 6));
}

TEST_F(RecorderTest, ACallThatCouldNotBeWrittenIsKeptForTheNextWrite) {
    // The 10.20 tick fails to write and shows one error box.
    ASSERT_NO_FATAL_FAILURE(callEndsWithTheDatabaseAway());
    EXPECT_EQ(errors().size(), 1) << "the failed write is reported";

    putTheDatabaseBack();
    connect("Ufficio");
    at(2004, 3, 5, 11, 0, 0);
    disconnect();
    at(2004, 3, 5, 11, 5, 0);
    // Written by the first tick ten seconds after the database came back, before the next call.
    expectRows(netRows(),
               {{t(5, 10, 0, 0), t(5, 10, 20, 0), "00.20.00"},
                {t(5, 11, 0, 0), t(5, 11, 5, 0), "00.05.00"}},
               "ETIME");
    // The held row keeps its own name rather than taking the later call's.
    EXPECT_EQ(netRows()[0][3].toString(), QStringLiteral("Casa"));
}

// A database busy with another program's read refuses the row for a moment only: the ticks try
// it again every ten seconds, not every second, until it is written.
TEST_F(RecorderTest, ACallThatCouldNotBeWrittenIsTriedAgainByTheTicks) {
    // The failed write was at 10.20.00. The tick at 10.20.05 does not retry, 10.20.10 retries and
    // fails again, and 10.20.15 skips once more, so the ten seconds count from the latest attempt.
    // The 10.20.20 retry succeeds and writes the row once.
    ASSERT_NO_FATAL_FAILURE(callEndsWithTheDatabaseAway());
    fp.clock->value = t(5, 10, 20, 5);
    EXPECT_NO_THROW(session->timercambiodataTimer()) << "not within ten seconds";
    fp.clock->value = t(5, 10, 20, 10);
    EXPECT_THROW(session->timercambiodataTimer(), Error) << "tried again after ten";
    fp.clock->value = t(5, 10, 20, 15);
    EXPECT_NO_THROW(session->timercambiodataTimer());

    putTheDatabaseBack();
    fp.clock->value = t(5, 10, 20, 20);
    session->timercambiodataTimer();
    expectRows(netRows(), {{t(5, 10, 0, 0), t(5, 10, 20, 0), "00.20.00"}}, "ETIME");
}

// A held call row is flushed at exit together with the PC row from 9.00 to 12.00, and the exit
// completes.
TEST_F(RecorderTest, ACallThatCouldNotBeWrittenIsWrittenAtExit) {
    ASSERT_NO_FATAL_FAILURE(callEndsWithTheDatabaseAway());
    putTheDatabaseBack();
    fp.clock->value = t(5, 12, 0, 0);
    session->requestExit();
    EXPECT_EQ(exits(), 1);
    expectRows(netRows(), {{t(5, 10, 0, 0), t(5, 10, 20, 0), "00.20.00"}}, "ETIME");
    expectRows(pcRows(), {{t(5, 9, 0, 0), t(5, 12, 0, 0), "03.00.00"}}, "PCTIME");
}

}  // namespace
}  // namespace telmora::test
