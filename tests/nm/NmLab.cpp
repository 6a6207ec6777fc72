/*
 * Runs a NetworkManager daemon for the tests on a private D-Bus system bus, with a configuration
 * written into dir_ that manages only interface v0. start brings up the bus the first time,
 * exports its address for nmcli and the program, writes the configuration, starts the daemon
 * logging to daemon.log and waits until nmcli lists v0. nmcli runs the command-line client;
 * addProfile, isActive and waitActive build on it, and sendAcross pushes UDP traffic out over v0
 * toward the gateway. stop and clear end the daemon while keeping the bus; the destructor ends
 * both.
 */
#include "NmLab.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QThread>

#include "PrivateBus.h"
#include "SimRun.h"

namespace telmora::test {

namespace {

// DNS, host name and resolver are left alone: only the link is the test's.
constexpr char kConfig[] = R"([main]
plugins=keyfile
auth-polkit=false
no-auto-default=*
dns=none
rc-manager=unmanaged
hostname-mode=none
[keyfile]
path=%1
unmanaged-devices=except:interface-name:v0
[logging]
level=INFO
)";

}  // namespace

NmLab::NmLab() = default;

// The daemon is stopped before the bus it talks over is killed.
NmLab::~NmLab() {
    stop();
    bus_.kill();
    bus_.waitForFinished(5000);
}

// Only checks that the variable is set; its value is not read.
bool NmLab::insideNamespace() {
    return qEnvironmentVariableIsSet("TELMORA_NM_NAMESPACE");
}

QString NmLab::start() {
    // The bus is started once per lab: a start after stop reuses it and its address.
    if (busAddress_.isEmpty()) {
        busAddress_ = startPrivateBus(bus_);
        if (busAddress_.isEmpty()) return QStringLiteral("dbus-daemon did not start");
        // nmcli and the program find the daemon there.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", busAddress_.toUtf8());
    }
    // The configuration is rewritten on each start, with %1 filled by the profiles directory.
    const QString config = dir_.filePath(QStringLiteral("NetworkManager.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write ") + config;
    file.write(
        QString::fromLatin1(kConfig).arg(dir_.filePath(QStringLiteral("profiles"))).toUtf8());
    file.close();
    // Merged output is appended, so the log builds up across restarts and log() can show it.
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    daemon_.setStandardOutputFile(dir_.filePath(QStringLiteral("daemon.log")), QIODevice::Append);
    daemon_.start(QStringLiteral("NetworkManager"),
                  {QStringLiteral("--debug"), QStringLiteral("--config=") + config,
                   QStringLiteral("--config-dir=") + dir_.filePath(QStringLiteral("conf.d")),
                   QStringLiteral("--state-file=") + dir_.filePath(QStringLiteral("state")),
                   QStringLiteral("--pid-file=") + dir_.filePath(QStringLiteral("pid"))});
    if (!daemon_.waitForStarted(10000)) return QStringLiteral("NetworkManager did not start");
    // nmcli's terse output has one DEVICE:STATE line per device; v0 counts as taken only as
    // disconnected or connected, any other state keeps the wait going up to 60 s.
    const bool ready = SimRun::waitFor(
        [&] {
            QString out;
            nmcli({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("DEVICE,STATE"),
                   QStringLiteral("device")},
                  &out);
            return out.contains(QStringLiteral("v0:disconnected")) ||
                   out.contains(QStringLiteral("v0:connected"));
        },
        std::chrono::seconds(60));
    // The message carries the end of the daemon log.
    if (!ready) return QStringLiteral("NetworkManager did not take v0: ") + log();
    return {};
}

void NmLab::stop() {
    // A daemon that is not running is left alone; otherwise terminate, wait 15 s, then kill.
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(15000)) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

// Also flushes the addresses on v0, so the next start does not find addresses left from a run
// before.
void NmLab::clear() {
    stop();
    QProcess::execute(QStringLiteral("ip"), {QStringLiteral("address"), QStringLiteral("flush"),
                                             QStringLiteral("dev"), QStringLiteral("v0")});
}

// Returns the exit code, or -1 when nmcli runs past 60 s or does not exit normally; output holds
// stdout and stderr together.
int NmLab::nmcli(const QStringList& args, QString* output) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("nmcli"), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (output) *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString NmLab::addProfile(const QString& name, bool metered, const QString& interface) const {
    QString out;
    const int status = nmcli({QStringLiteral("connection"),
                              QStringLiteral("add"),
                              QStringLiteral("type"),
                              QStringLiteral("ethernet"),
                              QStringLiteral("ifname"),
                              interface,
                              QStringLiteral("con-name"),
                              name,
                              QStringLiteral("connection.autoconnect"),
                              QStringLiteral("no"),
                              QStringLiteral("connection.metered"),
                              metered ? QStringLiteral("yes") : QStringLiteral("no"),
                              QStringLiteral("ipv4.method"),
                              QStringLiteral("manual"),
                              QStringLiteral("ipv4.addresses"),
                              QStringLiteral("10.77.0.2/24"),
                              QStringLiteral("ipv4.gateway"),
                              QStringLiteral("10.77.0.1"),
                              QStringLiteral("ipv6.method"),
                              QStringLiteral("disabled")},
                             &out);
    if (status != 0) return {};
    // Reuses out, so the returned text is only the output of this show command, trimmed.
    nmcli({QStringLiteral("-g"), QStringLiteral("connection.uuid"), QStringLiteral("connection"),
           QStringLiteral("show"), name},
          &out);
    return out.trimmed();
}

bool NmLab::isActive(const QString& name) const {
    QString out;
    nmcli({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,STATE"),
           QStringLiteral("connection"), QStringLiteral("show"), QStringLiteral("--active")},
          &out);
    // Needs a whole line "name:activated", so a name that only begins the same does not match.
    return out.split(QLatin1Char('\n')).contains(name + QStringLiteral(":activated"));
}

// Polls isActive until it equals the wanted state, for up to the timeout.
bool NmLab::waitActive(const QString& name, bool active, std::chrono::seconds timeout) const {
    return SimRun::waitFor([&] { return isActive(name) == active; }, timeout);
}

bool NmLab::sendAcross(int bytes) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    sockaddr_in far{};
    far.sin_family = AF_INET;
    far.sin_port = htons(9);  // discard
    ::inet_pton(AF_INET, "10.77.0.1", &far.sin_addr);
    const QByteArray chunk(1000, 'x');
    bool sent = true;
    // done grows by 1000, so the pause comes every 50 datagrams: at 0, 50000, 100000 and so on.
    for (int done = 0; done < bytes && sent; done += chunk.size()) {
        sent = ::sendto(s, chunk.constData(), static_cast<size_t>(chunk.size()), 0,
                        reinterpret_cast<const sockaddr*>(&far), sizeof far) == chunk.size();
        // Nobody listens at the far end: the datagrams count as they leave v0 all the same.
        // A pause now and then keeps the link's queue from dropping them before they leave.
        if (done % 50000 == 0) QThread::msleep(1);
    }
    ::close(s);
    // False when the socket cannot be made or any datagram goes out short; sending stops at the
    // first such datagram.
    return sent;
}

// At most the last 4000 bytes of the daemon log, empty when it cannot be opened.
QString NmLab::log() const {
    QFile f(dir_.filePath(QStringLiteral("daemon.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll().right(4000));
}

}  // namespace telmora::test
