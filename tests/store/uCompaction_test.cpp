// Compaction of the usage database: the same rows and key afterwards, a smaller file, the
// temporary copy that cannot be deleted, failures that leave the live file as it was, a kill at
// any step, and a worker's statement held back while the file is replaced.

#include "uCompaction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "StoreRows.h"
#include "StoreTestSupport.h"
#include "uDataModule.h"
#include "uError.h"

namespace telmora {
namespace {

using namespace std::chrono_literals;
using test::fileBytes;
using test::RawDb;

// Every row of the four tables, exactly as stored.
QStringList contents(const QString& path) {
    // Opened with the program's key, so these rows can only be read if the file still takes that
    // key.
    RawDb db(path);
    QStringList rows;
    // quote() keeps each value's type and exact text, so a number turned into text or a changed
    // NULL shows up as a difference.
    rows << db.column(QStringLiteral(
        "SELECT quote(TSTART)||quote(TSTOP)||quote(TCONNECTION)||quote(CONN_NAME) FROM ETIME "
        "ORDER BY rowid"));
    rows << db.column(QStringLiteral(
        "SELECT quote(PCSTART)||quote(PCSTOP)||quote(TPC) FROM PCTIME ORDER BY rowid"));
    rows << db.column(QStringLiteral("SELECT quote(DATA)||quote(URL) FROM URL ORDER BY rowid"));
    rows << db.column(QStringLiteral(
        "SELECT quote(TSTART)||quote(RXBYTES)||quote(TXBYTES) FROM ETRAFFIC ORDER BY TSTART"));
    return rows;
}

// A fresh keyed database in its own temporary folder, filled with five days of PC sessions and
// calls plus two URL rows. The compaction context's callbacks record cursor changes, message boxes
// and pauses instead of showing or sleeping.
class CompactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The context's temporary folder is this subfolder, so the temporary copy and any
        // leftovers can be checked without touching the system's folder.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("tmp")));
        path = dir.filePath(QStringLiteral("telmora.mdb"));
        TDataModule1::createDatabase(path);
        data = std::make_unique<TDataModule1>(path);
        // Each day adds one PCTIME, one ETIME and one ETRAFFIC row: 5 + 5 + 5, plus the 2 URL
        // rows, gives the 17 rows the row-keeping test expects.
        for (int d = 1; d <= 5; ++d) {
            const DateTime start = encodeDateTime(2004, 3, d, 8, 0, 0);
            test::addPcSession(*data, start, start + 0.1);
            test::addCall(*data, start, start + 0.01, QStringLiteral("Provider"),
                          {d * 1'000'000, d * 1000});
        }
        RawDb(path).exec(
            QStringLiteral("INSERT INTO URL VALUES (38051.5, '\"http://a.it/\",\"A\"'), "
                           "(38052.5, '\"http://b.it/\",\"B\"');"));
        context.tempFolder = dir.filePath(QStringLiteral("tmp"));
        context.busyCursor = [this](bool busy) { cursor.push_back(busy); };
        context.errorBox = [this](const QString& t) { boxes << QStringLiteral("error: ") + t; };
        context.plainBox = [this](const QString& t) { boxes << QStringLiteral("plain: ") + t; };
        // Recording the pause instead of sleeping keeps the tests fast and lets them assert the
        // single 1000 ms pause.
        context.pause = [this](std::chrono::milliseconds ms) { pauses.push_back(ms); };
    }

