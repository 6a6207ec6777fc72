// Period totals on twenty years of heavy use: the day, month and year reports and the two
// lists through the data module (index searches), beside the same work done as scans of the
// whole table (the same filter with the column hidden from the index by "+ 0", or a function
// of it for the lists). Every call has its traffic row: the call details' list with its bytes
// and the traffic of a period are measured too, the latter beside its scan.
//
// The database is generated afresh in a temporary folder unless TELMORA_BENCH_DB names one to
// keep: an existing file there is reused as it is.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "HistoryDb.h"
#include "uCallList.h"
#include "uDataModule.h"
#include "uPeriodSums.h"
#include "uPeriodTotals.h"
#include "uSqlFunctions.h"
#include "uTrafficReport.h"

namespace telmora::bench {
namespace {

// Set by main before any benchmark runs; module() and raw() read it on their first call, so
// neither may be called earlier.
QString g_databasePath;

// One period of each kind inside the generated history; the day has captured pages too.
struct Period {
    // Picks the filter in scanFilter and, in BM_CallList, the call-list tag.
    PeriodKind kind;
    const char* value;
    // Must match the parameter that scanFilter writes for this kind (Day uses :data, Month :mese,
    // Year :anno), because the scans bind by this name.
    const char* param;
};
// The benchmarks' period argument indexes this array, so periodArgs and reportArgs may only pass
// 0, 1 or 2.
const Period kPeriods[] = {
    {PeriodKind::Day, "15/12/2026", ":data"},
    {PeriodKind::Month, "2016/06", ":mese"},
    {PeriodKind::Year, "2016", ":anno"},
};

// Built on first use, after main has set the path, and then shared by every indexed benchmark, so
// later benchmarks reuse whatever the data module holds open.
TDataModule1& module() {
    static TDataModule1 instance(g_databasePath);
    return instance;
}

void BM_Report(benchmark::State& state) {
    // range(0) comes from reportArgs (0 or 1), range(1) from the period index.
    const auto activity = static_cast<Activity>(state.range(0));
    const Period& period = kPeriods[state.range(1)];
    PeriodTotals totals(module());
    const QString value = QString::fromLatin1(period.value);
    for (auto _ : state) benchmark::DoNotOptimize(totals.compute(activity, period.kind, value));
}

// The call details' list of the period, each call with its bytes.
void BM_CallList(benchmark::State& state) {
    const Period& period = kPeriods[state.range(0)];
    const QString value = QString::fromLatin1(period.value);
    // Any kind other than Day or Month falls through to the year tag.
    const CallsTag tag = period.kind == PeriodKind::Day     ? CallsTag::Day
                         : period.kind == PeriodKind::Month ? CallsTag::Month
                                                            : CallsTag::Year;
    for (auto _ : state) benchmark::DoNotOptimize(loadCalls(module(), tag, value));
}

void BM_Traffic(benchmark::State& state) {
    const Period& period = kPeriods[state.range(0)];
    const QString value = QString::fromLatin1(period.value);
    for (auto _ : state) benchmark::DoNotOptimize(periodTraffic(module(), period.kind, value));
}

void BM_List(benchmark::State& state) {
    const auto activity = static_cast<Activity>(state.range(0));
    // listArgs passes 0 for the month list and 1 for the year list.
    const bool months = state.range(1) == 0;
    PeriodTotals totals(module());
    for (auto _ : state) {
        benchmark::DoNotOptimize(months ? totals.monthList(activity) : totals.yearList(activity));
    }
}

// ---- the same work as scans, on a keyed connection of its own ----

class RawConnection {
public:
    RawConnection() {
        // Opened read-only, so the scans can never write to the file the indexed benchmarks read
        // through the data module.
        if (sqlite3_open_v2(g_databasePath.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open the database");
        }
        const std::string key = std::string("PRAGMA key = '") + TDataModule1::kPassword + "';";
        sqlite3_exec(db_, key.c_str(), nullptr, nullptr, nullptr);
        // The scan SQL calls tm_day, tm_month_first, tm_year_first, tm_month_key and the like,
        // which must be registered on this connection before anything is prepared.
        registerSqlFunctions(db_);
    }
    ~RawConnection() { sqlite3_close_v2(db_); }
    // The object owns the handle and closes it in its destructor, so a copy would close it twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Returns a statement that the caller owns; every caller here wraps it in Finalize. A syntax
    // error or an unknown function throws with SQLite's message.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        return s;
    }

private:
    sqlite3* db_ = nullptr;
};

// Opened on the first scan benchmark only; if the open fails, the exception leaves that benchmark.
RawConnection& raw() {
    static RawConnection instance;
    return instance;
}

struct Finalize {
    sqlite3_stmt* s;
    ~Finalize() { sqlite3_finalize(s); }
};

// For example scanFilter(Day, "TSTART") gives "TSTART + 0 >= tm_day(:data) AND TSTART + 0 <
// tm_day(:data) + 1", a half-open range over the day.
std::string scanFilter(PeriodKind kind, const std::string& col) {
    const std::string c = col + " + 0";
    switch (kind) {
        case PeriodKind::Day:
            return c + " >= tm_day(:data) AND " + c + " < tm_day(:data) + 1";
        case PeriodKind::Month:
            return c + " >= tm_month_first(:mese) AND " + c + " < tm_month_next(:mese)";
        case PeriodKind::Year:
            // Year returns the filter below the switch, which every kind other than Day and Month
            // also reaches.
            break;
    }
    return c + " >= tm_year_first(:anno) AND " + c + " < tm_year_next(:anno)";
}

void BM_ReportScan(benchmark::State& state) {
    const bool internet = static_cast<Activity>(state.range(0)) == Activity::Internet;
    const Period& period = kPeriods[state.range(1)];
    const std::string rows =
        internet ? "SELECT TSTART, TSTOP, TCONNECTION, CONN_NAME FROM ETIME WHERE " +
                       scanFilter(period.kind, "TSTART")
                 : "SELECT PCSTART, PCSTOP, TPC, NULL FROM PCTIME WHERE " +
                       scanFilter(period.kind, "PCSTART");
    // Both statements are prepared once outside the timed loop, so only stepping and binding are
    // measured.
    Finalize query{raw().prepare(rows)};
    Finalize pages{
        raw().prepare("SELECT COUNT(DATA) FROM URL WHERE " + scanFilter(PeriodKind::Day, "DATA"))};
    const bool countPages = internet && period.kind == PeriodKind::Day;
    for (auto _ : state) {
        PeriodSums sums;
        // A statement has to be reset before it can run again; bindings survive the reset and are
        // set again here anyway.
        sqlite3_reset(query.s);
        sqlite3_bind_text(query.s, sqlite3_bind_parameter_index(query.s, period.param),
                          period.value, -1, SQLITE_STATIC);
        while (sqlite3_step(query.s) == SQLITE_ROW) {
            // A PCTIME row selects NULL as its fourth column, so name is null and an empty name is
            // passed.
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query.s, 3));
            sums.add(sqlite3_column_double(query.s, 0), sqlite3_column_double(query.s, 1),
                     sqlite3_column_double(query.s, 2), name ? QString::fromUtf8(name) : QString());
        }
        int pageCount = 0;
        if (countPages) {
            sqlite3_reset(pages.s);
            // Position 1 is right because both uses of :data in the day filter share one parameter
            // index.
            sqlite3_bind_text(pages.s, 1, period.value, -1, SQLITE_STATIC);
            if (sqlite3_step(pages.s) == SQLITE_ROW) pageCount = sqlite3_column_int(pages.s, 0);
        }
        benchmark::DoNotOptimize(sums);
        benchmark::DoNotOptimize(pageCount);
    }
}

