/*
 * Reads a PPP link's byte counters from sysfs by interface index. It remembers the last index and
 * name, so a repeated poll checks only that interface instead of listing all links.
 */
#include "LinuxLinkCounters.h"

namespace telmora {

std::optional<std::string> LinuxLinkCounters::interfaceOf(std::uint32_t handle) {
    // 0 is never an interface index, and it is also the empty value of lastHandle_.
    if (handle == 0) return std::nullopt;
    if (handle == lastHandle_) {
        // The name may have gone, or come back as another link.
        const std::optional<PppLink> link = netfs::pppLink(roots_, lastName_);
        if (link && link->ifindex == handle) return lastName_;
    }
    const std::optional<std::vector<PppLink>> links = netfs::pppLinks(roots_);
    if (!links) return std::nullopt;
    for (const PppLink& link : *links) {
        if (link.ifindex != handle) continue;
        lastHandle_ = handle;
        lastName_ = link.ifname;
        return link.ifname;
    }
    return std::nullopt;
}

std::optional<LinkCounters> LinuxLinkCounters::read(std::uint32_t handle) {
    const std::optional<std::string> name = interfaceOf(handle);
    if (!name) return std::nullopt;
    const std::string statistics = roots_.netClass() + '/' + *name + "/statistics/";
    const std::optional<std::uint64_t> received = netfs::readNumber(statistics + "rx_bytes");
    const std::optional<std::uint64_t> sent = netfs::readNumber(statistics + "tx_bytes");
    // Both counters must read, so a link going down between the two reads yields nothing rather
    // than half a pair.
    if (!received || !sent) return std::nullopt;
    return LinkCounters{*received, *sent};
}

}  // namespace telmora
