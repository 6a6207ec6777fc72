// A logoff while the database cannot be used: the program ends whatever it shows, and the next
// start with a usable database stores the session it could not.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>

#include "SimRun.h"
#include "uDateTime.h"

namespace telmora::test {
namespace {

const QString kAbnormal = QStringLiteral("arrestianomali");

// A database made by the engine's own shell: with a key of its own, or none at all.
void makeForeignDatabase(const QString& path, const QByteArray& key) {
    QFile::remove(path);
    QProcess shell;
    shell.start(QStringLiteral("sqlcipher"), {path});
    ASSERT_TRUE(shell.waitForStarted());
    if (!key.isEmpty()) shell.write("PRAGMA key = '" + key + "';\n");
    shell.write("CREATE TABLE PCTIME (PCSTART REAL, PCSTOP REAL, TPC REAL);\n.quit\n");
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished());
    ASSERT_EQ(shell.exitCode(), 0);
}

void cutTo(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));
}

TEST(Logoff, WithAnUnusableDatabaseTheProgramEndsAndTheNextStartStoresTheSession) {
    const struct {
        const char* what;
        std::function<void(const QString& db)> spoil;
    } cases[] = {
        {"another key", [](const QString& db) { makeForeignDatabase(db, "altra"); }},
        {"plain SQLite", [](const QString& db) { makeForeignDatabase(db, {}); }},
        {"cut", [](const QString& db) { cutTo(db, 1500); }},
        {"zero bytes", [](const QString& db) { cutTo(db, 0); }},
        {"missing", [](const QString& db) { QFile::remove(db); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SimRun run;
        const QString good = run.path(QStringLiteral("good.mdb"));
        ASSERT_TRUE(QFile::copy(run.dbPath(), good));
        c.spoil(run.dbPath());
        // An even day: no compaction at the start.
        run.start(QStringLiteral("2004-03-06 10:00:00"));
        ASSERT_TRUE(run.waitStarted());
        QThread::sleep(1);
        run.signal(SIGTERM);
        ASSERT_EQ(run.waitExit(), 0) << "still running after the logoff";
        const IniFile left(run.path(QStringLiteral("telmora.open")));
        EXPECT_NEAR(
            left.readString(QStringLiteral("aperte"), QStringLiteral("pcstart"), {}).toDouble(),
            encodeDateTime(2004, 3, 6, 10, 0, 0), 10.0 / 86400);
        EXPECT_FALSE(run.settings().readBool(kAbnormal, QStringLiteral("anomalo"), true));
        EXPECT_FALSE(run.readFile(QStringLiteral("telmora.log")).isEmpty());

        QFile::remove(run.dbPath());
        ASSERT_TRUE(QFile::copy(good, run.dbPath()));
        run.start(QStringLiteral("2004-03-06 11:00:00"));
        ASSERT_TRUE(SimRun::waitFor([&] { return run.pcRows().size() == 1; }))
            << "the next start stores the session";
        const Rows pc = run.pcRows();
        const DateTime start = pc[0][0].toDouble(), stop = pc[0][1].toDouble();
        EXPECT_NEAR(start, encodeDateTime(2004, 3, 6, 10, 0, 0), 10.0 / 86400);
        EXPECT_GT(stop, start);
        EXPECT_LT(stop, encodeDateTime(2004, 3, 6, 10, 1, 0)) << "up to the logoff";
        run.signal(SIGTERM);
        ASSERT_EQ(run.waitExit(), 0);
        EXPECT_EQ(run.pcRows().size(), 2u);
        EXPECT_FALSE(QFile::exists(run.path(QStringLiteral("telmora.open"))));
    }
}

// On an odd day the start-up compacts first; a database it cannot compact leaves its box open,
// and a logoff then ends the program before it recorded anything.
TEST(Logoff, DuringTheCompactionBoxTheProgramEndsAndTouchesNothing) {
    SimRun run;
    cutTo(run.dbPath(), 1500);
    run.useDriver();
    run.start(QStringLiteral("2004-03-05 10:00:00"));
    ASSERT_TRUE(SimRun::waitFor([&] { return !run.openBoxes().isEmpty(); }));
    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    EXPECT_FALSE(run.settings().valueExists(kAbnormal, QStringLiteral("anomalo")));
    EXPECT_FALSE(QFile::exists(run.path(QStringLiteral("telmora.open"))));
}

}  // namespace
}  // namespace telmora::test
