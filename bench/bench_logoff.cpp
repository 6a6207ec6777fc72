// How long a logoff takes to end the program while every core is kept busy: the simulated
// program is started in a folder of its own, then as many busy loops as there are cores run at
// normal priority (the program runs at nice 19), and the time from SIGTERM to the program's end
// is measured. Once with a usable database, once with a database that cannot be opened (a
// zero-byte file with the key: every statement fails), where the program still ends and keeps
// the session for the next start.
//   bench_logoff [RUNS [BIN_DIR]]
// (not a Google benchmark: it starts the built program and watches it.)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "ProgramFolder.h"
#include "uIniFile.h"

namespace {

QString binDir = QStringLiteral(TELMORA_BIN_DIR);

// Busy loops at normal priority, one per core, until stopped.
class Load {
public:
    explicit Load(int loops) {
        for (int i = 0; i < loops; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                volatile unsigned long n = 0;
                for (;;) n = n + 1;
            }
            if (child > 0) children_.push_back(child);
        }
    }
    ~Load() {
        for (const pid_t child : children_) ::kill(child, SIGKILL);
        for (const pid_t child : children_) ::waitpid(child, nullptr, 0);
    }

private:
    std::vector<pid_t> children_;
};

// Milliseconds from SIGTERM to the end of one run; negative when it could not be measured.
double oneLogoff(bool usableDatabase, int loops) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QProcessEnvironment env = telmora::bench::programEnvironment(folder);
    const QString copy = folder + QStringLiteral("/telmora");
    if (!QFile::copy(binDir + QStringLiteral("/sim/telmora"), copy)) {
        std::fprintf(stderr, "sim/telmora: not built\n");
        return -1;
    }
    const QString database = folder + QStringLiteral("/telmora.mdb");
    if (usableDatabase) {
        QProcess newdb;
        newdb.start(binDir + QStringLiteral("/telmora-newdb"), {database});
        if (!newdb.waitForFinished() || newdb.exitCode() != 0) return -1;
    } else {
        QFile empty(database);
        if (!empty.open(QIODevice::WriteOnly)) return -1;
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // On an odd day the start-up compacts first, and with an unusable database shows a box.
    env.insert(QStringLiteral("LD_PRELOAD"),
               QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"));
    env.insert(QStringLiteral("FAKETIME"), QStringLiteral("@2004-03-06 10:00:00"));
    env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    env.insert(QStringLiteral("FAKETIME_DONT_RESET"), QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(copy, {});
    if (!run.waitForStarted()) return -1;
    const telmora::IniFile settings(folder + QStringLiteral("/telmora.ini"));
    if (!telmora::bench::waitFor(
            [&] {
                return settings.valueExists(QStringLiteral("opzioni"),
                                            QStringLiteral("primoavvio"));
            },
            60)) {
        std::fprintf(stderr, "the program did not start\n");
        return -1;
    }
    QThread::sleep(2);  // the start-up's own work is over
    double ms = -1;
    {
        Load load(loops);
        QThread::sleep(2);  // the load has settled on every core
        const auto sent = std::chrono::steady_clock::now();
        ::kill(static_cast<pid_t>(run.processId()), SIGTERM);
        if (run.waitForFinished(60000)) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                     .count();
        }
    }
    if (ms < 0) {
        std::fprintf(stderr, "the program did not end within a minute\n");
        run.kill();
        run.waitForFinished();
        return -1;
    }
    if (!usableDatabase && !QFile::exists(folder + QStringLiteral("/telmora.open"))) {
        std::fprintf(stderr, "the session was not kept in telmora.open\n");
        return -1;
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    if (argc > 2) binDir = QString::fromLocal8Bit(argv[2]);
    const int loops = QThread::idealThreadCount();
    std::printf("logoff (SIGTERM to the end) with %d busy loops on %d cores, %d runs each\n", loops,
                QThread::idealThreadCount(), runs);
    int failures = 0;
    for (const bool usable : {true, false}) {
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            const double m = oneLogoff(usable, loops);
            if (m < 0) {
                ++failures;
                continue;
            }
            ms.push_back(m);
        }
        if (ms.empty()) continue;
        std::sort(ms.begin(), ms.end());
        std::printf("%-22s min %7.0f ms   median %7.0f ms   max %7.0f ms\n",
                    usable ? "usable database" : "unusable database", ms.front(), ms[ms.size() / 2],
                    ms.back());
    }
    return failures == 0 ? 0 : 1;
}