    QString tempPath() const { return dir.filePath(QStringLiteral("tmp/tempdb.mdb")); }
    // Nothing of a compaction stays beside the live file or in the temporary folder.
    void expectNoLeftovers() const {
        // Only the live file may stay beside itself: no .part copy or any other file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("telmora.mdb")});
        EXPECT_FALSE(QFileInfo::exists(tempPath()));
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TDataModule1> data;
    CompactionContext context;
    std::vector<bool> cursor;
    std::vector<std::chrono::milliseconds> pauses;
    QStringList boxes;
};

// The system's temporary folder is everybody's: a link or a folder another user planted under
// a name the program could choose is never used, and the program's own folder goes after use.
TEST_F(CompactionTest, NothingPlantedInTheSharedTemporaryFolderIsUsed) {
    // TMPDIR is later pointed at shared and tempFolder cleared, so Compact has to choose its own
    // folder inside shared.
    const QString shared = dir.filePath(QStringLiteral("shared-tmp"));
    const QString victim = dir.filePath(QStringLiteral("victim"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QDir().mkpath(victim));
    // victim holds a file named like the temporary copy and is readable by others; using the
    // planted link would overwrite that file or change its mode.
    test::writeBytes(victim + QStringLiteral("/tempdb.mdb"), "not the program's");
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0755), 0);
    // What an older version would have used, planted as a link and as an open folder.
    const QString predictable =
        QStringLiteral("telmora-%1-%2")
            .arg(::getuid())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1)
                    .toHex()
                    .left(12)));
    // A symlink under the derived name that leads into victim.
    ASSERT_TRUE(QFile::link(victim, shared + QLatin1Char('/') + predictable));
    const QString open = shared + QStringLiteral("/telmora-open");
    ASSERT_TRUE(QDir().mkpath(open));
    // A world-writable folder that Compact must leave empty.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    // A snapshot of every planted entry, hidden ones included, to show afterwards that the
    // program's own folder was removed and nothing else changed.
    const QStringList planted = QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                       QDir::System | QDir::Hidden);

    // TMPDIR is saved and restored around the one call so later tests see the value they started
    // with.
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared));
    context.tempFolder.clear();
    const CompactionOutcome outcome = Compact(*data, context);
    qputenv("TMPDIR", before);

    EXPECT_EQ(outcome, CompactionOutcome::Compacted) << boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fileBytes(victim + QStringLiteral("/tempdb.mdb")), QByteArray("not the program's"));
    EXPECT_EQ(QFileInfo(victim).permissions() & QFileDevice::ReadOther, QFileDevice::ReadOther);
    EXPECT_EQ(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tempdb.mdb")});
    EXPECT_TRUE(QDir(open).isEmpty());
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                                     QDir::Hidden),
              planted)
        << "the program's own folder is gone";
    // Owner read and write only; the User flags match the Owner ones because the test's own user
    // owns the file.
    EXPECT_EQ(QFileInfo(path).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadUser | QFileDevice::WriteUser)
        << "the compacted file is its owner's alone";
}

TEST_F(CompactionTest, KeepsEveryRowAndTheKey) {
    const QStringList before = contents(path);
    ASSERT_EQ(before.size(), 17);
    // An open query on the data module, so Compact must close the connection before replacing the
    // file.
    data->adoquery.setStatement(Stmt::S22);
    data->adoquery.open();
    ASSERT_TRUE(data->connected());

    EXPECT_EQ(Compact(*data, context), CompactionOutcome::Compacted);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    // The busy cursor goes on once and off once.
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{1000ms}));
    EXPECT_FALSE(data->connected());
    EXPECT_EQ(contents(path), before);
    RawDb plain(path, "");
    // Without a key the compacted file does not open as a database, which shows that the key was
    // carried over.
    EXPECT_EQ(plain.tryExec(QStringLiteral("SELECT count(*) FROM PCTIME;")), 26 /*NOTADB*/);
    expectNoLeftovers();

    // The data module goes on with the new file.
    test::addPcSession(*data, encodeDateTime(2004, 3, 9, 8, 0, 0),
                       encodeDateTime(2004, 3, 9, 9, 0, 0));
    EXPECT_EQ(RawDb(path).column(QStringLiteral("SELECT count(*) FROM PCTIME")),
              QStringList{QStringLiteral("6")});
}

TEST_F(CompactionTest, ShrinksAFileWithDeletedRows) {
    RawDb raw(path);
    // 20,000 URL rows, each padded to 200 digits, fill many pages; deleting them leaves those
    // pages free inside the file, so it shrinks only if Compact rebuilds it.
    raw.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO URL SELECT 38000 + i / 100.0, printf('\"http://x.it/%0200d\",\"T\"', i) "
        "FROM n;"));
    raw.exec(QStringLiteral("DELETE FROM URL WHERE URL LIKE '\"http://x.it/%';"));
    const QStringList before = contents(path);
    const qint64 sizeBefore = QFileInfo(path).size();

    EXPECT_EQ(Compact(*data, context), CompactionOutcome::Compacted);
    const qint64 sizeAfter = QFileInfo(path).size();
    // The compacted file must be under a tenth of its earlier size.
    EXPECT_LT(sizeAfter * 10, sizeBefore) << sizeBefore << " -> " << sizeAfter;
    EXPECT_EQ(contents(path), before);
}

