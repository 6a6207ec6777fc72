// Creation, Enabled and PollInterval, the read-only properties, the local host lookups and the
// status texts.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVariant>

#include "FakeConnections.h"
#include "FakeHost.h"
#include "uError.h"
#include "uRasMonitor.h"

namespace telmora::test {
namespace {

class RasMonitorTest : public ::testing::Test {
protected:
    // Finds the monitor's child QTimer by its object name, so the tests can read whether it runs
    // and with which interval.
    QTimer* pollTimer(TRasMonitor& m) { return m.findChild<QTimer*>(QStringLiteral("PollTimer")); }

    FakeConnections source;
    ConnectionList list{{&source}};
    FakeHost host;
};

// LocalIP and LocalHost come from FakeHost when the monitor is made; askedFor shows the address
// was looked up for the name the host reported.
TEST_F(RasMonitorTest, StartsDisabledOfflineWithASnapshotOfTheHost) {
    TRasMonitor monitor(list, host);
    EXPECT_FALSE(monitor.Enabled());
    EXPECT_EQ(monitor.PollInterval(), 1000);
    EXPECT_FALSE(monitor.Online());
    EXPECT_TRUE(monitor.RasApiLoaded());
    EXPECT_EQ(monitor.CurrentConnection(), 0u);
    EXPECT_EQ(monitor.ConnectionDetails(), TRasConnectionDetails{});
    EXPECT_EQ(monitor.LocalIP(), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(monitor.LocalHost(), QStringLiteral("pc-ufficio"));
    EXPECT_EQ(host.askedFor, "pc-ufficio");
    EXPECT_FALSE(pollTimer(monitor)->isActive());

    // The lookups are asked again at each call; the properties keep the values at creation.
    host.name = "portatile";
    // Changing the fake host after creation shows GetLocalHost and GetLocalIP asking again while
    // the properties keep their first values.
    host.address = std::array<std::uint8_t, 4>{10, 0, 0, 17};
    EXPECT_EQ(monitor.GetLocalHost(), QStringLiteral("portatile"));
    EXPECT_EQ(monitor.GetLocalIP(), QStringLiteral("10.0.0.17"));
    EXPECT_EQ(monitor.LocalIP(), QStringLiteral("192.168.1.5"));

    // With both lookups failing, each getter returns an empty string rather than the value it gave
    // before.
    host.name.reset();
    host.address.reset();
    EXPECT_EQ(monitor.GetLocalHost(), QString());
    EXPECT_EQ(monitor.GetLocalIP(), QString());
}

// setProperty returns false for each read-only property, and the values read afterwards are those
// from creation.
TEST_F(RasMonitorTest, IgnoresWritesToReadOnlyProperties) {
    TRasMonitor monitor(list, host);
    EXPECT_FALSE(monitor.setProperty("Online", true));
    EXPECT_FALSE(monitor.setProperty("RasApiLoaded", false));
    EXPECT_FALSE(monitor.setProperty("LocalIP", QStringLiteral("1.2.3.4")));
    EXPECT_FALSE(monitor.setProperty("LocalHost", QStringLiteral("altro")));
    EXPECT_FALSE(monitor.Online());
    EXPECT_TRUE(monitor.RasApiLoaded());
    EXPECT_EQ(monitor.LocalIP(), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(monitor.LocalHost(), QStringLiteral("pc-ufficio"));
}

// The only source reports itself not loaded, so the list has no library and the monitor refuses
// both values, not just enabling.
TEST_F(RasMonitorTest, RefusesToEnableOrDisableWithoutTheLibrary) {
    source.loaded = false;
    ConnectionList none({&source});
    TRasMonitor monitor(none, host);
    EXPECT_FALSE(monitor.RasApiLoaded());
    for (bool value : {true, false}) {
        try {
            monitor.setEnabled(value);
            ADD_FAILURE() << "no error for " << value;
        } catch (const Error& e) {
            EXPECT_EQ(e.source(), QStringLiteral("TRasMonitor"));
            EXPECT_EQ(e.message(),
                      QStringLiteral("RASAPI Not Loaded, unable to access RAS Functions"));
        }
    }
    // After both refusals nothing is switched on: Enabled stays false and the timer stays off.
    EXPECT_FALSE(monitor.Enabled());
    EXPECT_FALSE(pollTimer(monitor)->isActive());
}

// Each list asks its sources when it is made, and nothing is kept for the process: a monitor
// made later sees the sources as they are then.
TEST_F(RasMonitorTest, HasTheLibraryWhenAnySourceExists) {
    FakeConnections missing;
    missing.loaded = false;
    ConnectionList both({&missing, &source});
    EXPECT_TRUE(TRasMonitor(both, host).RasApiLoaded());
    ConnectionList onlyMissing({&missing});
    EXPECT_FALSE(TRasMonitor(onlyMissing, host).RasApiLoaded());
    // The flag is flipped only after the first two lists are made; the third list, made
    // afterwards, sees the source as loaded.
    missing.loaded = true;
    ConnectionList later({&missing});
    EXPECT_TRUE(TRasMonitor(later, host).RasApiLoaded());
}

// Where every source announces its changes the list is read once when enabled and then only
// after an announcement; a list that could not be read is polled until it can be again. One
// source that does not announce makes the monitor poll.
TEST_F(RasMonitorTest, ReadsTheListAfterAnnouncementsWhereEverySourceMakesThem) {
    // Runs the event loop five times, up to 10 ms each, so reads queued after an announcement get
    // done before the checks.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // One announcing source next to a silent one is enough to make the monitor poll.
    source.announces = true;
    FakeConnections silent;
    ConnectionList mixed({&source, &silent});
    TRasMonitor polled(mixed, host);
    polled.setEnabled(true);
    EXPECT_TRUE(polled.polling());
    polled.setEnabled(false);

    ConnectionList announced({&source});
    TRasMonitor monitor(announced, host);
    monitor.setEnabled(true);
    settle();
    EXPECT_FALSE(monitor.polling());
    // The reads done on enabling; the second settle shows that no more happen without an
    // announcement.
    const int readAtStart = source.snapshots;
    EXPECT_GE(readAtStart, 1);
    settle();
    EXPECT_EQ(source.snapshots, readAtStart);

    source.connect("Casa");
    // Two announcements in a row lead to a single read, readAtStart + 1.
    source.changed();
    source.changed();
    settle();
    EXPECT_TRUE(monitor.Online());
    EXPECT_EQ(source.snapshots, readAtStart + 1);

    // A read that fails after an announcement takes the monitor offline and switches polling on;
    // the successful poll below switches it off again.
    source.listFails = true;
    source.changed();
    settle();
    EXPECT_FALSE(monitor.Online());
    EXPECT_TRUE(monitor.polling());
    source.listFails = false;
    monitor.PollConnections();
    EXPECT_FALSE(monitor.polling());
}

// The interval is taken only when the timer starts: enabling again while enabled leaves it at
// 1000, and only off then on gives 250.
TEST_F(RasMonitorTest, TakesThePollIntervalWhenPollingIsSwitchedOn) {
    TRasMonitor monitor(list, host);
    monitor.setEnabled(true);
    EXPECT_TRUE(pollTimer(monitor)->isActive());
    EXPECT_EQ(pollTimer(monitor)->interval(), 1000);

    monitor.setPollInterval(250);
    monitor.setEnabled(true);  // no change: the running timer keeps its interval
    EXPECT_EQ(monitor.PollInterval(), 250);
    EXPECT_EQ(pollTimer(monitor)->interval(), 1000);

    monitor.setEnabled(false);
    EXPECT_FALSE(pollTimer(monitor)->isActive());
    monitor.setEnabled(true);
    EXPECT_EQ(pollTimer(monitor)->interval(), 250);
}

// The monitor is polled online before it is enabled, so toggling Enabled must raise neither
// connected nor disconnected and must leave the record as it was.
TEST_F(RasMonitorTest, SwitchingPollingOffAndOnWhileOnlineRaisesNothing) {
    source.connect();
    TRasMonitor monitor(list, host);
    monitor.PollConnections();
    ASSERT_TRUE(monitor.Online());
    const TRasConnectionDetails before = monitor.ConnectionDetails();

    int events = 0;
    QObject::connect(&monitor, &TRasMonitor::OnRasConnected, [&] { ++events; });
    QObject::connect(&monitor, &TRasMonitor::OnRasDisconnected, [&] { ++events; });
    monitor.setEnabled(true);
    monitor.setEnabled(false);
    monitor.setEnabled(true);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(monitor.Online());
    EXPECT_EQ(monitor.ConnectionDetails(), before);
}

// A 10 ms interval; the loop waits for three reads or 5 s, and connected must come once since only
// the first poll goes online.
TEST_F(RasMonitorTest, PollsOnItsTimer) {
    source.connect();
    TRasMonitor monitor(list, host);
    int connected = 0;
    QObject::connect(&monitor, &TRasMonitor::OnRasConnected, [&] { ++connected; });
    monitor.setPollInterval(10);
    monitor.setEnabled(true);

    QElapsedTimer waited;
    waited.start();
    while (source.snapshots < 3 && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_GE(source.snapshots, 3);
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(monitor.Online());
}

// The gaps, 22, 4095, 4100, 8191, 8194 and the largest value, read empty: only the listed states
// have a text.
TEST(StatusToText, GivesEveryStateItsText) {
    const std::vector<std::pair<std::uint32_t, const char*>> states = {
        {0, "Opening port"},
        {1, "Port opened"},
        {2, "Connecting device"},
        {3, "Device connected"},
        {4, "All devices connected"},
        {5, "Start authenticating"},
        {6, "Authentication: notify"},
        {7, "Authentication: retry"},
        {8, "Authentication: callback"},
        {9, "Authentication: change password"},
        {10, "Authentication: projecting"},
        {11, "Authentication: link speed"},
        {12, "Authentication: acknowledge"},
        {13, "Authentication: reauthenticate"},
        {14, "Authenticated"},
        {15, "Preparing for callback"},
        {16, "Waiting for modem reset"},
        {17, "Waiting for callback"},
        {18, "Projected"},
        {19, "Start authentication"},
        {20, "Callback complete"},
        {21, "Logging on network"},
        {22, ""},
        {4095, ""},
        {4096, "Interactive"},
        {4097, "Retry Authentication"},
        {4098, "Callback set by caller"},
        {4099, "Password expired"},
        {4100, ""},
        {8191, ""},
        {8192, "Connected"},
        {8193, "Disconnected"},
        {8194, ""},
        {0xFFFFFFFFu, ""},
    };
    for (const auto& [state, text] : states) {
        EXPECT_EQ(StatusToText(state, 0), QString::fromLatin1(text)) << state;
    }
}

// Any nonzero error code, 1 or the largest value, gives the error text whatever the state.
TEST(StatusToText, AnyErrorCodeReadsErrorWhateverTheState) {
    for (std::uint32_t state : {0u, 8192u, 8193u, 22u}) {
        EXPECT_EQ(StatusToText(state, 1), QStringLiteral("ERRROR")) << state;
        EXPECT_EQ(StatusToText(state, 0xFFFFFFFFu), QStringLiteral("ERRROR")) << state;
    }
}

}  // namespace
}  // namespace telmora::test
