// The PPP links of fixture trees seen as a connection source: the snapshot, and dialing and
// hanging up with stand-ins for pon and for the signal to pppd.

#include "LinuxPppLinks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <map>

#include "FixtureTree.h"

namespace telmora::test {
namespace {

// Addresses a test gives its fixture links, in place of the live system's.
LinuxPppLinks::AddressSource addressesOf(std::map<std::string, PppAddresses> table) {
    return [table = std::move(table)](const std::string& ifname) -> std::optional<PppAddresses> {
        const auto it = table.find(ifname);
        if (it == table.end()) return std::nullopt;
        return it->second;
    };
}

using namespace std::string_literals;

// A file with exactly these bytes (a command line holds NULs).
void writeBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void expectLink(const ConnectionLink& link, std::uint32_t index, const char* name, const char* type,
                const char* device, std::uint32_t state, const char* client = "",
                const char* server = "") {
    EXPECT_EQ(link.key, std::to_string(index));
    EXPECT_EQ(link.counters, index);
    EXPECT_EQ(link.name, name);
    EXPECT_EQ(link.deviceType, type);
    EXPECT_EQ(link.deviceName, device);
    EXPECT_EQ(link.state, state);
    EXPECT_EQ(link.error, 0u);
    EXPECT_EQ(link.clientIp, client);
    EXPECT_EQ(link.serverIp, server);
}

TEST(LinuxPppLinks, DescribesALinkThatIsUp) {
    LinuxPppLinks links(fixtureRoots("one-link"),
                        addressesOf({{"ppp0", {"151.38.12.7", "151.38.0.1"}}}));
    ASSERT_TRUE(links.available());
    const ConnectionSnapshot s = links.snapshot();
    ASSERT_TRUE(s.listed);
    ASSERT_EQ(s.links.size(), 1u);
    // Named by pppd's link name, on the serial device pppd was given.
    expectLink(s.links[0], 5, "Tiscali", "modem", "ttyUSB0", kLinkConnected, "151.38.12.7",
               "151.38.0.1");
}

TEST(LinuxPppLinks, LeavesOutTheLinksAnotherSourceRuns) {
    LinuxPppLinks links(fixtureRoots("one-link"), addressesOf({}));
    std::string managed;
    links.setManagedElsewhere([&](const std::string& ifname) { return ifname == managed; });
    for (const auto& [elsewhere, listed] :
         {std::pair{"ppp1", 1u}, std::pair{"ppp0", 0u}, std::pair{"", 1u}}) {
        managed = elsewhere;
        EXPECT_EQ(links.snapshot().links.size(), listed) << elsewhere;
    }
}

TEST(LinuxPppLinks, ListsLinksOldestFirst) {
    LinuxPppLinks links(fixtureRoots("two-links"),
                        addressesOf({{"ppp0", {"10.64.0.9", "10.64.0.1"}}}));
    const ConnectionSnapshot s = links.snapshot();
    ASSERT_TRUE(s.listed);
    ASSERT_EQ(s.links.size(), 2u);
    // ppp1 has the lower index; pppd has not raised it yet and left no pid file for it.
    expectLink(s.links[0], 6, "ppp1", "modem", "ppp1", LinuxPppLinks::kNegotiating);
    // Without a link name the entry is the peer pppd was called with.
    expectLink(s.links[1], 8, "ufficio", "PPPoE", "ppp0", kLinkConnected, "10.64.0.9", "10.64.0.1");
}

TEST(LinuxPppLinks, ALinkThatWentAwayAndCameBackIsAnother) {
    ScratchTree tree("one-link");
    LinuxPppLinks links(tree.roots(), addressesOf({}));
    ASSERT_EQ(links.snapshot().links.size(), 1u);
    std::filesystem::remove_all(tree.netClass() + "/ppp0");
    ConnectionSnapshot s = links.snapshot();
    EXPECT_TRUE(s.listed);
    EXPECT_TRUE(s.links.empty());
    tree.addInterface("ppp0", 512, 11, "0x10d1");
    s = links.snapshot();
    ASSERT_EQ(s.links.size(), 1u);
    EXPECT_EQ(s.links[0].key, "11");
}

TEST(LinuxPppLinks, ListsNothingOnALanAndFailsWithoutNetworkInterfaces) {
    LinuxPppLinks lan(fixtureRoots("lan-route"), addressesOf({}));
    ASSERT_TRUE(lan.available());
    const ConnectionSnapshot s = lan.snapshot();
    EXPECT_TRUE(s.listed);
    EXPECT_TRUE(s.links.empty());

    LinuxPppLinks none(rootsAt("/nonexistent-telmora-root"), addressesOf({}));
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.snapshot().listed);
}

// Stand-ins for pon and for the signal that ends pppd, on a scratch tree they can change.
class PppRequests : public ::testing::Test {
protected:
    PppRequests() : tree_("two-links") {}

