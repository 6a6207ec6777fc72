/*
 * Lists pppd's links from sysfs as connection entries, each filled in with what pppd left in /run
 * and /proc (link name, peer, serial device, PPPoE). snapshot goes through the ReadWhileChanged
 * cache, so readSnapshot, and with it interfaceOf_, runs again only after a kernel notice; the
 * managedElsewhere_ filter then maps each cached key back to its interface through that map.
 * readCounters keeps the last index and name so that the next poll looks at one interface before
 * scanning all. dial and hangUp run as jobs on their own threads and post their answers back to
 * the object's thread with queued calls. linksChanged follows kernel notices only once available
 * has been called.
 */
#include "LinuxPppLinks.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

// Handed to posix_spawnp so the started program gets this process's environment.
extern char** environ;

namespace telmora {

namespace {

// What pppd tells about the process that runs one link.
struct PppdDetails {
    std::string linkName;  // the linkname option, from /run/ppp-<link>.pid
    std::string peer;      // the name after "call"
    std::string tty;       // the serial device on its command line, without /dev/
    // Set when any argument anywhere on pppd's command line contains "pppoe".
    bool pppoe = false;
};

// With no newline, find gives npos and substr keeps the whole text: "1234\nppp0\n" gives "1234",
// "1234" gives "1234".
std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

// /run/ppp-<link>.pid holds the pid and, on its second line, the interface of the link.
void readLinkPidFile(const NetRoots& roots, const std::string& ifname, PppdDetails& details,
                     std::string& pid) {
    // Every entry is scanned because the link name is the unknown; only a file whose second line
    // names ifname belongs to this link.
    DIR* dir = ::opendir(roots.run.c_str());
    if (dir == nullptr) return;
    constexpr std::string_view prefix = "ppp-", suffix = ".pid";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // A name of 8 characters or fewer ("ppp-.pid") would give an empty link name, so it is
        // skipped.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix)) {
            continue;
        }
        const std::optional<std::string> text = netfs::readFile(roots.run + '/' + entry->d_name);
        if (!text) continue;
        const std::size_t lineEnd = text->find('\n');
        // A file of one line names no interface and cannot be matched.
        if (lineEnd == std::string::npos) continue;
        // Example: ppp-isp.pid holding "4321\nppp0\n" matches ifname "ppp0", giving linkName "isp"
        // and pid "4321".
        if (firstLine(std::string_view(*text).substr(lineEnd + 1)) != ifname) continue;
        details.linkName =
            std::string(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
        pid = firstLine(*text);
        // The first match is taken; readdir gives no order, so when two files name the same
        // interface, either one may win.
        break;
    }
    ::closedir(dir);
}

void readCommandLine(const NetRoots& roots, const std::string& pid, PppdDetails& details) {
    // Only a pid of digits is put into the /proc path.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return;
    const std::optional<std::string> cmdline = netfs::readFile(roots.proc + '/' + pid + "/cmdline");
    if (!cmdline) return;
    std::string_view rest = *cmdline;
    bool afterCall = false;
    while (!rest.empty()) {
        // Arguments in cmdline are separated by NUL; a last argument without a trailing NUL takes
        // the rest.
        const std::size_t end = rest.find('\0');
        const std::string_view arg = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Only the argument right after the first "call" is the peer: "pppd call isp /dev/ttyUSB0"
        // gives peer "isp" and tty "ttyUSB0".
        if (afterCall && details.peer.empty()) details.peer = arg;
        // Reset at every argument, so afterCall holds for the next argument only.
        afterCall = arg == "call";
        if (arg.find("pppoe") != std::string_view::npos) details.pppoe = true;
        if (details.tty.empty() && arg.starts_with("/dev/")) details.tty = arg.substr(5);
        // Only the first device counts, whether it is written as /dev/ttyS0 or as bare ttyS0.
        if (details.tty.empty() && arg.starts_with("tty")) details.tty = arg;
    }
}

struct PppdProcess {
    PppdDetails details;
    std::string pid;
};

std::optional<std::string> linkTarget(const std::string& path) {
    char target[256];
    const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
    // readlink does not end the text with NUL, and a result that fills the buffer may have been
    // cut, so it is refused.
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof target) return std::nullopt;
    return std::string(target, static_cast<std::size_t>(size));
}

