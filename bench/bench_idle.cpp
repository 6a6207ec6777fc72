// What the program costs while it waits: the simulated program, then the Linux one, each started
// in a folder of its own with an empty database. Once its start-up has settled, its CPU time,
// wake-ups and resident memory are read from /proc at the start and at the end of the measured
// span (a minute unless told otherwise).
//   bench_idle [SECONDS [BIN_DIR]]
// BIN_DIR names the bin folder of another build to measure (its sim/telmora, telmora and
// telmora-newdb), for a comparison with an earlier version.
// The program stays hidden only where the desktop has a notification area; on a machine without
// one (offscreen, the default without a display) its window shows, and the clock line runs each
// second. To measure it hidden, run it on a virtual display with trayer:
//   xvfb-run -a tests/mainwindow/with-tray.sh build-rel/bench/bench_idle
// The Linux program runs twice, each time in a network namespace of its own (unshare), so that
// this machine's own connection is not what it sees: offline, where only the loopback interface
// exists, and on a LAN, where a veth pair is up with an address and a default route through it,
// as a machine online through its LAN has. Where user namespaces are not allowed it runs once,
// on this machine's network, and says so.
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>

#include "ProgramFolder.h"
#include "uIniFile.h"

namespace {

QString binDir = QStringLiteral(TELMORA_BIN_DIR);

// The counters of one process, summed over its threads.
struct Sample {
    std::chrono::steady_clock::time_point at;
    double cpuNs = 0;           // time on a CPU, from each thread's schedstat
    double ticks = 0;           // utime + stime of /proc/<pid>/stat, in clock ticks
    double switches = 0;        // voluntary context switches: the times it went to sleep
    double residentKb = 0;      // VmRSS
    double peakResidentKb = 0;  // VmHWM
    double anonKb = 0;          // RssAnon: the part no file backs
    double proportionalKb = 0;  // Pss: pages shared with other processes count by their share
    int threads = 0;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double statusField(const QByteArray& status, const QByteArray& name) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(name + ':')) {
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble();
        }
    }
    return 0;
}

Sample sample(qint64 pid) {
    Sample s;
    s.at = std::chrono::steady_clock::now();
    const QString proc = QStringLiteral("/proc/%1").arg(pid);
    // The command name may hold spaces: the fields are counted from its closing parenthesis.
    const QByteArray stat = readAll(proc + QStringLiteral("/stat"));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 12) s.ticks = fields[11].toDouble() + fields[12].toDouble();
    const QByteArray status = readAll(proc + QStringLiteral("/status"));
    s.residentKb = statusField(status, "VmRSS");
    s.peakResidentKb = statusField(status, "VmHWM");
    s.anonKb = statusField(status, "RssAnon");
    s.proportionalKb = statusField(readAll(proc + QStringLiteral("/smaps_rollup")), "Pss");
    const QStringList tasks =
        QDir(proc + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    s.threads = static_cast<int>(tasks.size());
    for (const QString& task : tasks) {
        const QString dir = proc + QStringLiteral("/task/") + task;
        s.cpuNs += readAll(dir + QStringLiteral("/schedstat")).split(' ').first().toDouble();
        s.switches +=
            statusField(readAll(dir + QStringLiteral("/status")), "voluntary_ctxt_switches");
    }
    return s;
}

bool runsInOwnNetwork(const QStringList& command) {
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                            QStringLiteral("--net")} +
                    command);
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// Where the Linux program runs.
enum class Network { Machine, Offline, Lan };

// The shell steps, run as root of the new namespace, that make it a LAN: a veth pair up, an
// address on one end and the default route through it.
const char* const kMakeLan =
    "ip link add lan0 type veth peer name lan1 && ip addr add 192.168.77.2/24 dev lan0 && "
    "ip link set lan1 up && ip link set lan0 up && ip route add default via 192.168.77.1 && "
    "exec \"$0\"";

