/*
 * Derives connection flags from default routes and PPP links, and adds the proxy flag from the
 * environment. What the routes and links show is cached in linkFacts_. readLinkFacts marks routes
 * through PPP interfaces as modem and lists the other routes' interfaces. linkFlags then asks
 * carriesCall_ about each listed interface at every question, outside the cache.
 */
#include "LinuxInternet.h"

#include <cstdlib>

namespace telmora {

LinuxInternet::LinuxInternet(NetRoots roots, EnvLookup environment,
                             std::shared_ptr<NetChanges> changes)
    : roots_(std::move(roots)),
      environment_(std::move(environment)),
      changes_(changes),
      linkFacts_(std::move(changes)) {}

bool LinuxInternet::watchChanges(std::function<void()> changed) {
    // Without a notice source that is listening, no subscriber is registered and false is
    // returned.
    if (!changes_ || !changes_->listening()) return false;
    changes_->subscribe(std::move(changed));
    return true;
}

std::optional<std::string> LinuxInternet::processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

LinuxInternet::LinkFacts LinuxInternet::readLinkFacts() const {
    LinkFacts facts;
    for (const DefaultRoute& route : netfs::defaultRoutes(roots_)) {
        if (netfs::isPppInterface(roots_, route.ifname)) {
            facts.modemFlags |= kConnModem;
        } else {
            facts.otherRoutes.push_back(route.ifname);
        }
    }
    // pppd started without defaultroute leaves the link up with only a route to the peer: the
    // call is on all the same, and counts as a modem connection.
    if (pppLinkUp()) facts.modemFlags |= kConnModem;
    return facts;
}

bool LinuxInternet::proxyConfigured() const {
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY"}) {
        const std::optional<std::string> value = environment_(name);
        if (value && !value->empty()) return true;
    }
    return false;
}

std::uint32_t LinuxInternet::linkFlags() {
    const LinkFacts facts = linkFacts_.get([this] { return readLinkFacts(); });
    std::uint32_t flags = facts.modemFlags;
    for (const std::string& ifname : facts.otherRoutes) {
        // A non-PPP route counts as modem when the callback says its interface carries a call, and
        // as LAN otherwise; with no callback set, it is always LAN.
        flags |= carriesCall_ && carriesCall_(ifname) ? kConnModem : kConnLan;
    }
    return flags;
}

bool LinuxInternet::connectedState(std::uint32_t& flags) {
    flags = linkFlags();
    // A LAN route with http_proxy set gives kConnLan | kConnProxy. With no route and no up link,
    // flags stay 0 and the proxy is not looked at.
    if (flags != 0 && proxyConfigured()) flags |= kConnProxy;
    return flags != 0;
}

bool LinuxInternet::pppLinkUp() const {
    const std::optional<std::vector<PppLink>> links = netfs::pppLinks(roots_);
    if (!links) return false;
    for (const PppLink& link : *links) {
        if (link.up) return true;
    }
    return false;
}

}  // namespace telmora