void BM_TrafficScan(benchmark::State& state) {
    const Period& period = kPeriods[state.range(0)];
    Finalize query{
        raw().prepare("SELECT COUNT(TSTART), SUM(RXBYTES), SUM(TXBYTES) FROM ETRAFFIC "
                      "WHERE " +
                      scanFilter(period.kind, "TSTART"))};
    for (auto _ : state) {
        sqlite3_reset(query.s);
        sqlite3_bind_text(query.s, sqlite3_bind_parameter_index(query.s, period.param),
                          period.value, -1, SQLITE_STATIC);
        if (sqlite3_step(query.s) == SQLITE_ROW) {
            // The step computes all three aggregates; only the received-bytes sum is kept so that
            // the result has a use.
            benchmark::DoNotOptimize(sqlite3_column_int64(query.s, 1));
        }
    }
}

void BM_ListScan(benchmark::State& state) {
    const bool internet = static_cast<Activity>(state.range(0)) == Activity::Internet;
    const bool months = state.range(1) == 0;
    const std::string col = internet ? "TSTART" : "PCSTART";
    const std::string table = internet ? "ETIME" : "PCTIME";
    // DISTINCT over a function of the column rules out the index, as the indexed list does not;
    // ORDER BY 1 DESC puts the newest month or year first.
    const std::string sql = "SELECT DISTINCT " +
                            (months ? "tm_month_key(" + col + ")" : "tm_year_of(" + col + ")") +
                            " FROM " + table + " ORDER BY 1 DESC";
    Finalize query{raw().prepare(sql)};
    for (auto _ : state) {
        QStringList items;
        sqlite3_reset(query.s);
        while (sqlite3_step(query.s) == SQLITE_ROW) {
            items << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(query.s, 0)));
        }
        benchmark::DoNotOptimize(items);
    }
}

