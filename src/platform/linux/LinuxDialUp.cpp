/*
 * Lists pppd's links as dial-up entries and answers status and address questions by handle, which
 * is the interface index. enumConnections gets the links through links_ and fills each entry from
 * pppd's pid files and command line. It records each handle with its interface name in
 * enumerated_. Later calls accept only handles from that last enumeration, and re-read the named
 * interface to check it still has the same index.
 */
#include "LinuxDialUp.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string_view>

namespace telmora {

namespace {

// What pppd tells about the process that runs one link.
struct PppdDetails {
    std::string linkName;  // the linkname option, from /run/ppp-<link>.pid
    std::string peer;      // the name after "call"
    std::string tty;       // the serial device on its command line, without /dev/
    // Set when any argument contains "pppoe" anywhere in it.
    bool pppoe = false;
};

// The whole text when there is no line feed, since npos as a length takes the rest.
std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

// /run/ppp-<link>.pid holds the pid and, on its second line, the interface of the link.
void readLinkPidFile(const NetRoots& roots, const std::string& ifname, PppdDetails& details,
                     std::string& pid) {
    // Every ppp-*.pid file is scanned, because the link name is only in the file name. A file
    // matches when its second line names the interface: ppp-isp.pid holding "1234\nppp0\n" gives
    // linkName "isp" and pid "1234" for ppp0.
    DIR* dir = ::opendir(roots.run.c_str());
    if (dir == nullptr) return;
    constexpr std::string_view prefix = "ppp-", suffix = ".pid";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // The size test rejects "ppp-.pid", whose link name would be empty.
        if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
            !name.ends_with(suffix)) {
            continue;
        }
        const std::optional<std::string> text = netfs::readFile(roots.run + '/' + entry->d_name);
        if (!text) continue;
        const std::size_t lineEnd = text->find('\n');
        // A file of one line names no interface and cannot match.
        if (lineEnd == std::string::npos) continue;
        if (firstLine(std::string_view(*text).substr(lineEnd + 1)) != ifname) continue;
        details.linkName =
            std::string(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
        pid = firstLine(*text);
        // The first match wins. Pid stays empty when no file names the interface.
        break;
    }
    ::closedir(dir);
}

void readCommandLine(const NetRoots& roots, const std::string& pid, PppdDetails& details) {
    // Only an all-digit pid is used to build the /proc path; anything else leaves details as they
    // are.
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) return;
    const std::optional<std::string> cmdline = netfs::readFile(roots.proc + '/' + pid + "/cmdline");
    if (!cmdline) return;
    std::string_view rest = *cmdline;
    bool afterCall = false;
    // cmdline holds the arguments, each ended by a NUL. The empty rest after the final NUL ends
    // the loop.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::string_view arg = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Takes the argument right after the first "call": "pppd call isp" gives peer "isp".
        // afterCall is set after this test, so it applies to the next argument only.
        if (afterCall && details.peer.empty()) details.peer = arg;
        afterCall = arg == "call";
        if (arg.find("pppoe") != std::string_view::npos) details.pppoe = true;
        // The first device-like argument wins: "/dev/ttyUSB0" gives "ttyUSB0", and a bare "ttyS0"
        // is kept as is.
        if (details.tty.empty() && arg.starts_with("/dev/")) details.tty = arg.substr(5);
        if (details.tty.empty() && arg.starts_with("tty")) details.tty = arg;
    }
}

PppdDetails pppdDetails(const NetRoots& roots, const std::string& ifname) {
    PppdDetails details;
    std::string pid;
    readLinkPidFile(roots, ifname, details, pid);
    if (pid.empty()) {
        // Without a link name pppd writes only /run/<interface>.pid.
        if (const auto text = netfs::readFile(roots.run + '/' + ifname + ".pid")) {
            pid = firstLine(*text);
        }
    }
    readCommandLine(roots, pid, details);
    return details;
}

