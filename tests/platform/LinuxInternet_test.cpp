// Connected-state flags from the routes of fixture trees.

#include "LinuxInternet.h"

#include <gtest/gtest.h>

#include <map>

#include "FixtureTree.h"

namespace telmora::test {
namespace {

LinuxInternet::EnvLookup environmentOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

struct StateCase {
    const char* fixture;
    std::map<std::string, std::string> environment;
    bool connected;
    std::uint32_t flags;
};

TEST(LinuxInternet, TellsTheConnectionKindFromTheDefaultRoute) {
    const std::string proxy = "http://proxy.lan:3128";
    const std::vector<StateCase> cases = {
        {"one-link", {}, true, kConnModem},
        {"two-links", {}, true, kConnModem | kConnLan},
        {"lan-route", {}, true, kConnLan},
        {"lan-route", {{"http_proxy", proxy}}, true, kConnLan | kConnProxy},
        {"one-link", {{"HTTPS_PROXY", proxy}}, true, kConnModem | kConnProxy},
        {"lan-route", {{"http_proxy", ""}}, true, kConnLan},
        // pppd without defaultroute: the link is up with a route to the peer only.
        {"link-no-default", {}, true, kConnModem},
        {"link-no-default", {{"http_proxy", proxy}}, true, kConnModem | kConnProxy},
        {"no-route", {}, false, 0},
        {"no-route", {{"https_proxy", proxy}}, false, 0},
        {"missing", {}, false, 0},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + (c.environment.empty() ? "" : " with a proxy"));
        LinuxInternet internet(fixtureRoots(c.fixture), environmentOf(c.environment));
        std::uint32_t flags = 99;
        EXPECT_EQ(internet.connectedState(flags), c.connected);
        EXPECT_EQ(flags, c.flags);
    }
}

// A raw-IP modem or a tethered phone that NetworkManager counts routes through an interface that
// is no PPP one: while it carries the call its route is the call's; once it carries none, a LAN.
TEST(LinuxInternet, ARouteThroughACallsInterfaceIsTheCallNotALan) {
    LinuxInternet internet(fixtureRoots("lan-route"), environmentOf({}));
    std::string carrying = "wlan0";
    internet.setCallInterface([&](const std::string& ifname) { return ifname == carrying; });
    std::uint32_t flags = 99;
    EXPECT_TRUE(internet.connectedState(flags));
    EXPECT_EQ(flags, kConnModem);
    carrying = "wwan0";
    EXPECT_TRUE(internet.connectedState(flags));
    EXPECT_EQ(flags, kConnLan);
}

TEST(LinuxInternet, APppLinkCountsOnceItIsUp) {
    ScratchTree tree("no-route");
    tree.addInterface("ppp0", netfs::kArpHrdPpp, 6, "0x1090");  // still negotiating: not up
    LinuxInternet internet(tree.roots(), environmentOf({}));
    std::uint32_t flags = 99;
    EXPECT_FALSE(internet.connectedState(flags));
    EXPECT_EQ(flags, 0u);

    ScratchTree::write(tree.netClass() + "/ppp0/flags", "0x10d1");
    EXPECT_TRUE(internet.connectedState(flags));
    EXPECT_EQ(flags, kConnModem);
}

}  // namespace
}  // namespace telmora::test