    std::string script(const std::string& name, const std::string& body) {
        const std::string path = tree_.base() + '/' + name;
        ScratchTree::write(path, "#!/bin/sh\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // A source whose signals go to the scratch tree: a signalled pppd takes its link down
    // when ends is set for it.
    std::unique_ptr<LinuxPppLinks> source(std::vector<std::string> pon = {"true"}) {
        PppCommands commands;
        commands.dial = std::move(pon);
        commands.hangUpWait = std::chrono::milliseconds(400);
        commands.linkCheck = std::chrono::milliseconds(20);
        commands.signal = [this](pid_t pid, int sig) {
            std::lock_guard lock(mutex_);
            signalled_.emplace_back(pid, sig);
            const auto it = takesDown_.find(pid);
            if (it != takesDown_.end())
                std::filesystem::remove_all(tree_.netClass() + '/' + it->second);
            return 0;
        };
        return std::make_unique<LinuxPppLinks>(tree_.roots(), addressesOf({}), nullptr, commands);
    }

    // Waits on the event loop for the first answer of spy.
    static bool answered(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(5000); }

    ScratchTree tree_;
    std::mutex mutex_;
    std::vector<std::pair<pid_t, int>> signalled_;
    std::map<pid_t, std::string> takesDown_;  // the pppd and the interface it runs
};

TEST_F(PppRequests, DialingAnswersLaterWithPonsResult) {
    struct Case {
        std::string pon;
        bool started;
    };
    const Case cases[] = {
        {script("pon", "sleep 0.2\nexit 0\n"), true},
        {script("pon-fails", "exit 1\n"), false},
        {tree_.base() + "/no-such-pon", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pon);
        auto links = source({c.pon});
        QSignalSpy spy(links.get(), &IConnectionSource::dialAnswered);
        QElapsedTimer took;
        took.start();
        links->dial();
        EXPECT_LT(took.elapsed(), 100);  // the caller does not wait for pon
        ASSERT_TRUE(answered(spy));
        EXPECT_EQ(spy.at(0).at(0).toBool(), c.started);
        EXPECT_EQ(spy.at(0).at(1).toString().isEmpty(), c.started);
    }
}

// The source goes (the program ends) while pon still runs: it does not wait for pon.
TEST_F(PppRequests, GoingAwayDoesNotWaitForADialUnderWay) {
    auto links = source({script("pon-hangs", "sleep 30\n")});
    QSignalSpy spy(links.get(), &IConnectionSource::dialAnswered);
    links->dial();
    QCoreApplication::processEvents();
    QElapsedTimer took;
    took.start();
    links.reset();
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_TRUE(spy.isEmpty());
}

// ppp0 (index 8) runs under pppd 5151 and ppp1 (index 6) under pppd 6161: a hang-up of one ends
// that one, whatever else runs.
TEST_F(PppRequests, HangingUpSignalsThePppdOfThatLinkAndWaitsForItToGo) {
    ScratchTree::write(tree_.base() + "/run/ppp-casa.pid", "6161\nppp1");
    writeBytes(tree_.base() + "/proc/6161/cmdline", "/usr/sbin/pppd\0call\0casa\0"s);
    takesDown_ = {{5151, "ppp0"}, {6161, "ppp1"}};
    auto links = source();
    const ConnectionSnapshot s = links->snapshot();
    ASSERT_EQ(s.links.size(), 2u);
    ASSERT_EQ(s.links[0].name, "casa");

    QSignalSpy spy(links.get(), &IConnectionSource::hangUpAnswered);
    links->hangUp(s.links[0]);
    ASSERT_TRUE(answered(spy));
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("6"));
    EXPECT_TRUE(spy.at(0).at(1).toBool());
    {
        std::lock_guard lock(mutex_);
        EXPECT_EQ(signalled_, (std::vector<std::pair<pid_t, int>>{{6161, SIGTERM}}));
    }
    EXPECT_TRUE(std::filesystem::exists(tree_.netClass() + "/ppp0"));
    EXPECT_FALSE(std::filesystem::exists(tree_.netClass() + "/ppp1"));
}

TEST_F(PppRequests, ALinkStillUpAfterTheHangUpIsAFailure) {
    struct Case {
        const char* what;
        std::string cmdline;  // of pid 5151, which ppp0's pid file names
        const char* network;  // its network namespace, as /proc/5151/ns/net reads
        const char* name;     // ppp0's name in the snapshot
        bool signalled;
    };
    const Case cases[] = {
        {"pppd ignores the signal", "/usr/sbin/pppd\0call\0ufficio\0"s, "net:[4026531833]",
         "ufficio", true},
        // The pid was given to another program since: it is left alone.
        {"the pid file is stale", "/usr/bin/firefox\0-P\0"s, "net:[4026531833]", "ppp0", false},
        // A pppd of another network namespace with a ppp0 of its own wrote the file last.
        {"another network's pppd wrote the pid file", "/usr/sbin/pppd\0call\0ufficio\0"s,
         "net:[4026532180]", "ppp0", false},
    };
    std::filesystem::create_directories(tree_.base() + "/proc/self/ns");
    std::filesystem::create_directories(tree_.base() + "/proc/5151/ns");
    std::filesystem::create_symlink("net:[4026531833]", tree_.base() + "/proc/self/ns/net");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(tree_.base() + "/proc/5151/cmdline", c.cmdline);
        std::filesystem::remove(tree_.base() + "/proc/5151/ns/net");
        std::filesystem::create_symlink(c.network, tree_.base() + "/proc/5151/ns/net");
        {
            std::lock_guard lock(mutex_);
            signalled_.clear();
        }
        auto links = source();
        const ConnectionSnapshot s = links->snapshot();
        ASSERT_EQ(s.links.size(), 2u);
        EXPECT_EQ(s.links[1].name, c.name);
        QSignalSpy spy(links.get(), &IConnectionSource::hangUpAnswered);
        links->hangUp(s.links[1]);
        ASSERT_TRUE(answered(spy));
        EXPECT_FALSE(spy.at(0).at(1).toBool());
        EXPECT_FALSE(spy.at(0).at(2).toString().isEmpty());
        std::lock_guard lock(mutex_);
        EXPECT_EQ(signalled_.size(), c.signalled ? 1u : 0u);
    }
}

}  // namespace
}  // namespace telmora::test
