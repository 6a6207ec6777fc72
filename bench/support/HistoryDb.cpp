/*
 * Generates a benchmark database through SQLite. createHistoryDatabase removes any old file, has
 * TDataModule1 create the empty database, unlocks it with the module's key and then, in one
 * transaction, fills PCTIME and ETIME with evenly spaced sessions, optionally copies ETIME into
 * ETRAFFIC, and adds URL rows. fill places rows in equal slots, using a fixed-seed generator so
 * the session durations are the same on every generation. benchDatabase picks the path and
 * generates only when the file is missing, so a file kept through the environment is reused across
 * runs.
 */
#include "HistoryDb.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

#include "uDataModule.h"
#include "uDateTime.h"

namespace telmora::bench {
namespace {

// DONE and ROW count as success here, so the results of sqlite3_step pass through the same check
// as prepare and exec; anything else throws with the connection's last message.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

// Inserts rows start..stop spread over [first, last), each lasting up to 90% of its slot.
void fill(sqlite3* db, const char* sql, long rows, DateTime first, DateTime last, bool withName) {
    // A zero or negative count inserts nothing, and returning here also keeps the slot division
    // below from dividing by zero.
    if (rows <= 0) return;
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
    // Each call restarts the generator at seed 42, so PCTIME and ETIME draw the same sequence of
    // shares.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> share(0.05, 0.9);
    // The slot is in days. For example, 20 years (7305 days) over 1,000,000 rows gives 0.0073
    // days, about 631 seconds per row.
    const double slot = (last - first) / static_cast<double>(rows);
    for (long i = 0; i < rows; ++i) {
        const DateTime start = first + slot * static_cast<double>(i);
        // The stop falls between 5% and 90% into the slot, so it always comes before the next
        // row's start and sessions never overlap.
        const DateTime stop = start + slot * share(rng);
        // Stored durations are whole seconds, as durationText writes them.
        const double seconds = std::floor((stop - start) * 86400.0);
        sqlite3_bind_double(s, 1, start);
        sqlite3_bind_double(s, 2, stop);
        // For example, a 631-second slot with a share of 0.5 gives 315.5 seconds, floored to 315
        // and stored as 315/86400 of a day.
        sqlite3_bind_double(s, 3, seconds / 86400.0);
        if (withName) sqlite3_bind_text(s, 4, "Provider", -1, SQLITE_STATIC);
        check(sqlite3_step(s), db);
        // Reset lets the same prepared statement run again; the next pass overwrites the bindings.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

}  // namespace

void createHistoryDatabase(const QString& path, const HistorySpec& shape) {
    QFile::remove(path);
    TDataModule1::createDatabase(path);
    sqlite3* db = nullptr;
    check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    const std::string key = std::string("PRAGMA key = '") + TDataModule1::kPassword + "';";
    // The key has to be applied before any statement that reads the file.
    check(sqlite3_exec(db, key.c_str(), nullptr, nullptr, nullptr), db);
    // Turning off syncing and using one open transaction speeds up the bulk inserts; the COMMIT at
    // the end closes the transaction.
    check(sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN;", nullptr, nullptr, nullptr), db);
    // For example, lastYear 2026 and 20 years give the range from 1 January 2007 up to, but not
    // including, 1 January 2027.
    const DateTime first = encodeDate(shape.lastYear - shape.years + 1, 1, 1);
    const DateTime last = encodeDate(shape.lastYear + 1, 1, 1);
    fill(db, "INSERT INTO PCTIME (PCSTART, PCSTOP, TPC) VALUES (?, ?, ?)", shape.pcRows, first,
         last, false);
    fill(db, "INSERT INTO ETIME (TSTART, TSTOP, TCONNECTION, CONN_NAME) VALUES (?, ?, ?, ?)",
         shape.etimeRows, first, last, true);
    // This copies from ETIME, so it has to run after ETIME is filled; it gives one row per ETIME
    // row, with random values below 50,000,000 and 5,000,000.
    if (shape.traffic) {
        check(sqlite3_exec(db,
                           "INSERT INTO ETRAFFIC SELECT TSTART, abs(random() % 50000000), "
                           "abs(random() % 5000000) FROM ETIME ORDER BY TSTART",
                           nullptr, nullptr, nullptr),
              db);
    }
    // The page history keeps only the newest captures: the last days of the range.
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO URL (DATA, URL) VALUES (?, ?)", -1, &s, nullptr), db);
    for (long i = 0; i < shape.urlRows; ++i) {
        // The rows are spread evenly over the 30 days before the end of the range; with 5000 rows,
        // row i lands at last − 30 + 0.006·i.
        sqlite3_bind_double(s, 1, last - 30.0 + 30.0 * static_cast<double>(i) / shape.urlRows);
        sqlite3_bind_text(s, 2, "\"http://example.org/\",\"Esempio\"", -1, SQLITE_STATIC);
        check(sqlite3_step(s), db);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    sqlite3_close_v2(db);
}

// folder is set only when the variable is unset or empty, and the returned path stays valid only
// while the caller keeps folder alive.
QString benchDatabase(const HistorySpec& shape, std::unique_ptr<QTemporaryDir>& folder) {
    QString path;
    const char* kept = std::getenv("TELMORA_BENCH_DB");
    if (kept && *kept) {
        path = QString::fromLocal8Bit(kept);
    } else {
        folder = std::make_unique<QTemporaryDir>();
        path = folder->filePath(QStringLiteral("telmora.mdb"));
    }
    // An existing file is used as it is, even if it was built with a different shape.
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "Generating %s ...\n", qPrintable(path));
        createHistoryDatabase(path, shape);
    }
    return path;
}

}  // namespace telmora::bench
