// No lost hours after a crash, on the real program: a run killed online leaves its side file, and
// the next start writes its sessions up to the file's last write.

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <csignal>

#include "QtPrinters.h"
#include "SimRun.h"
#include "uDateTime.h"

namespace telmora::test {
namespace {

// Section of the side file telmora.open under which the program keeps the open sessions; the tests
// read its keys scritto, pcstart and tstart.
const QString kOpen = QStringLiteral("aperte");

// Opens the file anew on each call, so every read inside a wait loop sees what the program last
// wrote.
IniFile sideFile(const SimRun& run) {
    return IniFile(run.path(QStringLiteral("telmora.open")));
}

// The time of the side file's last write, as a day number; a missing file or key gives 0, which is
// below any real date, so waits on it keep polling.
DateTime lastWrite(const SimRun& run) {
    return sideFile(run)
        .readString(kOpen, QStringLiteral("scritto"), QStringLiteral("0"))
        .toDouble();
}

void setDialUp(const SimRun& run, bool up) {
    const IniFile control = run.control();
    control.writeString(QStringLiteral("dialup"), QStringLiteral("entry"),
                        QStringLiteral("Notte, \"1\""));
    control.writeString(QStringLiteral("internet"), QStringLiteral("flags"),
                        up ? QStringLiteral("1") : QStringLiteral("0"));
    control.writeString(QStringLiteral("dialup"), QStringLiteral("count"),
                        up ? QStringLiteral("1") : QStringLiteral("0"));
}

TEST(Recovery, ARunKilledOnlineIsWrittenUpToItsLastMinuteAtTheNextStart) {
    SimRun run;
    run.start(QStringLiteral("2004-03-05 10:00:00"), SimRun::Clock::Settable);
    ASSERT_TRUE(run.waitStarted());
    setDialUp(run, true);
    // tstart appears once the program has seen the connection and noted its start.
    ASSERT_TRUE(SimRun::waitFor(
        [&] { return sideFile(run).valueExists(kOpen, QStringLiteral("tstart")); }));

    // Four minutes later the side file is rewritten; forty seconds on, the program is killed.
    run.setFakeTime(QStringLiteral("2004-03-05 10:04:00"));
    ASSERT_TRUE(
        SimRun::waitFor([&] { return lastWrite(run) >= encodeDateTime(2004, 3, 5, 10, 4, 0); }));
    // The 40 seconds are less than a minute, so the last write stays at or after 10:04:00 and the
    // recovered stop must fall within 40 s before the kill.
    run.setFakeTime(QStringLiteral("2004-03-05 10:04:40"));
    const DateTime kill = encodeDateTime(2004, 3, 5, 10, 4, 40);
    QThread::sleep(2);
    run.signal(SIGKILL);
    run.waitExit();
    EXPECT_TRUE(run.pcRows().empty());
    EXPECT_TRUE(run.netRows().empty());

    // Offline at the restart, so the recovered call is only closed from the file and not
    // continued.
    setDialUp(run, false);
    // Half an hour after the kill: a stop near 10:30 would mean the start time was used instead of
    // the file's last write.
    run.start(QStringLiteral("2004-03-05 10:30:00"), SimRun::Clock::Settable);
    ASSERT_TRUE(SimRun::waitFor([&] { return run.pcRows().size() == 1; }));
    // 0.4375 of a day is 10 h 30 min, the new run's start, so this waits for the old file to be
    // replaced.
    ASSERT_TRUE(SimRun::waitFor([&] { return lastWrite(run) >= encodeDate(2004, 3, 5) + 0.4375; }))
        << "the new run keeps its own side file";
    const Rows pc = run.pcRows(), net = run.netRows();
    ASSERT_EQ(net.size(), 1u);
    const DateTime start = pc[0][0].toDouble(), stop = pc[0][1].toDouble();
    EXPECT_NEAR(start, encodeDateTime(2004, 3, 5, 10, 0, 0), 5.0 / 86400);
    EXPECT_LE(stop, kill);
    EXPECT_LT(kill - stop, 60.0 / 86400) << displayText(stop).toStdString();
    EXPECT_EQ(net[0][1].toDouble(), stop) << "both end at the file's last write";
    EXPECT_GE(net[0][0].toDouble(), start);
    EXPECT_EQ(net[0][3].toString(), QStringLiteral("Notte, \"1\""));
    for (const Rows* rows : {&pc, &net}) {
        EXPECT_EQ(timeText((*rows)[0][2].toDouble()),
                  durationText((*rows)[0][0].toDouble(), (*rows)[0][1].toDouble()));
    }
    EXPECT_EQ(
        run.settings().readInteger(QStringLiteral("arrestianomali"), QStringLiteral("arresti"), 0),
        1);
    // Recovering an intact file writes nothing to the log.
    EXPECT_TRUE(run.readFile(QStringLiteral("telmora.log")).isEmpty());

    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    // The second row is the new run's own session; offline at exit, so no call is added.
    EXPECT_EQ(run.pcRows().size(), 2u);
    EXPECT_EQ(run.netRows().size(), 1u);
    EXPECT_FALSE(QFile::exists(run.path(QStringLiteral("telmora.open"))));
    EXPECT_EQ(
        run.settings().readInteger(QStringLiteral("arrestianomali"), QStringLiteral("arresti"), 0),
        1)
        << "the abnormal stop is counted once";
}

TEST(Recovery, ADamagedSideFileIsIgnoredWithOneLogLine) {
    SimRun run;
    {
        QFile f(run.path(QStringLiteral("telmora.open")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // pcstart is later than scritto, which is the damage the log line names.
        f.write("[aperte]\nscritto=38051.5\npcstart=38051.9\n");
    }
    run.start(QStringLiteral("2004-03-05 10:00:00"));
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(SimRun::waitFor([&] {
        const DateTime start =
            sideFile(run).readString(kOpen, QStringLiteral("pcstart"), {}).toDouble();
        return start > encodeDate(2004, 3, 5) && start < encodeDateTime(2004, 3, 5, 12, 0, 0);
    })) << "replaced by the new run's own";
    const QStringList log =
        run.readFile(QStringLiteral("telmora.log")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Exactly one line: the damaged file is reported once and nothing else is logged.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("OpenSessions:File delle sessioni aperte ")));
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(
        "/telmora.open danneggiato (un inizio è successivo all'ultima scrittura): ignorato.")))
        << log[0].toStdString();
    EXPECT_NEAR(sideFile(run).readString(kOpen, QStringLiteral("pcstart"), {}).toDouble(),
                encodeDateTime(2004, 3, 5, 10, 0, 0), 10.0 / 86400);
    // Nothing from the damaged file reaches PCTIME, neither at the start nor later.
    EXPECT_TRUE(run.pcRows().empty());
    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    EXPECT_EQ(run.pcRows().size(), 1u);
}

}  // namespace
}  // namespace telmora::test