RasConnEntry entryFor(const NetRoots& roots, const PppLink& link) {
    const PppdDetails pppd = pppdDetails(roots, link.ifname);
    RasConnEntry entry;
    entry.handle = link.ifindex;
    // Precedence is link name, then peer, then interface. For example, "pppd call isp" without
    // linkname on ppp0 is listed as "isp".
    entry.entryName = !pppd.linkName.empty() ? pppd.linkName
                      : !pppd.peer.empty()   ? pppd.peer
                                             : link.ifname;
    // Anything not seen as PPPoE is reported as a modem.
    entry.deviceType = pppd.pppoe ? "PPPoE" : "modem";
    entry.deviceName = pppd.tty.empty() ? link.ifname : pppd.tty;
    return entry;
}

std::string dotted(const sockaddr* address) {
    char text[INET_ADDRSTRLEN] = {};
    // Only AF_INET addresses reach here, so the cast to sockaddr_in holds.
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) == nullptr) return {};
    return text;
}

}  // namespace

LinuxDialUp::LinuxDialUp(NetRoots roots, AddressSource addresses,
                         std::shared_ptr<NetChanges> changes)
    : roots_(std::move(roots)), addresses_(std::move(addresses)), links_(std::move(changes)) {}

bool LinuxDialUp::load() {
    // Only checks that the net class directory opens; nothing is read from it.
    DIR* dir = ::opendir(roots_.netClass().c_str());
    if (dir == nullptr) return false;
    ::closedir(dir);
    return true;
}

int LinuxDialUp::enumConnections(std::array<RasConnEntry, kMaxEntries>& entries, int& count) {
    // Cleared first, so a failed or oversized enumeration leaves no handles that linkOf would
    // still accept.
    enumeratedCount_ = 0;
    const std::optional<std::vector<PppLink>> links =
        links_.get([this] { return netfs::pppLinks(roots_); });
    if (!links) return kFailed;
    count = static_cast<int>(links->size());
    // count still reports the number of links, so the caller learns how many were found; entries
    // are left as they were.
    if (count > kMaxEntries) return kErrorBufferTooSmall;
    for (int i = 0; i < count; ++i) {
        const PppLink& link = (*links)[i];
        entries[i] = entryFor(roots_, link);
        enumerated_[i] = {link.ifindex, link.ifname};
    }
    enumeratedCount_ = count;
    return 0;
}

std::optional<PppLink> LinuxDialUp::linkOf(std::uint32_t handle) const {
    for (int i = 0; i < enumeratedCount_; ++i) {
        if (enumerated_[i].first != handle) continue;
        // Only the named interface is read again, not the whole class.
        std::optional<PppLink> link = netfs::pppLink(roots_, enumerated_[i].second);
        // The name may have gone, or come back as another link.
        if (link && link->ifindex == handle) return link;
        return std::nullopt;
    }
    return std::nullopt;
}

RasConnStatus LinuxDialUp::connectStatus(std::uint32_t handle) {
    const std::optional<PppLink> link = linkOf(handle);
    if (!link) return {};
    // An unknown or vanished handle yields a default status. A link that exists but is not up
    // counts as negotiating.
    return {link->up ? kConnected : kNegotiating, 0};
}

int LinuxDialUp::pppIpProjection(std::uint32_t handle, RasPppIp& out) {
    const std::optional<PppLink> link = linkOf(handle);
    if (!link) return kFailed;
    const std::optional<RasPppIp> addresses = addresses_(link->ifname);
    if (!addresses) return kFailed;
    out = *addresses;
    return 0;
}

std::optional<RasPppIp> LinuxDialUp::interfaceAddresses(const std::string& ifname) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return std::nullopt;
    std::optional<RasPppIp> found;
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        // Only IPv4 addresses count; the first one of the named interface is taken.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        if (ifname != a->ifa_name) continue;
        RasPppIp addresses;
        addresses.clientIp = dotted(a->ifa_addr);
        // The peer address is filled only for a point-to-point interface with an IPv4 destination;
        // otherwise serverIp keeps its default.
        if ((a->ifa_flags & IFF_POINTOPOINT) != 0 && a->ifa_dstaddr != nullptr &&
            a->ifa_dstaddr->sa_family == AF_INET) {
            addresses.serverIp = dotted(a->ifa_dstaddr);
        }
        found = addresses;
        break;
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace telmora
