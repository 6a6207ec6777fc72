#pragma once
// The Internet connection state on Linux: an up PPP link, or a default route through one, counts
// as modem, a default route through any other interface as LAN, and a configured proxy adds the
// proxy flag. A default route through the interface of a call of another source (a counted
// NetworkManager connection on a raw-IP modem, a tethered phone) is that call's, a modem's.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "IInternet.h"
#include "LinuxNetChanges.h"
#include "LinuxNetRoots.h"

namespace telmora {

class LinuxInternet final : public IInternet {
public:
    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // changes: the kernel's notices, so that links and routes are read again only when they
    // changed; none reads them at every question.
    explicit LinuxInternet(NetRoots roots = {}, EnvLookup environment = processEnvironment,
                           std::shared_ptr<NetChanges> changes = nullptr);

    // Connected when a PPP link is up or there is a default route. The proxy flag comes with a
    // connection only: a proxy setting alone does not make an offline machine count as connected.
    bool connectedState(std::uint32_t& flags) override;
    // Through the kernel's notices of links and routes, where netlink listens. The proxy
    // settings come from the environment, which does not change while the program runs.
    bool watchChanges(std::function<void()> changed) override;

    static std::optional<std::string> processEnvironment(const char* name);

    // Whether an interface carries a call now; asked at every question, since a connection
    // becomes a call without the kernel announcing anything.
    using CallInterface = std::function<bool(const std::string& ifname)>;
    void setCallInterface(CallInterface carriesCall) { carriesCall_ = std::move(carriesCall); }

private:
    // What the links and routes say, kept while the kernel announces nothing.
    struct LinkFacts {
        std::uint32_t modemFlags = 0;          // an up PPP link, or a default route through one
        std::vector<std::string> otherRoutes;  // interfaces of the other default routes
    };
    LinkFacts readLinkFacts() const;
    bool proxyConfigured() const;
    bool pppLinkUp() const;
    std::uint32_t linkFlags();

    NetRoots roots_;
    EnvLookup environment_;
    std::shared_ptr<NetChanges> changes_;
    CallInterface carriesCall_;
    ReadWhileChanged<LinkFacts> linkFacts_;
};

}  // namespace telmora
