#pragma once
// The traffic of the calls: table ETRAFFIC beside ETIME, one row for each ETIME row written since
// the table exists, keyed by that row's start (TSTART), holding the bytes received (RXBYTES) and
// sent (TXBYTES) during that part of the call. Calls recorded before have no row.

#include <cstdint>
#include <optional>
#include <vector>

#include "uDataModule.h"

struct sqlite3;

namespace telmora {

struct CallBytes {
    std::int64_t received = 0;
    std::int64_t sent = 0;
    bool operator==(const CallBytes&) const = default;
};

struct TrafficRow {
    DateTime start = 0;
    CallBytes bytes;
    bool operator==(const TrafficRow&) const = default;
};

// The table as a new database gets it (one statement).
extern const char* const kCreateTrafficTable;
// The statements on it: the row of a call part (:tstart, :rx, :tx), the rows of a span of
// calls (:first, :last, both included) and the total of a period (:from included, :to not).
extern const NamedStatement kTrafficInsert;
extern const NamedStatement kTrafficCalls;
extern const NamedStatement kTrafficTotal;

// Makes sure every reader finds ETRAFFIC on the data module's connection: an older file gets the
// table. A file that cannot take it now (read-only file or medium, full disk, locked) gets an
// empty stand-in in the connection's own temporary schema instead, so that the reports show no
// traffic rather than fail. True when the file itself has the table; the stand-in goes as soon
// as it has. Throws nothing.
bool ensureTrafficTable(sqlite3* db);

// Sets query up to write the traffic row of the ETIME row that starts at start. A row already
// there for that start (two calls begun in the same millisecond) gets these bytes added.
void setTrafficRow(Query& query, DateTime start, const CallBytes& bytes);

// The traffic rows that start in [first, last], in start order.
std::vector<TrafficRow> trafficBetween(Query& query, DateTime first, DateTime last);

// The bytes of the rows that start in [from, to); nothing when there is none.
std::optional<CallBytes> trafficTotal(Query& query, DateTime from, DateTime to);

}  // namespace telmora
