#include "PppLab.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <functional>

namespace telmora::test::ppp {
namespace {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(100);
    }
    return true;
}

QList<pid_t> pidsOf(const QString& program, const QStringList& args) {
    QString output;
    run(program, args, &output);
    QList<pid_t> pids;
    for (const QString& word :
         output.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int pid = word.toInt(&ok);
        if (ok && pid > 0) pids << pid;
    }
    return pids;
}

bool writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

quint64 sentBytes(const QString& ifname) {
    QFile f(QStringLiteral("/sys/class/net/%1/statistics/tx_bytes").arg(ifname));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toULongLong();
}

}  // namespace

bool insideMachine() {
    return qEnvironmentVariableIsSet("TELMORA_TEST_MACHINE");
}

int run(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted() || !p.waitForFinished(60000)) return -1;
    if (output) *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString prepare() {
    static const QString failure = [] {
        for (const char* module : {"ppp_generic", "ppp_async"}) {
            QString output;
            if (run(QStringLiteral("modprobe"), {QString::fromLatin1(module)}, &output) != 0) {
                return QStringLiteral("modprobe %1: %2").arg(QString::fromLatin1(module), output);
            }
        }
        QDir().mkpath(QStringLiteral("/run/lock"));
        QDir().mkpath(QStringLiteral("/etc/ppp/peers"));
        return QString();
    }();
    return failure;
}

// The far end names its interface after its namespace: pppd writes /run/<interface>.pid, and
// the machine's /run is one for both ends, so a far end's ppp0 would take the near end's file.
void addPeer(const PppPeer& peer) {
    run(QStringLiteral("ip"),
        {QStringLiteral("netns"), QStringLiteral("add"), peer.farNamespace()});
    run(QStringLiteral("ip"), {QStringLiteral("-n"), peer.farNamespace(), QStringLiteral("link"),
                               QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up")});
    QString text =
        QStringLiteral(
            "pty \"ip netns exec %1 /usr/sbin/pppd noauth local notty nodetach noccp "
            "nodefaultroute ifname %1 %2:%3\"\nnoauth\nlocal\nnoccp\nnodefaultroute\n%3:%2\n")
            .arg(peer.farNamespace(), peer.farAddress(), peer.localAddress());
    if (!peer.linkName.isEmpty()) text += QStringLiteral("linkname %1\n").arg(peer.linkName);
    writeFile(QStringLiteral("/etc/ppp/peers/") + peer.peer, text.toUtf8());
}

QString interfaceOf(const PppPeer& peer) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return {};
    QString found;
    const QByteArray wanted = peer.localAddress().toLatin1();
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text,
                    sizeof text);
        if (wanted == text) {
            found = QString::fromLatin1(a->ifa_name);
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

bool isUp(const PppPeer& peer) {
    return !interfaceOf(peer).isEmpty();
}

bool dial(const PppPeer& peer, std::chrono::seconds timeout) {
    if (run(QStringLiteral("pon"), {peer.peer}) != 0) return false;
    return waitUntil([&] { return isUp(peer); }, timeout);
}

bool waitDown(const PppPeer& peer, std::chrono::seconds timeout) {
    return waitUntil([&] { return !isUp(peer); }, timeout);
}

// Datagrams the far end does not answer, sent until the interface has counted them all: a
// datagram the link's queue drops is not counted, so the count is what was really sent.
bool sendAcross(const PppPeer& peer, int bytes) {
    const QString ifname = interfaceOf(peer);
    if (ifname.isEmpty()) return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9);
    ::inet_pton(AF_INET, peer.farAddress().toLatin1().constData(), &to.sin_addr);
    const QByteArray payload(1000, 'x');
    const quint64 before = sentBytes(ifname);
    const bool done = waitUntil(
        [&] {
            ::sendto(fd, payload.constData(), payload.size(), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to);
            return sentBytes(ifname) >= before + static_cast<quint64>(bytes);
        },
        std::chrono::seconds(60));
    ::close(fd);
    return done;
}

void dropFarEnd(const PppPeer& peer) {
    for (const pid_t pid :
         pidsOf(QStringLiteral("ip"),
                {QStringLiteral("netns"), QStringLiteral("pids"), peer.farNamespace()})) {
        ::kill(pid, SIGTERM);
    }
}

bool setClock(const QString& time) {
    return run(QStringLiteral("date"), {QStringLiteral("-s"), time}) == 0;
}

void stopAll() {
    for (const pid_t pid : pidsOf(QStringLiteral("pidof"), {QStringLiteral("pppd")})) {
        ::kill(pid, SIGTERM);
    }
    waitUntil([] { return pidsOf(QStringLiteral("pidof"), {QStringLiteral("pppd")}).isEmpty(); },
              std::chrono::seconds(20));
}

}  // namespace telmora::test::ppp