// /run is one for every network namespace of the machine: a pppd in another one (a container,
// the far end of a local PPPoE server) may have written the pid file of an interface with the
// same name. Such a pppd is not this link's. Where its namespace cannot be read (the pppd of
// another user, read by an ordinary user) the pid file is believed, as it always was.
bool inOurNetwork(const NetRoots& roots, const std::string& pid) {
    // An empty or non-numeric pid has no namespace to compare; the callers deal with it as it is.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return true;
    const std::optional<std::string> ours = linkTarget(roots.proc + "/self/ns/net");
    const std::optional<std::string> its = linkTarget(roots.proc + '/' + pid + "/ns/net");
    // The two links read "net:[inode]" and are equal only within one network namespace.
    return !ours || !its || *ours == *its;
}

PppdProcess pppdDetails(const NetRoots& roots, const std::string& ifname) {
    PppdProcess pppd;
    readLinkPidFile(roots, ifname, pppd.details, pppd.pid);
    // Everything is dropped, so that a foreign pppd's link name does not name this link.
    if (!inOurNetwork(roots, pppd.pid)) pppd = {};
    if (pppd.pid.empty()) {
        // Without a link name pppd writes only /run/<interface>.pid.
        if (const auto text = netfs::readFile(roots.run + '/' + ifname + ".pid")) {
            pppd.pid = firstLine(*text);
        }
        // The fallback pid file is checked the same way as the named one.
        if (!inOurNetwork(roots, pppd.pid)) pppd.pid.clear();
    }
    // With an empty pid this reads nothing, so the entry keeps the interface name and "modem".
    readCommandLine(roots, pppd.pid, pppd.details);
    return pppd;
}

ConnectionLink linkFor(const NetRoots& roots, const PppLink& link) {
    const PppdDetails pppd = pppdDetails(roots, link.ifname).details;
    ConnectionLink entry;
    // The index stays with the link when it is renamed, and is not given to the next one at once.
    entry.key = std::to_string(link.ifindex);
    entry.name = !pppd.linkName.empty() ? pppd.linkName
                 : !pppd.peer.empty()   ? pppd.peer
                                        : link.ifname;
    entry.deviceType = pppd.pppoe ? "PPPoE" : "modem";
    entry.deviceName = pppd.tty.empty() ? link.ifname : pppd.tty;
    // Up means connected; a link that is present but not up is taken to be negotiating.
    entry.state = link.up ? kLinkConnected : LinuxPppLinks::kNegotiating;
    // The interface index also serves as the handle that readCounters and hangUp receive back.
    entry.counters = link.ifindex;
    return entry;
}

// The PPP link with that index: looked for under the name it had first, then among all links
// (it may have been renamed).
std::optional<PppLink> findPppLink(const NetRoots& roots, std::uint32_t ifindex,
                                   const std::string& name) {
    // Index 0 is never an interface's, so there is nothing to look for.
    if (ifindex == 0) return std::nullopt;
    if (!name.empty()) {
        // The fast path reads one interface; a name now used by another index falls through to the
        // full scan.
        std::optional<PppLink> link = netfs::pppLink(roots, name);
        if (link && link->ifindex == ifindex) return link;
    }
    const std::optional<std::vector<PppLink>> links = netfs::pppLinks(roots);
    if (!links) return std::nullopt;
    for (const PppLink& link : *links) {
        if (link.ifindex == ifindex) return link;
    }
    return std::nullopt;
}

// The pid of the pppd that runs the link on ifname, checked to be pppd still: a pid file left
// behind may name another program by now.
std::optional<pid_t> pppdOf(const NetRoots& roots, const std::string& ifname) {
    const std::string pid = pppdDetails(roots, ifname).pid;
    // At most 9 digits, so stol cannot overflow and the value fits in pid_t.
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::string> cmdline = netfs::readFile(roots.proc + '/' + pid + "/cmdline");
    if (!cmdline) return std::nullopt;
    // The first NUL-separated argument is the program; its last path part is compared, so
    // "/usr/sbin/pppd" and "pppd" both pass.
    const std::string program = cmdline->substr(0, cmdline->find('\0'));
    const std::size_t slash = program.rfind('/');
    if (program.substr(slash == std::string::npos ? 0 : slash + 1) != "pppd") return std::nullopt;
    const long value = std::stol(pid);
    // kill with pid 0 would signal the whole process group and pid 1 is init, so both are refused.
    if (value <= 1) return std::nullopt;
    return static_cast<pid_t>(value);
}

