// The simulated connections, Internet and host services against telmora.sim, and what dialing
// and hanging up write back, log and answer.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "SimConnections.h"
#include "SimControl.h"
#include "SimHostInfo.h"
#include "SimInternet.h"

namespace telmora::test {
namespace {

// Every simulated service reads the same temporary folder. A test changes what they report by
// rewriting telmora.sim there between calls.
class SimPlatform : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir_ exists before control_ and log_ take its
    // path. links_ works through both control_ and log_, while internet_ and host_ are given only
    // control_.
    SimPlatform()
        : control_(dir_.path()),
          log_(dir_.path()),
          links_(control_, log_),
          internet_(control_),
          host_(control_) {}

    // Each call replaces the whole control file. A failed open ends only this helper, not the test
    // that called it.
    void writeControl(const char* text) {
        QFile file(dir_.path() + QStringLiteral("/telmora.sim"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Returns what links_ has logged so far, or an empty array while no log file exists.
    QByteArray simlog() const {
        QFile file(dir_.path() + QStringLiteral("/telmora.simlog"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    SimControl control_;
    SimLog log_;
    SimConnections links_;
    SimInternet internet_;
    SimHostInfo host_;
};

// Without telmora.sim the service is available and lists no links. A bare count=1 then yields one
// link with default values. The file is removed again so the internet and host checks read no file
// at all.
TEST_F(SimPlatform, ReadsTheDefaultsWithoutAControlFile) {
    EXPECT_TRUE(links_.available());
    ConnectionSnapshot s = links_.snapshot();
    EXPECT_TRUE(s.listed);
    EXPECT_TRUE(s.links.empty());
    writeControl("[dialup]\ncount=1\n");
    s = links_.snapshot();
    ASSERT_EQ(s.links.size(), 1u);
    // 8192 is the default state, the same value a successful dial writes back later.
    EXPECT_EQ(s.links[0].state, 8192u);
    EXPECT_EQ(s.links[0].error, 0u);
    EXPECT_EQ(s.links[0].deviceType, "modem");
    EXPECT_EQ(s.links[0].clientIp, "");
    QFile::remove(dir_.path() + QStringLiteral("/telmora.sim"));

    // flags starts at 99 so the check proves connectedState clears it to 0 rather than leaving it
    // untouched.
    std::uint32_t flags = 99;
    EXPECT_FALSE(internet_.connectedState(flags));
    EXPECT_EQ(flags, 0u);

    // With no [host] section the name is "simhost", and that name resolves to 127.0.0.1.
    EXPECT_EQ(host_.hostName(), "simhost");
    EXPECT_EQ(host_.firstAddress("simhost"), (std::array<std::uint8_t, 4>{127, 0, 0, 1}));
}

TEST_F(SimPlatform, DescribesConnectionZeroFromTheFile) {
    // With count=2 there are two links, keyed "1" and "2", and both report state 5. flags=6 reads
    // back as kConnLan | kConnProxy, so connectedState answers true.
    writeControl(
        "[dialup]\ncount=2\nentry=Provider\ndevicetype=isdn\ndevicename=ISDN1\nstate=5\n"
        "error=691\nclientip=10.1.2.3\nserverip=10.1.2.1\n"
        "[internet]\nflags=6\n[host]\nname=\nip=192.168.7.40\n");
    const ConnectionSnapshot s = links_.snapshot();
    ASSERT_TRUE(s.listed);
    ASSERT_EQ(s.links.size(), 2u);
    EXPECT_EQ(s.links[0].key, "1");
    EXPECT_EQ(s.links[0].counters, 1u);
    EXPECT_EQ(s.links[0].name, "Provider");
    EXPECT_EQ(s.links[0].deviceType, "isdn");
    EXPECT_EQ(s.links[0].deviceName, "ISDN1");
    EXPECT_EQ(s.links[0].state, 5u);
    EXPECT_EQ(s.links[0].error, 691u);
    EXPECT_EQ(s.links[0].clientIp, "10.1.2.3");
    EXPECT_EQ(s.links[0].serverIp, "10.1.2.1");
    EXPECT_EQ(s.links[1].key, "2");
    EXPECT_EQ(s.links[1].state, 5u);

    std::uint32_t flags = 0;
    EXPECT_TRUE(internet_.connectedState(flags));
    EXPECT_EQ(flags, std::uint32_t(kConnLan | kConnProxy));

    // An empty name= gives no host name at all, yet firstAddress("") still returns the configured
    // ip.
    EXPECT_FALSE(host_.hostName().has_value());
    EXPECT_EQ(host_.firstAddress(""), (std::array<std::uint8_t, 4>{192, 168, 7, 40}));
}

TEST_F(SimPlatform, FailsWhereTheFileSaysSo) {
    writeControl("[dialup]\nloaded=0\nfail=1\ncount=1\nstatusfail=1\n[host]\nip=300.1.1.1\n");
    EXPECT_FALSE(links_.available());
    EXPECT_FALSE(links_.snapshot().listed);
    EXPECT_FALSE(host_.firstAddress("simhost").has_value());

    // A status that cannot be read is state 0 without an error; no client address, no
    // addresses at all.
    writeControl("[dialup]\ncount=1\nstatusfail=1\nstate=8192\nerror=5\nserverip=10.0.0.1\n");
    const ConnectionSnapshot s = links_.snapshot();
    ASSERT_EQ(s.links.size(), 1u);
    EXPECT_EQ(s.links[0].state, 0u);
    EXPECT_EQ(s.links[0].error, 0u);
    EXPECT_EQ(s.links[0].serverIp, "");
}

TEST_F(SimPlatform, TheCountersOfConnectionZeroWhileItIsEnumerated) {
    // Each case pairs a control file and a handle with the expected readCounters result. Only
    // handle 1 with a live, unfailed link and two valid non-negative counters yields a value.
    const struct {
        const char* control;
        std::uint32_t handle;
        std::optional<LinkCounters> read;
    } cases[] = {
        {"[dialup]\ncount=1\nrxbytes=123456\ntxbytes=789\n", 1, LinkCounters{123456, 789}},
        {"[dialup]\ncount=2\nrxbytes= 5 \ntxbytes=0\n", 1, LinkCounters{5, 0}},
        {"[dialup]\ncount=2\nrxbytes=5\ntxbytes=6\n", 2, std::nullopt},  // not connection 0
        {"[dialup]\ncount=0\nrxbytes=5\ntxbytes=6\n", 1, std::nullopt},  // the link is gone
        {"[dialup]\ncount=1\nfail=1\nrxbytes=5\ntxbytes=6\n", 1, std::nullopt},
        {"[dialup]\ncount=1\n", 1, std::nullopt},  // no counters: the default
        {"[dialup]\ncount=1\nrxbytes=5\n", 1, std::nullopt},
        {"[dialup]\ncount=1\nrxbytes=-5\ntxbytes=6\n", 1, std::nullopt},
        {"[dialup]\ncount=1\nrxbytes=molti\ntxbytes=6\n", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        writeControl(c.control);
        // Streaming c.control names the failing case in the test output.
        EXPECT_EQ(links_.readCounters(c.handle), c.read) << c.control;
    }
}

// dial and hangUp answer through signals, so each spy waits up to five seconds for the answer.
TEST_F(SimPlatform, DialingAndHangingUpWriteTheStateBackAndLog) {
    QSignalSpy dialed(&links_, &IConnectionSource::dialAnswered);
    QSignalSpy hungUp(&links_, &IConnectionSource::hangUpAnswered);
    writeControl("[dialup]\nentry=Provider\nstate=3\n");
    // A successful dial writes count=1, state 8192 and internet flags 1 back to the file, and it
    // keeps the entry name that was already there.
    links_.dial();
    ASSERT_TRUE(dialed.wait(5000));
    EXPECT_TRUE(dialed.takeFirst().at(0).toBool());
    EXPECT_EQ(control_.integer("dialup", "count", 0), 1);
    EXPECT_EQ(control_.integer("dialup", "state", 0), 8192);
    EXPECT_EQ(control_.integer("internet", "flags", 0), 1);
    EXPECT_EQ(control_.text("dialup", "entry"), QStringLiteral("Provider"));

    // The link comes from a fresh snapshot, and the answer carries its key "1" and success. The
    // defaults of 1 prove count and flags were written as 0 rather than left missing.
    links_.hangUp(links_.snapshot().links.at(0));
    ASSERT_TRUE(hungUp.wait(5000));
    EXPECT_EQ(hungUp.at(0).at(0).toString(), QStringLiteral("1"));
    EXPECT_TRUE(hungUp.at(0).at(1).toBool());
    EXPECT_EQ(control_.integer("dialup", "count", 1), 0);
    EXPECT_EQ(control_.integer("internet", "flags", 1), 0);

    // [autodial] result=0 makes the dial fail. A failed dial writes no count at all.
    writeControl("[autodial]\nresult=0\n");
    links_.dial();
    ASSERT_TRUE(dialed.wait(5000));
    EXPECT_FALSE(dialed.takeFirst().at(0).toBool());
    EXPECT_FALSE(control_.file().valueExists("dialup", "count"));

    // Each dial or hang-up appends one line to telmora.simlog, in call order.
    EXPECT_EQ(simlog(), "dial ok\nhangup\ndial fail\n");
}

}  // namespace
}  // namespace telmora::test
