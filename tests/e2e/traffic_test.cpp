// The bytes of each call, from the simulated link's counters, seen by the real program: a call
// cut at midnight, a counter reset, and a call without counters.

#include <gtest/gtest.h>

#include <QThread>
#include <csignal>

#include "QtPrinters.h"
#include "SimRun.h"
#include "uDateTime.h"

namespace telmora::test {
namespace {

void setCounters(const SimRun& run, const char* received, const char* sent) {
    const IniFile control = run.control();
    control.writeString(QStringLiteral("dialup"), QStringLiteral("rxbytes"),
                        QString::fromLatin1(received));
    control.writeString(QStringLiteral("dialup"), QStringLiteral("txbytes"),
                        QString::fromLatin1(sent));
}

// Waits until the program has seen the n-th connection come up (and taken its first sample).
bool connectionSeen(const SimRun& run, int n) {
    return SimRun::waitFor(
        [&] { return run.simlog().count(QStringLiteral("tray animate on")) >= n; });
}

Rows trafficRows(const SimRun& run) {
    return readRows(
        run.dbPath(),
        QStringLiteral("SELECT TSTART, RXBYTES, TXBYTES FROM ETRAFFIC ORDER BY TSTART"));
}

TEST(Traffic, ACallCutAtMidnightGivesTwoTrafficRowsThatAddUpToTheWholeCall) {
    SimRun run;
    setCounters(run, "1000", "100");  // what the link carried before the program saw it
    run.connectDialUp(QStringLiteral("Casa"));
    run.start(QStringLiteral("2004-03-05 23:59:45"));
    ASSERT_TRUE(connectionSeen(run, 1));
    QThread::sleep(2);
    setCounters(run, "5000", "500");  // the last value before midnight
    ASSERT_TRUE(SimRun::waitFor([&] { return run.netRows().size() == 1; }))
        << "the split writes the part before midnight";
    QThread::sleep(2);
    setCounters(run, "9500", "1000");
    QThread::sleep(2);
    run.disconnectDialUp();
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.netRows().size() == 2; }, std::chrono::seconds(5)));

    const Rows net = run.netRows(), traffic = trafficRows(run);
    ASSERT_EQ(traffic.size(), 2u) << run.readFile(QStringLiteral("telmora.log")).toStdString();
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(traffic[i][0].toDouble(), net[i][0].toDouble());
    EXPECT_EQ(dayText(net[1][0].toDouble()), QStringLiteral("06/03/2004"));
    EXPECT_EQ(traffic[0][1].toLongLong(), 4000);
    EXPECT_EQ(traffic[0][2].toLongLong(), 400);
    EXPECT_EQ(traffic[1][1].toLongLong(), 4500);
    EXPECT_EQ(traffic[1][2].toLongLong(), 500);

    // The report tool shows each part's bytes and the day's total.
    QProcess tool;
    tool.start(QStringLiteral(TELMORA_BIN_DIR "/telmora-report"),
               {QStringLiteral("--db"), run.dbPath(), QStringLiteral("--calls"),
                QStringLiteral("--month"), QStringLiteral("2004/03")});
    ASSERT_TRUE(tool.waitForFinished(20000));
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\tCasa\t3,9 KB\t0,4 KB")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tCasa\t4,4 KB\t0,5 KB")))
        << lines[1].toStdString();

    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    EXPECT_EQ(trafficRows(run).size(), 2u) << "nothing more at exit once offline";
}

TEST(Traffic, ACounterResetCountsFromZeroAndACallWithoutCountersHasNoTraffic) {
    SimRun run;
    run.start();
    ASSERT_TRUE(run.waitStarted());
    setCounters(run, "100000", "9000");
    run.connectDialUp(QStringLiteral("Casa"));
    ASSERT_TRUE(connectionSeen(run, 1));
    // Each value is held for a few samples.
    for (const auto& [received, sent] :
         {std::pair{"150000", "9500"}, std::pair{"2000", "100"},  // the counters began again
          std::pair{"3000", "300"}}) {
        QThread::sleep(2);
        setCounters(run, received, sent);
    }
    QThread::sleep(2);
    run.disconnectDialUp();
    ASSERT_TRUE(SimRun::waitFor([&] { return run.netRows().size() == 1; }));

    // The next call's counters cannot be read: it is recorded all the same.
    setCounters(run, "", "300");
    run.connectDialUp(QStringLiteral("Casa"));
    ASSERT_TRUE(connectionSeen(run, 2));
    QThread::sleep(2);
    run.disconnectDialUp();
    ASSERT_TRUE(SimRun::waitFor([&] { return run.netRows().size() == 2; }));
    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);

    const Rows traffic = trafficRows(run);
    ASSERT_EQ(traffic.size(), 1u);
    EXPECT_EQ(traffic[0][0].toDouble(), run.netRows()[0][0].toDouble());
    EXPECT_EQ(traffic[0][1].toLongLong(), 50000 + 2000 + 1000);
    EXPECT_EQ(traffic[0][2].toLongLong(), 500 + 100 + 200);
}

}  // namespace
}  // namespace telmora::test