// Runs a program found on the PATH and waits for it, giving up (and leaving it be) when asked
// to stop: its exit status, or -1 when it could not be started, did not exit normally or was
// left.
int runUntilStopped(const std::vector<std::string>& command, std::stop_token stop,
                    std::chrono::milliseconds check) {
    if (command.empty()) return -1;
    std::vector<char*> argv;
    // exec-style argv takes char*; the strings in command outlive the spawn.
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    for (;;) {
        // WNOHANG only polls: 0 means still running, and the loop sleeps one check before asking
        // again.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // An interrupted wait is tried again; any other error gives up on the child.
        if (done < 0 && errno != EINTR) return -1;
        // On stop the child is left running and is never reaped here.
        if (stop.stop_requested()) return -1;
        std::this_thread::sleep_for(check);
    }
    // A child killed by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string dotted(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = {};
    // Only AF_INET addresses are passed here, as interfaceAddresses checks before calling.
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) return {};
    return text;
}

}  // namespace

// Members are initialised in declaration order, changes_ before links_, so changes is copied
// before it is moved into links_.
LinuxPppLinks::LinuxPppLinks(NetRoots roots, AddressSource addresses,
                             std::shared_ptr<NetChanges> changes, PppCommands commands)
    : roots_(std::move(roots)),
      addresses_(std::move(addresses)),
      commands_(std::move(commands)),
      changes_(changes),
      links_(std::move(changes)) {}

LinuxPppLinks::~LinuxPppLinks() {
    // A job asleep between checks notices the stop after at most one linkCheck.
    jobs_.clear();  // each thread is asked to stop, then joined
}

bool LinuxPppLinks::available() {
    DIR* dir = ::opendir(roots_.netClass().c_str());
    if (dir == nullptr) return false;
    ::closedir(dir);
    // available may be called again and again; watching_ keeps it to one subscription.
    if (changes_ && !watching_) {
        watching_ = true;
        // QPointer turns null when the object is destroyed, so a late notice emits nothing.
        changes_->subscribe([self = QPointer<LinuxPppLinks>(this)] {
            if (self) emit self->linksChanged();
        });
    }
    return true;
}

ConnectionSnapshot LinuxPppLinks::readSnapshot() {
    ConnectionSnapshot snapshot;
    const std::optional<std::vector<PppLink>> links = netfs::pppLinks(roots_);
    // nullopt means the links could not be listed, which differs from an empty list.
    if (!links) {
        snapshot.listed = false;
        return snapshot;
    }
    // Rebuilt only when the cache reads again, so it always describes the links in the cached
    // snapshot.
    interfaceOf_.clear();
    for (const PppLink& link : *links) {
        ConnectionLink entry = linkFor(roots_, link);
        interfaceOf_[entry.key] = link.ifname;
        if (const std::optional<PppAddresses> addresses = addresses_(link.ifname)) {
            entry.clientIp = addresses->local;
            entry.serverIp = addresses->peer;
        }
        snapshot.links.push_back(std::move(entry));
    }
    return snapshot;
}

ConnectionSnapshot LinuxPppLinks::snapshot() {
    ConnectionSnapshot snapshot = links_.get([this] { return readSnapshot(); });
    if (managedElsewhere_) {
        std::erase_if(snapshot.links, [this](const ConnectionLink& link) {
            const auto it = interfaceOf_.find(link.key);
            // Keys with no known interface are kept.
            return it != interfaceOf_.end() && managedElsewhere_(it->second);
        });
    }
    return snapshot;
}

std::string LinuxPppLinks::nameOf(std::uint32_t ifindex) {
    // A single remembered pair; a miss gives "", which makes findPppLink scan every link.
    if (ifindex == lastIndex_) return lastName_;
    return {};
}

std::optional<LinkCounters> LinuxPppLinks::readCounters(std::uint32_t ifindex) {
    const std::optional<PppLink> link = findPppLink(roots_, ifindex, nameOf(ifindex));
    if (link) {
        // The current name is remembered, so a renamed link is found directly at the next poll.
        lastIndex_ = link->ifindex;
        lastName_ = link->ifname;
    }
    if (!link) return std::nullopt;
    const std::string statistics = roots_.netClass() + '/' + link->ifname + "/statistics/";
    const std::optional<std::uint64_t> received = netfs::readNumber(statistics + "rx_bytes");
    const std::optional<std::uint64_t> sent = netfs::readNumber(statistics + "tx_bytes");
    // If either counter cannot be read, the link has no counters at all.
    if (!received || !sent) return std::nullopt;
    return LinkCounters{*received, *sent};
}

