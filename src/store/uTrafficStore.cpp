#include "uTrafficStore.h"

#include <sqlite3.h>

namespace telmora {
namespace {

// The start is the key: the table is stored in start order, so the rows of a period and the row
// of one call are found by a search of the key, never by a scan.
#define TRAFFIC_COLUMNS "(TSTART REAL PRIMARY KEY, RXBYTES INTEGER, TXBYTES INTEGER) WITHOUT ROWID"

constexpr const char* kCreateInFile = "CREATE TABLE IF NOT EXISTS main.ETRAFFIC " TRAFFIC_COLUMNS;
constexpr const char* kCreateStandIn = "CREATE TEMP TABLE IF NOT EXISTS ETRAFFIC " TRAFFIC_COLUMNS;

bool fileHasTable(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND "
                           "name = 'ETRAFFIC'",
                           -1, &s, nullptr) == SQLITE_OK) {
        found = sqlite3_step(s) == SQLITE_ROW;
    }
    sqlite3_finalize(s);
    return found;
}

}  // namespace

const char* const kCreateTrafficTable = "CREATE TABLE ETRAFFIC " TRAFFIC_COLUMNS;

// A start already there (two calls begun in the same millisecond) gets the bytes added.
const NamedStatement kTrafficInsert{
    "ETRAFFIC_INSERT",
    "INSERT OR REPLACE INTO main.ETRAFFIC (TSTART, RXBYTES, TXBYTES) VALUES (:tstart, "
    ":rx + COALESCE((SELECT RXBYTES FROM main.ETRAFFIC WHERE TSTART = :tstart), 0), "
    ":tx + COALESCE((SELECT TXBYTES FROM main.ETRAFFIC WHERE TSTART = :tstart), 0))"};
const NamedStatement kTrafficCalls{"ETRAFFIC_CALLS",
                                   "SELECT TSTART, RXBYTES, TXBYTES FROM ETRAFFIC "
                                   "WHERE TSTART >= :first AND TSTART <= :last ORDER BY TSTART"};
const NamedStatement kTrafficTotal{
    "ETRAFFIC_TOTAL",
    "SELECT COUNT(TSTART) AS RIGHE, SUM(RXBYTES) AS RX, SUM(TXBYTES) AS TX "
    "FROM ETRAFFIC WHERE TSTART >= :from AND TSTART < :to"};

bool ensureTrafficTable(sqlite3* db) {
    const bool inFile =
        fileHasTable(db) || sqlite3_exec(db, kCreateInFile, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (inFile) {
        sqlite3_exec(db, "DROP TABLE IF EXISTS temp.ETRAFFIC", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(db, kCreateStandIn, nullptr, nullptr, nullptr);
    }
    return inFile;
}

void setTrafficRow(Query& query, DateTime start, const CallBytes& bytes) {
    query.setStatement(kTrafficInsert);
    query.setDateTime(QStringLiteral("tstart"), start);
    query.setInteger(QStringLiteral("rx"), bytes.received);
    query.setInteger(QStringLiteral("tx"), bytes.sent);
}

std::vector<TrafficRow> trafficBetween(Query& query, DateTime first, DateTime last) {
    query.setStatement(kTrafficCalls);
    query.setDateTime(QStringLiteral("first"), first);
    query.setDateTime(QStringLiteral("last"), last);
    query.open();
    std::vector<TrafficRow> rows;
    rows.reserve(static_cast<size_t>(query.recordCount()));
    for (const Row& row : query.rows()) {
        rows.push_back(
            {row.dateTime(QStringLiteral("TSTART")),
             {row.integer(QStringLiteral("RXBYTES")), row.integer(QStringLiteral("TXBYTES"))}});
    }
    query.close();
    return rows;
}

std::optional<CallBytes> trafficTotal(Query& query, DateTime from, DateTime to) {
    query.setStatement(kTrafficTotal);
    query.setDateTime(QStringLiteral("from"), from);
    query.setDateTime(QStringLiteral("to"), to);
    query.open();
    std::optional<CallBytes> total;
    for (const Row& row : query.rows()) {
        if (row.integer(QStringLiteral("RIGHE")) == 0) break;
        total = CallBytes{row.integer(QStringLiteral("RX")), row.integer(QStringLiteral("TX"))};
    }
    query.close();
    return total;
}

}  // namespace telmora
