// The traffic table: written together with its call or not at all, added to an older database
// on its first open, absent without failing from an older database that cannot be written, and
// read by searches of its key.

#include "uTrafficStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "StoreRows.h"
#include "StoreTestSupport.h"
#include "uError.h"

namespace telmora {
namespace {

using test::RawDb;

// Every time in these tests falls in March 2004, on day d at h:mi:00, so the month filter
// "2004/03" used below takes in all of them.
DateTime at(int d, int h, int mi = 0) {
    return encodeDateTime(2004, 3, d, h, mi, 0);
}

// Reads through its own raw connection, so the count shows what really reached the file: it is two
// rows after makeOlder, and one more for each call added since.
QString etimeCount(const QString& path) {
    return RawDb(path).column(QStringLiteral("SELECT count(*) FROM ETIME")).value(0);
}

class TrafficStoreTest : public ::testing::Test {
protected:
    // Each test gets a new database file in its own temporary folder, so no rows carry over from
    // one test to the next.
    void SetUp() override {
        path = dir.filePath(QStringLiteral("telmora.mdb"));
        TDataModule1::createDatabase(path);
    }
    // A database as telmora-newdb made it before the traffic table existed, with two calls.
    void makeOlder() {
        {
            // The braces end the module's life before the raw connection drops the table, so the
            // next TDataModule1 meets the file as an older database.
            TDataModule1 db(path);
            test::addCall(db, at(5, 10), at(5, 11), QStringLiteral("Casa"));
            test::addCall(db, at(6, 10), at(6, 11), QStringLiteral("Casa"));
        }
        // The two calls stay in ETIME; only the traffic table goes.
        RawDb(path).exec(QStringLiteral("DROP TABLE ETRAFFIC"));
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(TrafficStoreTest, ACallAndItsTrafficAreWrittenTogetherOrNotAtAll) {
    TDataModule1 db(path);
    // A zero-byte call still gets its own traffic row, and trafficBetween returns it next to the
    // first one.
    test::addCall(db, at(5, 10), at(5, 11), QStringLiteral("Casa"), {1'500'000, 20'000});
    test::addCall(db, at(5, 12), at(5, 13), QStringLiteral("Casa"), {0, 0});
    Query q(db, QStringLiteral("lettura"));
    EXPECT_EQ(trafficBetween(q, at(5, 0), at(6, 0)),
              (std::vector<TrafficRow>{{at(5, 10), {1'500'000, 20'000}}, {at(5, 12), {0, 0}}}));
    // A range whose start equals its end still matches the row at exactly that time.
    EXPECT_EQ(trafficBetween(q, at(5, 10), at(5, 10)).size(), 1u) << "both ends included";
    EXPECT_EQ(trafficTotal(q, at(5, 0), at(6, 0)), (CallBytes{1'500'000, 20'000}));
    // trafficTotal leaves out its end: from 10:01 to 12:00 the row at 10:00 comes before the start
    // and the row at 12:00 sits on the excluded end. A range with no rows gives nullopt, not {0,
    // 0}.
    EXPECT_EQ(trafficTotal(q, at(5, 10, 1), at(5, 12)), std::nullopt) << "end excluded";
    EXPECT_EQ(trafficTotal(q, at(6, 0), at(7, 0)), std::nullopt);

    // The traffic row fails after the call's row went in: the call's row goes too.
    Query& call = test::callRow(db, at(5, 14), at(5, 15), QStringLiteral("Casa"));
    Query traffic(db, QStringLiteral("traffico"));
    setTrafficRow(traffic, at(5, 14), {1, 1});
    // The extra parameter is what makes the traffic query throw after the call's query has already
    // run.
    traffic.setInteger(QStringLiteral("inesistente"), 1);
    EXPECT_THROW(db.executeTogether({&call, &traffic}), Error);
    // Still only the two earlier calls: the call written first in the failed batch was undone.
    EXPECT_EQ(etimeCount(path), QStringLiteral("2"));
    EXPECT_EQ(trafficBetween(q, at(5, 14), at(5, 14)).size(), 0u);

    // A second call begun in the same millisecond adds its bytes: nothing is lost.
    test::addCall(db, at(5, 10), at(5, 10, 30), QStringLiteral("Casa"), {500'000, 5});
    EXPECT_EQ(trafficTotal(q, at(5, 10), at(5, 11)), (CallBytes{2'000'000, 20'005}));
}

TEST_F(TrafficStoreTest, AnOlderDatabaseGetsTheTableOnItsFirstOpen) {
    // Keeps the definition a new database gets, so the table recreated on open can be compared
    // with it word for word.
    const QString fresh = RawDb(path).column(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ETRAFFIC'"))[0];
    makeOlder();
    TDataModule1 db(path);
    test::addCall(db, at(7, 10), at(7, 11), QStringLiteral("Casa"), {10, 20});
    // Exactly one ETRAFFIC entry, and its definition is the same as in a new database.
    EXPECT_EQ(
        RawDb(path).column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ETRAFFIC'")),
        QStringList{fresh});
    Query q(db, QStringLiteral("lettura"));
    EXPECT_EQ(trafficBetween(q, at(5, 0), at(8, 0)),
              (std::vector<TrafficRow>{{at(7, 10), {10, 20}}}));
    // The two calls from makeOlder plus the one just added.
    EXPECT_EQ(etimeCount(path), QStringLiteral("3"));
}

// A backup on a read-only medium: the calls are read, the traffic is simply not there, and the
// file is left exactly as it was.
TEST_F(TrafficStoreTest, AnOlderDatabaseThatCannotBeWrittenShowsNoTraffic) {
    // The owner keeps full access; other users may only pass through the folder to reach copia.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ExeOther);
    const QString folder = dir.filePath(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString copy = folder + QStringLiteral("/telmora.mdb");
    makeOlder();
    ASSERT_TRUE(QFile::copy(path, copy));
    // A process running as root ignores these mode bits, which is why the open below runs in
    // runWithoutRoot.
    ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0444), 0);
    test::handToUnprivilegedUser(folder);
    test::handToUnprivilegedUser(copy);
    // Kept so the test can prove afterwards that opening and the failed write changed no byte of
    // the copy.
    const QByteArray before = test::fileBytes(copy);

    const std::string out = test::runWithoutRoot([&] {
        TDataModule1 db(copy);
        Query& q = db.adoquery;
        // The month query finds the two calls makeOlder wrote, even though the traffic table is
        // missing.
        q.setStatement(Stmt::S15);
        q.setText(QStringLiteral("mese"), QStringLiteral("2004/03"));
        q.open();
        std::string seen = "calls " + std::to_string(q.recordCount());
        // With no ETRAFFIC table, both readers answer empty and nullopt instead of throwing.
        seen += "; traffic rows " + std::to_string(trafficBetween(q, at(1, 0), at(31, 0)).size());
        seen += trafficTotal(q, at(1, 0), at(31, 0)) ? "; a total" : "; no total";
        // Writing has to fail with an Error; its message is added to the outcome, which is then
        // compared whole.
        try {
            test::addCall(db, at(7, 10), at(7, 11), QStringLiteral("Casa"), {10, 20});
        } catch (const Error& e) {
            seen += "; " + e.message().toStdString();
        }
        return seen;
    });
    EXPECT_EQ(QString::fromStdString(out),
              QStringLiteral("calls 2; traffic rows 0; no total; Il database %1 è in sola "
                             "lettura: impossibile registrare i dati.")
                  .arg(copy));
    EXPECT_EQ(test::fileBytes(copy), before);
}

TEST_F(TrafficStoreTest, EveryStatementSearchesTheKey) {
    RawDb raw(path);
    // Each statement is planned against a new database that holds the full schema.
    for (const NamedStatement* stmt : {&kTrafficInsert, &kTrafficCalls, &kTrafficTotal}) {
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw.handle(),
                                     (QByteArray("EXPLAIN QUERY PLAN ") + stmt->sql).constData(),
                                     -1, &s, nullptr),
                  SQLITE_OK)
            << stmt->name << ": " << sqlite3_errmsg(raw.handle());
        QStringList details;
        while (sqlite3_step(s) == SQLITE_ROW) {
            // In EXPLAIN QUERY PLAN output, column 3 is the detail text of each step.
            details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        }
        sqlite3_finalize(s);
        const QString plan = details.join(QStringLiteral(" | "));
        // SCAN means a full pass over a table, and TEMP B-TREE means a sort or grouping in a
        // temporary structure; neither is allowed.
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN")))
            << stmt->name << ": " << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("TEMP B-TREE"))) << stmt->name;
        // The insert reads nothing, so it only has to avoid both of those; the two readers must
        // also search the primary key.
        if (stmt != &kTrafficInsert) {
            EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH TABLE ETRAFFIC USING PRIMARY KEY")))
                << stmt->name << ": " << plan.toStdString();
        }
    }
}

}  // namespace
}  // namespace telmora