TEST_F(CompactionTest, ATemporaryCopyThatCannotBeDeletedStopsIt) {
    // A folder in its place cannot be removed as a file, like a copy of another user's.
    ASSERT_TRUE(QDir().mkpath(tempPath() + QStringLiteral("/inside")));
    const QByteArray before = fileBytes(path);

    EXPECT_EQ(Compact(*data, context), CompactionOutcome::TempNotDeleted);
    EXPECT_EQ(
        boxes,
        QStringList{QStringLiteral("error: Errore nella cancellazione del database temporaneo.")});
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    // No pause was recorded, so Compact stopped before pausing, and the live file's bytes are
    // unchanged.
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(CompactionTest, AnOldTemporaryCopyIsDeletedFirst) {
    // A plain file at the temporary path, like one a run that stopped early would leave.
    QFile old(tempPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left by an earlier run");
    old.close();
    EXPECT_EQ(Compact(*data, context), CompactionOutcome::Compacted);
    EXPECT_TRUE(boxes.isEmpty());
    expectNoLeftovers();
}

TEST_F(CompactionTest, AMissingDatabaseGivesTheEngineMessageAndCreatesNothing) {
    // The module is released before the file is removed, and a new module is then made on the
    // missing path.
    data.reset();
    ASSERT_TRUE(QFile::remove(path));
    TDataModule1 missing(path);
    EXPECT_EQ(Compact(missing, context), CompactionOutcome::Failed);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("plain: Impossibile aprire il database %1: il "
                                                "file non esiste o non è accessibile.")
                                     .arg(path)});
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
    // The folder stays empty, so the failed open did not create an empty database.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Each way the copy can go wrong leaves the live file byte for byte as it was.
TEST_F(CompactionTest, AFailedCompactionLeavesTheLiveFileAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const QString live = path;
    const std::vector<Case> cases = {
        {"no temporary folder", [&] { context.tempFolder = dir.filePath(QStringLiteral("none")); },
         QStringLiteral("plain: Impossibile aprire il database")},
        {"copy damaged on disk",
         [&] {
             // Runs at the Staged step, while the compacted copy sits at the live path plus .part,
             // and overwrites 2000 bytes at offset 3000 so the comparison with the original must
             // fail.
             context.reached = [&](CompactionStep step) {
                 if (step != CompactionStep::Staged) return;
                 QFile staged(live + QStringLiteral(".part"));
                 ASSERT_TRUE(staged.open(QIODevice::ReadWrite));
                 staged.seek(3000);
                 staged.write(QByteArray(2000, 'x'));
             };
         },
         QStringLiteral("plain: La copia compattata del database %1 non corrisponde "
                        "all'originale: il database non è stato sostituito.")
             .arg(live)},
        {"foreign file",
         [&] {
             // Replaces the live file with 8192 bytes of 'z', which cannot be opened as a
             // database.
             QFile foreign(live);
             ASSERT_TRUE(foreign.open(QIODevice::WriteOnly | QIODevice::Truncate));
             foreign.write(QByteArray(8192, 'z'));
         },
         QStringLiteral("plain: Il file %1 non è un database di Telmora").arg(live)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset on every pass, since a case may change the folder or install a step hook.
        context.tempFolder = dir.filePath(QStringLiteral("tmp"));
        context.reached = nullptr;
        boxes.clear();
        c.arrange();
        // Taken after arrange, so the foreign file's own bytes are the baseline.
        const QByteArray before = fileBytes(path);
        EXPECT_EQ(Compact(*data, context), CompactionOutcome::Failed);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(c.message)) << boxes[0].toStdString();
        EXPECT_EQ(fileBytes(path), before);
        // The staged copy must not be left behind either.
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".part")));
    }
}

