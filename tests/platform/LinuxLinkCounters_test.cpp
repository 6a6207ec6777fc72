// The byte counters of a PPP link read from a fixture tree of sysfs by its interface index,
// while the link lives and after it went.

#include <gtest/gtest.h>

#include <filesystem>

#include "FixtureTree.h"
#include "LinuxPppLinks.h"

namespace telmora::test {
namespace {

class LinuxLinkCountersTest : public ::testing::Test {
protected:
    void setCounters(const std::string& ifname, const std::string& rx, const std::string& tx) {
        const std::string dir = tree.netClass() + '/' + ifname + "/statistics";
        std::filesystem::create_directories(dir);
        ScratchTree::write(dir + "/rx_bytes", rx);
        ScratchTree::write(dir + "/tx_bytes", tx);
    }

    ScratchTree tree{"one-link"};  // ppp0 has index 5, eth0 index 2
    LinuxPppLinks counters{tree.roots()};
};

TEST_F(LinuxLinkCountersTest, ReadsTheLinkOfTheHandleForAsLongAsItIsThere) {
    setCounters("ppp0", "1048576", "20480");
    setCounters("eth0", "999", "999");
    EXPECT_EQ(counters.readCounters(5), (LinkCounters{1048576, 20480}));
    setCounters("ppp0", "18446744073709551615", "20481");  // the widest a counter gets
    EXPECT_EQ(counters.readCounters(5), (LinkCounters{18446744073709551615ULL, 20481}));

    EXPECT_FALSE(counters.readCounters(2).has_value()) << "eth0 is no dial-up link";
    EXPECT_FALSE(counters.readCounters(0).has_value());
    EXPECT_FALSE(counters.readCounters(9).has_value());

    // The link went down: its interface and counters are gone with it.
    std::filesystem::remove_all(tree.netClass() + "/ppp0");
    EXPECT_FALSE(counters.readCounters(5).has_value());
    // A new link under the old name is another link.
    tree.addInterface("ppp0", 512, 7, "0x1091");
    setCounters("ppp0", "10", "10");
    EXPECT_FALSE(counters.readCounters(5).has_value());
    EXPECT_EQ(counters.readCounters(7), (LinkCounters{10, 10}));
    // A link renamed keeps its index, and its counters are found under the new name.
    std::filesystem::rename(tree.netClass() + "/ppp0", tree.netClass() + "/dialup");
    EXPECT_EQ(counters.readCounters(7), (LinkCounters{10, 10}));
}

TEST_F(LinuxLinkCountersTest, CountersThatCannotBeReadGiveNothing) {
    const struct {
        const char* rx;
        const char* tx;
    } cases[] = {{"", "10"}, {"10", "dieci"}, {"-", "-"}};
    for (const auto& c : cases) {
        setCounters("ppp0", c.rx, c.tx);
        EXPECT_FALSE(counters.readCounters(5).has_value()) << c.rx << " " << c.tx;
    }
    std::filesystem::remove_all(tree.netClass() + "/ppp0/statistics");
    EXPECT_FALSE(counters.readCounters(5).has_value());
}

}  // namespace
}  // namespace telmora::test
