// The side file of the open sessions against the fake clock: how it follows the sessions, what
// a start after a dead run writes from it, and what it does with a damaged file or a database
// that refuses the rows.

#include <QFile>

#include "SessionFixture.h"
#include "uOpenSessions.h"

namespace telmora::test {
namespace {

// Every instant falls in March 2004; only the day and time vary.
DateTime t(int d, int h, int mi, int s, int ms = 0) {
    return encodeDateTime(2004, 3, d, h, mi, s, ms);
}

class RecoveryTest : public SessionFixture {
protected:
    // A fresh reader on the fixture's path each time, so every read sees what is on disk at that
    // moment.
    OpenSessionsFile file() const { return OpenSessionsFile(openSessionsPath()); }
    // One monitor poll and one run of the one-second timer at the given instant.
    void tickAt(DateTime when) {
        fp.clock->value = when;
        session->ras().PollConnections();
        session->runTick();
    }
    // A missing log yields an empty list, and blank lines are skipped, so the size is the number
    // of logged entries.
    QStringList logLines() const {
        QFile log(dir.filePath(QStringLiteral("telmora.log")));
        if (!log.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Writes the bytes verbatim, bypassing OpenSessionsFile, so damaged contents can be planted.
    // WriteOnly truncates any earlier file.
    void writeRaw(const QByteArray& text) {
        QFile f(openSessionsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Rows as start, stop, duration text (and name for calls).
    static QStringList rowTexts(const Rows& rows) {
        QStringList out;
        for (const auto& r : rows) {
            QString line = displayText(r[0].toDouble()) + QLatin1Char('|') +
                           displayText(r[1].toDouble()) + QLatin1Char('|') +
                           timeText(r[2].toDouble());
            if (r.size() > 3) line += QLatin1Char('|') + r[3].toString();
            out << line;
        }
        return out;
    }
};

// Start-up writes the file at once with no call. The name holding a comma, quotes, an equals sign
// and a percent sign must read back unchanged. Only fields that have changed, or a minute since
// the last write, cause a rewrite. The midnight split moves both starts and the write time to the
// split instant.
TEST_F(RecoveryTest, TheSideFileFollowsTheOpenSessionsAndAnOrderlyExitRemovesIt) {
    fp.clock->value = t(5, 23, 58, 0);
    session->startUp();
    OpenSessions s = file().read(fp.clock->value);
    EXPECT_EQ(s.pcStart, t(5, 23, 58, 0));
    EXPECT_EQ(s.written, t(5, 23, 58, 0));
    EXPECT_FALSE(s.callStart);

    connect("Casa, \"mia\" = 100%");
    tickAt(t(5, 23, 58, 20));
    s = file().read(fp.clock->value);
    EXPECT_EQ(s.callStart, t(5, 23, 58, 20));
    EXPECT_EQ(s.callName, QStringLiteral("Casa, \"mia\" = 100%"));
    EXPECT_EQ(s.written, t(5, 23, 58, 20));

    tickAt(t(5, 23, 59, 10));
    // The tick is 50 seconds after the last write, with no session change.
    EXPECT_EQ(file().read(fp.clock->value).written, t(5, 23, 58, 20))
        << "nothing changed within the minute";
    tickAt(t(5, 23, 59, 20));
    EXPECT_EQ(file().read(fp.clock->value).written, t(5, 23, 59, 20)) << "the minute's write";

    const DateTime split = t(6, 0, 0, 0, 300);
    tickAt(split);
    s = file().read(fp.clock->value);
    EXPECT_EQ(s.pcStart, split);
    EXPECT_EQ(s.callStart, split);
    EXPECT_EQ(s.written, split);

    disconnect();
    tickAt(t(6, 0, 0, 30));
    s = file().read(fp.clock->value);
    EXPECT_EQ(s.pcStart, split);
    EXPECT_FALSE(s.callStart);

    fp.clock->value = t(6, 0, 1, 0);
    session->requestExit();
    EXPECT_EQ(exits(), 1);
    EXPECT_FALSE(file().exists());
    EXPECT_TRUE(logLines().isEmpty());
}

// The clock jumps from the 5th to the 9th. onClockChanged ends the program, removes the side file
// and writes no PC row.
TEST_F(RecoveryTest, TheDateChangeExitRemovesTheSideFile) {
    fp.clock->value = t(5, 10, 0, 0);
    session->startUp();
    ASSERT_TRUE(file().exists());
    fp.clock->value = t(9, 9, 0, 0);
    session->onClockChanged();
    EXPECT_EQ(exits(), 1);
    EXPECT_FALSE(file().exists());
    EXPECT_TRUE(pcRows().empty());
}

// rowsToRecover needs no session. OpenSessions is listed as last write, PC start, call start, call
// name. Every row ends at the last write, is split at exact midnights rather than at a tick, and
// lists the PC rows before the call row. A start equal to the last write still gives one
// zero-length row. Both nullopt and {} leave the call start empty.
TEST_F(RecoveryTest, TheRowsOfADeadRunAreSplitAtEachMidnightUpToTheLastWrite) {
    const struct {
        const char* what;
        OpenSessions left;
        std::vector<RecoveredRow> rows;
    } cases[] = {
        {"within a day",
         {t(5, 10, 30, 0), t(5, 9, 0, 0), t(5, 10, 0, 0), "Casa"},
         {{RecoveredRow::Kind::Pc, t(5, 9, 0, 0), t(5, 10, 30, 0), {}},
          {RecoveredRow::Kind::Call, t(5, 10, 0, 0), t(5, 10, 30, 0), "Casa"}}},
        {"killed at its start",
         {t(5, 9, 0, 0), t(5, 9, 0, 0), std::nullopt, {}},
         {{RecoveredRow::Kind::Pc, t(5, 9, 0, 0), t(5, 9, 0, 0), {}}}},
        {"two midnights on the way",
         {t(7, 1, 0, 0), t(5, 22, 0, 0), std::nullopt, {}},
         {{RecoveredRow::Kind::Pc, t(5, 22, 0, 0), t(6, 0, 0, 0), {}},
          {RecoveredRow::Kind::Pc, t(6, 0, 0, 0), t(7, 0, 0, 0), {}},
          {RecoveredRow::Kind::Pc, t(7, 0, 0, 0), t(7, 1, 0, 0), {}}}},
        {"started at midnight, last written at midnight",
         {t(6, 0, 0, 0), t(6, 0, 0, 0), {}, {}},
         {{RecoveredRow::Kind::Pc, t(6, 0, 0, 0), t(6, 0, 0, 0), {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RecoveredRow> rows = rowsToRecover(c.left);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].kind, c.rows[i].kind) << i;
            EXPECT_EQ(rows[i].start, c.rows[i].start) << i;
            EXPECT_EQ(rows[i].stop, c.rows[i].stop) << i;
            EXPECT_EQ(rows[i].name, c.rows[i].name) << i;
        }
    }
}

TEST_F(RecoveryTest, AStartAfterADeadRunWritesItsSessionsOnceAndRemovesTheFile) {
    const OpenSessions left{t(6, 0, 10, 30), t(5, 23, 50, 0), t(5, 23, 55, 0, 250), "Casa"};
    file().write(left);
    fp.clock->value = t(6, 9, 0, 0);
    session->recoverOpenSessions();
    const QStringList pc{"05/03/2004 23.50.00|06/03/2004 00.00.00|00.10.00",
                         "06/03/2004 00.00.00|06/03/2004 00.10.30|00.10.30"};
    const QStringList net{"05/03/2004 23.55.00|06/03/2004 00.00.00|00.04.59|Casa",
                          "06/03/2004 00.00.00|06/03/2004 00.10.30|00.10.30|Casa"};
    EXPECT_EQ(rowTexts(pcRows()), pc);
    EXPECT_EQ(rowTexts(netRows()), net);
    EXPECT_FALSE(file().exists());
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(errors().isEmpty());

    // A run that died after writing its rows and before its file said so: nothing twice.
    file().write(left);
    // The same contents written again add no rows, so rows already in the database are recognised
    // and not written a second time.
    session->recoverOpenSessions();
    EXPECT_EQ(rowTexts(pcRows()), pc);
    EXPECT_EQ(rowTexts(netRows()), net);
    EXPECT_FALSE(file().exists());
}

// Each case must add exactly one log line, stamped with the clock and giving the reason; remove
// the side file; and leave its exact bytes in ".bad", replacing the previous case's copy. The
// reasons show the order of the checks. A missing value reads as unreadable. The last write is
// checked before the starts, as in the scritto=32000 case. The 1990 bound is checked before the
// two-day bound, as with pcstart=1. A write at 38051.4 is later than the clock's 38051.375.
TEST_F(RecoveryTest, ADamagedSideFileIsKeptAsideWithOneLogLine) {
    // 38051.375 is 05/03/2004 09.00.00, when the start runs; 38050.3 is two days before at
    // 07.12.
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"[aperte]\nscritto=adesso\npcstart=38051.3\n", "valore di scritto illeggibile"},
        {"[aperte]\nscritto=38051.3\n", "valore di pcstart illeggibile"},
        {"[aperte]\nscritto=38051.3\npcstart=38051.2\ntstart=nan\n",
         "valore di tstart illeggibile"},
        {"[aperte]\nscritto=38051.3\npcstart=inf\n", "valore di pcstart illeggibile"},
        {"\x01\x02\xff garbage", "valore di scritto illeggibile"},
        {"[aperte]\nscritto=38051.3\npcstart=38051.35\n",
         "un inizio è successivo all'ultima scrittura"},
        {"[aperte]\nscritto=38051.3\npcstart=38051.2\ntstart=38051.31\nconnessione=Casa\n",
         "un inizio è successivo all'ultima scrittura"},
        // Starts far back, or long before the last write: years of invented use, or a loop
        // that never ends.
        {"[aperte]\nscritto=38050.3\npcstart=-1e9\n", "valore di pcstart anteriore al 1990"},
        {"[aperte]\nscritto=38050.3\npcstart=1\n", "valore di pcstart anteriore al 1990"},
        {"[aperte]\nscritto=1e17\npcstart=38050.3\n", "l'ultima scrittura è nel futuro"},
        {"[aperte]\nscritto=38051.4\npcstart=38051.3\n", "l'ultima scrittura è nel futuro"},
        {"[aperte]\nscritto=38051.3\npcstart=36500\n",
         "un inizio è di oltre due giorni prima dell'ultima scrittura"},
        {"[aperte]\nscritto=38051.3\npcstart=38051.2\ntstart=38049.2\nconnessione=Casa\n",
         "un inizio è di oltre due giorni prima dell'ultima scrittura"},
        {"[aperte]\nscritto=32000\npcstart=31999\n", "valore di scritto anteriore al 1990"},
    };
    const QString aside = openSessionsPath() + QStringLiteral(".bad");
    fp.clock->value = t(5, 9, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const qsizetype before = logLines().size();
        writeRaw(c.text);
        session->recoverOpenSessions();
        const QStringList log = logLines();
        ASSERT_EQ(log.size(), before + 1);
        EXPECT_EQ(log.last(), QStringLiteral("05/03/2004 09.00.00 OpenSessions:File delle sessioni "
                                             "aperte %1 danneggiato (%2): ignorato.")
                                  .arg(openSessionsPath(), QString::fromUtf8(c.why)));
        EXPECT_FALSE(file().exists());
        QFile bad(aside);
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly)) << "kept aside, replacing the older one";
        EXPECT_EQ(bad.readAll(), QByteArray(c.text));
    }
    EXPECT_TRUE(pcRows().empty());
    EXPECT_TRUE(netRows().empty());
    EXPECT_TRUE(errors().isEmpty()) << "no box";
}

// 38049.38 is 1.9956 days before the write at 38051.3756, just inside the two-day bound. It
// crosses the midnights at 38050 and 38051, so three PC rows. The 5000-character name is cut to
// 256.
TEST_F(RecoveryTest, ThePlausibleLimitsAreBelievedAndANameIsCutToTheColumnWidth) {
    // A start nearly two days before the last write, written under a minute ahead of the clock.
    const QByteArray name(5000, 'x');
    writeRaw("[aperte]\nscritto=38051.3756\npcstart=38049.38\ntstart=38051.3\nconnessione=" + name +
             "\n");
    fp.clock->value = t(5, 9, 0, 0);
    session->recoverOpenSessions();
    EXPECT_FALSE(file().exists());
    EXPECT_EQ(pcRows().size(), 3u) << "split at its two midnights";
    const Rows net = netRows();
    ASSERT_EQ(net.size(), 1u);
    EXPECT_EQ(net[0][3].toString(), QString(256, QLatin1Char('x')));
    EXPECT_TRUE(logLines().isEmpty());
}

// A refused recovery keeps the file and shows one box. The startUp that follows leaves the file
// holding the dead run. The first tick after the database returns writes the row from 9.00 to
// 9.30, then rewrites the file for the run started at 10.00. The error count stays at one, so the
// successful retry reports nothing.
TEST_F(RecoveryTest, RowsTheDatabaseRefusesStayInTheFileUntilTheyAreWritten) {
    file().write({t(5, 9, 30, 0), t(5, 9, 0, 0), std::nullopt, {}});
    data->closeConnection();
    ASSERT_TRUE(QFile::rename(dbPath, dbPath + QStringLiteral(".away")));
    fp.clock->value = t(5, 10, 0, 0);
    session->recoverOpenSessions();
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith(QStringLiteral("Impossibile aprire il database")));
    session->startUp();
    EXPECT_EQ(file().read(fp.clock->value).pcStart, t(5, 9, 0, 0))
        << "the new run does not replace it yet";

    ASSERT_TRUE(QFile::rename(dbPath + QStringLiteral(".away"), dbPath));
    tickAt(t(5, 10, 0, 1));
    EXPECT_EQ(rowTexts(pcRows()),
              QStringList{QStringLiteral("05/03/2004 09.00.00|05/03/2004 09.30.00|00.30.00")});
    EXPECT_EQ(file().read(fp.clock->value).pcStart, t(5, 10, 0, 0)) << "now it holds the new run";
    EXPECT_EQ(errors().size(), 1);
}

}  // namespace
}  // namespace telmora::test