// One program's run; false when it could not be measured.
bool measure(const QString& label, const QString& program, Network network, int seconds) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QProcessEnvironment env = telmora::bench::programEnvironment(folder);
    const QString copy = folder + QStringLiteral("/telmora");
    if (!QFile::copy(binDir + QLatin1Char('/') + program, copy)) {
        std::fprintf(stderr, "%s: not built\n", qPrintable(program));
        return false;
    }
    QProcess newdb;
    newdb.start(binDir + QStringLiteral("/telmora-newdb"),
                {folder + QStringLiteral("/telmora.mdb")});
    if (!newdb.waitForFinished() || newdb.exitCode() != 0) {
        std::fprintf(stderr, "telmora-newdb failed\n");
        return false;
    }

    QProcess run;
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(folder);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // unshare and the shell replace themselves with the program: the process measured is the
    // program.
    const QStringList unshare = {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                 QStringLiteral("--net")};
    switch (network) {
        case Network::Offline:
            run.start(QStringLiteral("unshare"), unshare + QStringList{copy});
            break;
        case Network::Lan:
            run.start(QStringLiteral("unshare"),
                      unshare + QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                                            QString::fromLatin1(kMakeLan), copy});
            break;
        case Network::Machine:
            run.start(copy, {});
            break;
    }
    if (!run.waitForStarted()) return false;
    const telmora::IniFile settings(folder + QStringLiteral("/telmora.ini"));
    const bool started = telmora::bench::waitFor(
        [&] {
            return settings.valueExists(QStringLiteral("opzioni"), QStringLiteral("primoavvio"));
        },
        60);
    if (!started) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(label));
        return false;
    }
    QThread::sleep(10);  // the start-up's own work is over
    const qint64 pid = run.processId();
    const Sample a = sample(pid);
    QThread::sleep(static_cast<unsigned long>(seconds));
    const Sample b = sample(pid);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    run.waitForFinished(20000);

    const double span = std::chrono::duration<double>(b.at - a.at).count();
    const double cpuMsPerS = (b.cpuNs - a.cpuNs) / 1e6 / span;
    const double tickMsPerS = (b.ticks - a.ticks) * 1000.0 / double(sysconf(_SC_CLK_TCK)) / span;
    std::printf("%-28s %8.3f %8.3f %9.3f %9.2f %8.1f %8.1f %8.1f %8.1f %7d\n", qPrintable(label),
                cpuMsPerS, tickMsPerS, cpuMsPerS / 10.0, (b.switches - a.switches) / span,
                b.residentKb / 1024.0, b.proportionalKb / 1024.0, b.anonKb / 1024.0,
                b.peakResidentKb / 1024.0, b.threads);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_idle [SECONDS [BIN_DIR]]\n");
        return 2;
    }
    if (argc > 2) binDir = QString::fromLocal8Bit(argv[2]);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::printf("no display: offscreen, where the main window is shown at start\n");
    }
    const bool ownNetwork = runsInOwnNetwork({QStringLiteral("true")});
    const bool lan =
        ownNetwork && runsInOwnNetwork({QStringLiteral("sh"), QStringLiteral("-c"),
                                        QString::fromLatin1(kMakeLan), QStringLiteral("true")});
    std::printf("%d s after a 10 s settling; CPU from schedstat (stat: clock ticks)\n", seconds);
    std::printf("%-28s %8s %8s %9s %9s %8s %8s %8s %8s %7s\n", "program", "ms/s", "stat", "% core",
                "sleeps/s", "RSS MB", "PSS MB", "anon MB", "peak MB", "threads");
    bool ok = measure(QStringLiteral("simulated"), QStringLiteral("sim/telmora"), Network::Machine,
                      seconds);
    if (!ownNetwork) {
        ok = measure(QStringLiteral("Linux (this machine's network)"), QStringLiteral("telmora"),
                     Network::Machine, seconds) &&
             ok;
        return ok ? 0 : 1;
    }
    ok = measure(QStringLiteral("Linux, offline"), QStringLiteral("telmora"), Network::Offline,
                 seconds) &&
         ok;
    if (lan) {
        ok = measure(QStringLiteral("Linux, on a LAN"), QStringLiteral("telmora"), Network::Lan,
                     seconds) &&
             ok;
    } else {
        std::printf("Linux, on a LAN: not measured (no ip command, or no veth in a namespace)\n");
    }
    return ok ? 0 : 1;
}