// The process is killed at each step in turn: the live file always opens with the key and
// holds every row, and the next compaction clears what the killed one left.
TEST_F(CompactionTest, AKillAtAnyStepLeavesAWholeDatabase) {
    const QStringList before = contents(path);
    // All seven steps, each run to its kill in a fresh child process.
    const CompactionStep steps[] = {CompactionStep::ConnectionClosed, CompactionStep::TempDeleted,
                                    CompactionStep::Paused,           CompactionStep::Exported,
                                    CompactionStep::Staged,           CompactionStep::Checked,
                                    CompactionStep::Replaced};
    for (const CompactionStep stop : steps) {
        SCOPED_TRACE(static_cast<int>(stop));
        // Closed before fork, so the child does not inherit an open SQLite connection from the
        // parent.
        data->closeConnection();
        const pid_t pid = ::fork();
        if (pid == 0) {
            TDataModule1 child(path);
            CompactionContext killed;
            killed.tempFolder = context.tempFolder;
            killed.pause = [](std::chrono::milliseconds) {};
            // SIGKILL at the chosen step ends the child with no cleanup at all; reaching _exit(3)
            // instead would fail the signal check below.
            killed.reached = [stop](CompactionStep step) {
                if (step == stop) ::raise(SIGKILL);
            };
            Compact(child, killed);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // After every kill the live file still holds the same 17 rows and passes integrity_check.
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(RawDb(path).column(QStringLiteral("PRAGMA integrity_check")),
                  QStringList{QStringLiteral("ok")});
    }
    // A single full compaction afterwards clears whatever .part or temporary copy the kills left.
    EXPECT_EQ(Compact(*data, context), CompactionOutcome::Compacted);
    EXPECT_EQ(contents(path), before);
    expectNoLeftovers();
}

// A worker's statement that comes while the file is being replaced waits, then runs on the
// new file; one of the replacing thread itself fails at once instead of waiting for itself.
TEST_F(CompactionTest, AWorkerStatementWaitsForTheNewFile) {
    std::atomic<bool> done{false};
    std::thread worker;
    QString workerError;
    // At Exported a worker thread starts a URL insert; it must still be blocked 300 ms later.
    context.reached = [&](CompactionStep step) {
        if (step != CompactionStep::Exported) return;
        worker = std::thread([&] {
            try {
                QueryLease lease(data->adoqueryurl);
                Query& q = lease.query();
                q.setStatement(Stmt::S21);
                q.setDateTime(QStringLiteral("data"), 38060.5);
                q.setText(QStringLiteral("url"), QStringLiteral("\"http://c.it/\",\"C\""));
                q.execute();
            } catch (const Error& e) {
                workerError = e.message();
            }
            done = true;
        });
        std::this_thread::sleep_for(300ms);
        EXPECT_FALSE(done.load()) << "the statement ran while the file was being replaced";
        // A statement from the replacing thread itself must fail at once with the replacement
        // message instead of waiting for itself.
        try {
            data->adoquery.setStatement(Stmt::S22);
            data->adoquery.open();
            ADD_FAILURE() << "a statement of the replacing thread ran";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("in corso di sostituzione")));
        }
    };
    // Compact returns only after the hook has run, so worker holds a thread by the time it is
    // joined.
    EXPECT_EQ(Compact(*data, context), CompactionOutcome::Compacted);
    worker.join();
    EXPECT_EQ(workerError, QString());
    // The two rows from SetUp plus the worker's, now in the replaced file.
    EXPECT_EQ(RawDb(path).column(QStringLiteral("SELECT count(*) FROM URL")),
              QStringList{QStringLiteral("3")});
}

// An odd day of the month is due, in any month: days 1, 3, 7 and 31 are due, days 2, 8 and 30 are
// not.
TEST(CompactionDay, OnlyOddDaysOfTheMonthCompact) {
    const struct {
        int month, day;
        bool due;
    } cases[] = {{3, 1, true},  {3, 2, false}, {3, 3, true},  {3, 7, true},
                 {3, 8, false}, {1, 31, true}, {4, 30, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(compactionDueOn(encodeDateTime(2004, c.month, c.day, 0, 0, 1)), c.due)
            << c.month << "/" << c.day;
    }
}

TEST_F(CompactionTest, TheStartUpRunCompactsOnOddDaysOnly) {
    // On the 8th nothing runs: no outcome and no cursor change.
    EXPECT_EQ(compactOnOddDay(encodeDateTime(2004, 3, 8, 9, 0, 0), *data, context), std::nullopt);
    EXPECT_TRUE(cursor.empty());
    // On the 7th a full compaction runs, with its single pause.
    EXPECT_EQ(compactOnOddDay(encodeDateTime(2004, 3, 7, 9, 0, 0), *data, context),
              CompactionOutcome::Compacted);
    EXPECT_EQ(pauses.size(), 1u);
}

}  // namespace
}  // namespace telmora
