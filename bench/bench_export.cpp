// telmora-report --export on twenty years of calls (1,500,000 ETIME rows, each with its traffic
// row) run as the user runs it: a process whose output is read through a pipe and counted. Its
// wall time, its own CPU time and its peak resident size for the whole history, a year and a
// month: the size stays within the engine's page cache whatever the number of rows, since the
// rows are streamed, never gathered.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <vector>

#include "HistoryDb.h"
#include "uDatabaseFile.h"

namespace telmora {
namespace {

QString database;

struct ChildRun {
    long long bytes = 0;
    long peakKb = 0;
    double cpuSeconds = 0;  // the tool's own, user and system
    bool ok = false;
};

// Runs the tool with args, reading and dropping its output as it comes.
ChildRun runTool(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ChildRun run;
    static char buffer[1 << 16];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) run.bytes += n;
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.peakKb = usage.ru_maxrss;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_Export(benchmark::State& state, const char* format, std::vector<std::string> period) {
    std::vector<std::string> args{TELMORA_BIN_DIR "/telmora-report", "--db", database.toStdString(),
                                  "--export", format};
    args.insert(args.end(), period.begin(), period.end());
    ChildRun last;
    for (auto _ : state) {
        last = runTool(args);
        if (!last.ok) state.SkipWithError("telmora-report failed");
    }
    state.counters["MB_out"] = static_cast<double>(last.bytes) / 1e6;
    state.counters["peak_RSS_MB"] = static_cast<double>(last.peakKb) / 1024.0;
    state.counters["tool_CPU_s"] = last.cpuSeconds;
}
BENCHMARK_CAPTURE(BM_Export, csv_all, "csv", {"--all"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Export, json_all, "json", {"--all"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Export, csv_year, "csv", {"--year", "2026"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Export, csv_month, "csv", {"--month", "2026/06"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace telmora

int main(int argc, char** argv) {
    QTemporaryDir tmp;
    telmora::database = tmp.filePath(QStringLiteral("history.mdb"));
    telmora::bench::HistorySpec shape;
    shape.pcRows = 0;
    shape.etimeRows = 1'500'000;
    shape.urlRows = 0;
    shape.traffic = true;
    telmora::bench::createHistoryDatabase(telmora::database, shape);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
