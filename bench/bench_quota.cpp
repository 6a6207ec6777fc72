// The data quota on twenty years of heavy use (500,000 calls, each with its traffic row): the
// billing month's traffic by a search of ETRAFFIC's key, and a whole check of the quota alone
// (the month's traffic, the open call's bytes, the decision) through the watcher's query object.
//
// The database is generated afresh in a temporary folder unless TELMORA_BENCH_DB names one to
// keep: an existing file there is reused as it is.

#include <benchmark/benchmark.h>

#include "HistoryDb.h"
#include "uDataModule.h"
#include "uLimitCheck.h"
#include "uQuota.h"

namespace telmora::bench {
namespace {

QString g_databasePath;

TDataModule1& module() {
    static TDataModule1 instance(g_databasePath);
    return instance;
}

// 18:00 on the 10th of the history's last month, the billing month starting on the 15th.
const DateTime kNow = encodeDateTime(2026, 12, 10, 18, 0, 0);
constexpr int kFirstDay = 15;

void BM_BillingMonthTraffic(benchmark::State& state) {
    const BillingMonth month = billingMonthOf(kNow, kFirstDay);
    QueryLease lease(module().ADOQueryNotify);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = billingMonthBytes(lease.query(), month);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024 * 1024);
}

void BM_QuotaCheck(benchmark::State& state) {
    LimitSnapshot base;
    base.limits.quota.mblimit = true;
    base.limits.quota.hmblimit = QuotaSettings::kMegabytesMax;
    base.limits.quota.giornoinizio = kFirstDay;
    base.openCallBytes = CallBytes{40 * 1024 * 1024, 4 * 1024 * 1024};
    QueryLease lease(module().ADOQueryNotify);
    int notices = 0;
    for (auto _ : state) {
        LimitSnapshot snapshot = base;
        runLimitChecks(lease.query(), kNow, snapshot, [&](LimitKind) { ++notices; });
        benchmark::DoNotOptimize(snapshot.quotaUse.used);
    }
    state.counters["notices"] = notices;
}

void medianOfRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(11)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_BillingMonthTraffic)->Apply(medianOfRuns);
BENCHMARK(BM_QuotaCheck)->Apply(medianOfRuns);

}  // namespace
}  // namespace telmora::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<QTemporaryDir> folder;
    telmora::bench::HistorySpec shape;
    shape.traffic = true;
    telmora::bench::g_databasePath = telmora::bench::benchDatabase(shape, folder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
