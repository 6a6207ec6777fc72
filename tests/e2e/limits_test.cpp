// The daily limit on the real program: a connection that takes the day past its hours is warned
// and hung up by the once-a-minute check, and the cut call is recorded.

#include <gtest/gtest.h>

#include <csignal>

#include "QtPrinters.h"
#include "SimRun.h"
#include "StoreRows.h"
#include "uDateTime.h"

namespace telmora::test {
namespace {

TEST(Limits, ADayPastItsLimitIsWarnedAndHungUpAboutAMinuteIntoTheConnection) {
    SimRun run;
    {
        TDataModule1 data(run.dbPath());
        // 59 min 30 s online today so far; yesterday's long call is not today's.
        addCall(data, encodeDateTime(2004, 3, 5, 8, 0, 0), encodeDateTime(2004, 3, 5, 8, 59, 30),
                QStringLiteral("Casa"));
        addCall(data, encodeDateTime(2004, 3, 4, 8, 0, 0), encodeDateTime(2004, 3, 4, 12, 0, 0),
                QStringLiteral("Casa"));
    }
    run.setDailyLimit(1);
    run.connectDialUp(QStringLiteral("Casa"));

    // Ten times faster: the first check, a minute after the connection came up, finds
    // 1 h 0 min 30 s or a little more.
    run.start(QStringLiteral("2004-03-05 18:00:00"), SimRun::Clock::Fast);
    ASSERT_TRUE(run.waitStarted());
    const QString notice = QStringLiteral(
        "balloon Telmora. Avviso limite giornaliero|Il limite giornaliero di connessione internet "
        "di 1 ora\\rè stato superato. Disconnessione automatica in corso...|info|10");
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.simlog().contains(notice); }, std::chrono::seconds(30)))
        << run.simlog().join(QLatin1Char('|')).toStdString();
    // The program runs at idle priority: on a busy machine the row may take a while.
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.netRows().size() == 3; }, std::chrono::seconds(60)))
        << run.simlog().join(QLatin1Char('|')).toStdString() << " rows " << run.netRows().size()
        << " log " << run.readFile(QStringLiteral("telmora.log")).toStdString();
    const QStringList log = run.simlog();
    EXPECT_EQ(log.filter(QStringLiteral("balloon")).size(), 1);
    EXPECT_EQ(log.indexOf(QStringLiteral("hangup")), log.indexOf(notice) + 1)
        << log.join(QLatin1Char('|')).toStdString();

    // The cut call: from the connection's start (seen by the first poll after the start-up) to
    // the hang-up, a minute or a little more: the first check cut it.
    const Rows rows = run.netRows();
    const DateTime start = rows[2][0].toDouble(), stop = rows[2][1].toDouble();
    EXPECT_EQ(rows[2][3].toString(), QStringLiteral("Casa"));
    EXPECT_GE(start, encodeDateTime(2004, 3, 5, 18, 0, 0));
    EXPECT_LT(start, encodeDateTime(2004, 3, 5, 18, 1, 0));
    EXPECT_GE(stop - start, 60.0 / 86400);
    EXPECT_LT(stop - start, 120.0 / 86400);
    EXPECT_EQ(timeText(rows[2][2].toDouble()), durationText(start, stop));

    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.netRows().size(), 3u) << "offline at exit: no further call";
}

}  // namespace
}  // namespace telmora::test