// Six cases: both activities times the three periods.
void reportArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"pc", "period"});
    for (int activity : {0, 1}) {
        for (int period : {0, 1, 2}) b->Args({activity, period});
    }
}

void periodArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"period"});
    for (int period : {0, 1, 2}) b->Args({period});
}

// Four cases: both activities, each with the month list (0) and the year list (1).
void listArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"pc", "years"});
    for (int activity : {0, 1}) {
        for (int list : {0, 1}) b->Args({activity, list});
    }
}

// The indexed work takes milliseconds: many calls per repetition. Scans take much longer.
BENCHMARK(BM_Report)
    ->Apply(reportArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
// Twenty calls in each of eleven repetitions, reported only as mean, median and spread.
BENCHMARK(BM_List)
    ->Apply(listArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CallList)
    ->Apply(periodArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Traffic)
    ->Apply(periodArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
// The scans run once in each of five repetitions.
BENCHMARK(BM_TrafficScan)
    ->Apply(periodArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportScan)
    ->Apply(reportArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ListScan)
    ->Apply(listArgs)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace telmora::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows; anything left over ends the run with
    // status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<QTemporaryDir> folder;
    const char* kept = std::getenv("TELMORA_BENCH_DB");
    // An empty TELMORA_BENCH_DB counts as unset.
    if (kept && *kept) {
        telmora::bench::g_databasePath = QString::fromLocal8Bit(kept);
    } else {
        // The folder lives until main returns, so a generated database is removed once the
        // benchmarks end.
        folder = std::make_unique<QTemporaryDir>();
        telmora::bench::g_databasePath = folder->filePath(QStringLiteral("telmora.mdb"));
    }
    // An existing file, whether kept or left from an earlier run, is used as it is, whatever its
    // shape.
    if (!QFileInfo::exists(telmora::bench::g_databasePath)) {
        std::fprintf(stderr, "Generating %s ...\n", qPrintable(telmora::bench::g_databasePath));
        telmora::bench::HistorySpec shape;
        shape.traffic = true;
        telmora::bench::createHistoryDatabase(telmora::bench::g_databasePath, shape);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
