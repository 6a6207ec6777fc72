// The adapters behind the LAN line's hardware address: the interface of the default route first,
// then the other interfaces that are up; the loopback and interfaces that are down never.

#include "LinuxAdapters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "FixtureTree.h"

namespace telmora::test {
namespace {

// One interface the test writes into the scratch tree: its name, type, index and flags go to
// addInterface, and the address text becomes that interface's address file (empty for ppp0, which
// comes back as six zero bytes).
struct Interface {
    const char* name;
    int type;
    int index;
    const char* flags;
    const char* address;
};

// Column line of the route table; the cases add their routes below it, and an empty routes string
// leaves a table with no route at all.
const char* const kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// A route line whose destination and mask are all zeros, so it is a default route; e.g.
// defaultRoute("eth0", 100) gives
// "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n".
std::string defaultRoute(const char* iface, int metric) {
    return std::string(iface) + "\t00000000\t0101A8C0\t0003\t0\t0\t" + std::to_string(metric) +
           "\t00000000\t0\t0\t0\n";
}

// Turns an address into upper-case hex bytes joined by dashes, e.g. 00:0c:29:3a:11:7f into
// "00-0C-29-3A-11-7F", and no address into "none".
QString addressText(const std::optional<std::array<std::uint8_t, 6>>& address) {
    if (!address) return QStringLiteral("none");
    QStringList bytes;
    for (const std::uint8_t b : *address) bytes << QString::asprintf("%02X", b);
    return bytes.join(QLatin1Char('-'));
}

TEST(LinuxAdapters, TheInterfaceInUseComesFirstAndDownOnesAreLeftOut) {
    // A container host: docker0 and a veth before the cable in index order, an ifb down.
    const Interface machine[] = {
        {"docker0", 1, 3, "0x1003", "02:42:ac:11:00:01"},
        {"veth7a1", 1, 4, "0x1003", "9e:11:22:33:44:55"},
        {"ifb0", 1, 2, "0x82", "be:ef:00:00:00:01"},
        {"eth0", 1, 6, "0x1003", "00:0c:29:3a:11:7f"},
        {"ppp0", 512, 9, "0x10d1", ""},
    };
    // Each expected list has four entries: ifb0 is never among them.
    struct Case {
        const char* what;
        std::string routes;
        QStringList expected;  // the addresses in the order tried
    } cases[] = {
        {"the cable carries the default route",
         defaultRoute("eth0", 100),
         {"00-0C-29-3A-11-7F", "02-42-AC-11-00-01", "9E-11-22-33-44-55", "00-00-00-00-00-00"}},
        {"of two default routes the one of lower metric",
         defaultRoute("docker0", 600) + defaultRoute("eth0", 100),
         {"00-0C-29-3A-11-7F", "02-42-AC-11-00-01", "9E-11-22-33-44-55", "00-00-00-00-00-00"}},
        {"a dial-up link in use reads as zeros, so the search goes on",
         defaultRoute("ppp0", 0),
         {"00-00-00-00-00-00", "02-42-AC-11-00-01", "9E-11-22-33-44-55", "00-0C-29-3A-11-7F"}},
        {"no default route: the interfaces that are up in index order",
         "",
         {"02-42-AC-11-00-01", "9E-11-22-33-44-55", "00-0C-29-3A-11-7F", "00-00-00-00-00-00"}},
        {"a route through an interface that is gone changes nothing",
         defaultRoute("wlan9", 0),
         {"02-42-AC-11-00-01", "9E-11-22-33-44-55", "00-0C-29-3A-11-7F", "00-00-00-00-00-00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh tree for each case, so no case sees the interfaces or routes of the one before.
        ScratchTree tree("loopback-only");
        for (const Interface& i : machine) {
            tree.addInterface(i.name, i.type, i.index, i.flags);
            ScratchTree::write(tree.netClass() + '/' + i.name + "/address", i.address);
        }
        ScratchTree::write(tree.roots().proc + "/net/route", kRouteHeader + c.routes);
        LinuxAdapters adapters(tree.roots());
        QStringList tried;
        // The indexes run from 0 to count() - 1, in the order the adapters are tried.
        for (int i = 0; i < adapters.count(); ++i)
            tried << addressText(adapters.hardwareAddress(i));
        EXPECT_EQ(tried, c.expected);
        // An index just past the end gives no address.
        EXPECT_FALSE(adapters.hardwareAddress(adapters.count()));
    }
}

}  // namespace
}  // namespace telmora::test