void LinuxPppLinks::runJob(std::function<void(std::stop_token)> job) {
    // Finished jobs are pruned only when a new one starts; done is set after the job returns, so
    // their join returns at once.
    jobs_.remove_if([](const Job& j) { return j.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    // jthread passes its own stop_token as the first argument, because the callable takes one.
    jobs_.push_back(Job{done, std::jthread([job = std::move(job), done](std::stop_token stop) {
                            job(stop);
                            done->store(true);
                        })});
}

void LinuxPppLinks::dial() {
    runJob([this, command = commands_.dial, check = commands_.linkCheck](std::stop_token stop) {
        const int status = runUntilStopped(command, stop, check);
        // A stop comes from the destructor, so nothing is posted to an object that is going away.
        if (stop.stop_requested()) return;
        // Empty on success; a negative status gives the could-not-start message, a positive one
        // the message with the exit code.
        const QString reason =
            status == 0  ? QString()
            : status < 0 ? QCoreApplication::translate("LinuxPppLinks", "%1 non si avvia")
                               .arg(QString::fromStdString(command.front()))
                         : QCoreApplication::translate("LinuxPppLinks", "%1 termina con %2")
                               .arg(QString::fromStdString(command.front()))
                               .arg(status);
        // Queued, so the signal is emitted on the object's thread, not on the job's.
        QMetaObject::invokeMethod(
            this, [this, status, reason] { emit dialAnswered(status == 0, reason); },
            Qt::QueuedConnection);
    });
}

void LinuxPppLinks::hangUp(const ConnectionLink& link) {
    const std::uint32_t ifindex = link.counters;
    const QString key = QString::fromStdString(link.key);
    // nameOf reads lastIndex_ and lastName_, which have no lock, so it runs here on the calling
    // thread and not inside the job.
    runJob([this, ifindex, key, name = nameOf(ifindex)](std::stop_token stop) {
        const std::optional<PppLink> target = findPppLink(roots_, ifindex, name);
        // Called only in the branch where target is set.
        const auto stillUp = [&] {
            return findPppLink(roots_, ifindex, target->ifname).has_value();
        };
        QString reason;
        std::optional<pid_t> pid;
        if (target) pid = pppdOf(roots_, target->ifname);
        // A link that has already gone counts as hung up: the reason stays empty and the answer is
        // success.
        if (!target) {
            // Gone already: what was asked is done.
        } else if (!pid) {
            reason = QCoreApplication::translate("LinuxPppLinks", "nessun pppd noto per %1")
                         .arg(QString::fromStdString(target->ifname));
        } else if (commands_.signal(*pid, SIGTERM) != 0) {
            reason = QCoreApplication::translate("LinuxPppLinks",
                                                 "pppd %1 non accetta il segnale di chiusura (%2)")
                         .arg(*pid)
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        } else {
            // With the defaults this waits up to 10 s, checking every 250 ms, about 40 checks.
            const auto deadline = std::chrono::steady_clock::now() + commands_.hangUpWait;
            while (stillUp() && std::chrono::steady_clock::now() < deadline) {
                if (stop.stop_requested()) return;
                std::this_thread::sleep_for(commands_.linkCheck);
            }
            if (stillUp()) {
                reason = QCoreApplication::translate(
                             "LinuxPppLinks", "%1 è ancora attiva dopo la chiusura di pppd %2")
                             .arg(QString::fromStdString(target->ifname))
                             .arg(*pid);
            }
        }
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            this,
            [this, key, reason] {
                emit hangUpAnswered(key, reason.isEmpty(), reason);
                // Also asks for a fresh list, so the caller does not depend on a notice arriving.
                emit linksChanged();
            },
            Qt::QueuedConnection);
    });
}

std::optional<PppAddresses> LinuxPppLinks::interfaceAddresses(const std::string& ifname) {
    ifaddrs* list = nullptr;
    // If listing fails, the interface is treated as having no addresses.
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<PppAddresses> found;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        // The first IPv4 entry of the interface wins.
        if (ifname != a->ifa_name) continue;
        PppAddresses addresses;
        addresses.local = dotted(a->ifa_addr);
        // A peer is read only for point-to-point interfaces that have an IPv4 destination.
        if ((a->ifa_flags & IFF_POINTOPOINT) != 0 && a->ifa_dstaddr != nullptr &&
            a->ifa_dstaddr->sa_family == AF_INET) {
            addresses.peer = dotted(a->ifa_dstaddr);
        }
        found = addresses;
        break;
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace telmora
