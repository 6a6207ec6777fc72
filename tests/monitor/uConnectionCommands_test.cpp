// Dialing and hanging up depending on what the system reports, answered later by the source.

#include "uConnectionCommands.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "FakeConnections.h"
#include "IInternet.h"
#include "QStringPrint.h"
#include "ScriptedMessages.h"

namespace telmora::test {
namespace {

class FlagsInternet final : public IInternet {
public:
    std::uint32_t flags = 0;
    bool connectedState(std::uint32_t& out) override {
        out = flags;
        return flags != 0;
    }
};

const QString kDialFailed = QStringLiteral("Impossibile stabilire una connessione");
const QString kHangUpFailed = QStringLiteral("Impossibile chiudere la connessione");

struct CommandCase {
    const char* what;
    bool hangUp;  // otherwise dial
    std::uint32_t flags;
    bool linked;         // a connection is listed before the command
    bool sourceSaysYes;  // the source accepts the dial, or ends the link
    int dials, hangups;
    QString box;  // empty: none
};

class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() {
        QObject::connect(&commands, &ConnectionCommands::dialingChanged,
                         [this](bool on) { dialingSeen << on; });
        commands.logFailure = [this](const QString& reason) { logged << reason; };
    }

    FakeConnections source;
    ConnectionList list{{&source}};
    FlagsInternet internet;
    ScriptedMessages messages;
    ConnectionCommands commands{list, internet, messages};
    QList<bool> dialingSeen;
    QStringList logged;
};

TEST_F(CommandsTest, DialAndHangUpOnlyWhenTheStateCallsForIt) {
    const std::vector<CommandCase> cases = {
        {"dial while connected by modem", false, kConnModem, true, true, 0, 0, {}},
        {"dial while a LAN is up", false, kConnLan, false, true, 0, 0, {}},
        {"dial behind a proxy", false, kConnLan | kConnProxy, false, true, 0, 0, {}},
        {"dial while offline", false, 0, false, true, 1, 0, {}},
        {"dial refused", false, 0, false, false, 1, 0, kDialFailed},
        {"hang up while connected", true, kConnModem, true, true, 0, 1, {}},
        {"hang up while offline", true, 0, false, true, 0, 0, {}},
        // pppd's nodefaultroute, or a second link: the link shown is ended all the same.
        {"hang up a link without the default route", true, 0, true, true, 0, 1, {}},
        // Connected through a LAN only: there is no dial-up link to end.
        {"hang up with no link listed", true, kConnLan, false, true, 0, 0, {}},
        {"link still up after the hang-up", true, kConnModem, true, false, 0, 1, kHangUpFailed},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        source.dials = source.hangups = 0;
        source.links.clear();
        if (c.linked) source.connect();
        source.dialAccepted = source.hangUpEnds = c.sourceSaysYes;
        internet.flags = c.flags;
        messages.shown.clear();
        logged.clear();

        if (c.hangUp) {
            commands.HangUpConnection();
        } else {
            commands.DialConnection();
        }

        EXPECT_EQ(source.dials, c.dials);
        EXPECT_EQ(source.hangups, c.hangups);
        EXPECT_FALSE(commands.dialing());
        if (c.box.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_TRUE(logged.isEmpty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("error"));
            EXPECT_EQ(messages.shown[0].text, c.box);
            ASSERT_EQ(logged.size(), 1);
            EXPECT_TRUE(logged[0].startsWith(c.box + QStringLiteral(": ")))
                << logged[0].toStdString();
        }
    }
}

// The hang-up ends the connection the monitor describes and only that one: the call it follows,
// else the first listed.
TEST_F(CommandsTest, HangsUpTheShownConnectionOnly) {
    FakeConnections other;
    other.links = {FakeConnections::link(3, "Secondo")};
    source.links = {FakeConnections::link(7, "Primo"), FakeConnections::link(8, "Terzo")};
    ConnectionList both({&source, &other});
    ConnectionCommands twoSources(both, internet, messages);
    internet.flags = kConnModem;
    twoSources.HangUpConnection();
    EXPECT_EQ(source.hungUp, std::vector<std::string>{"7"});
    EXPECT_TRUE(other.hungUp.empty());

    // The monitor follows "Secondo", listed after the first source's links.
    source.links = {FakeConnections::link(7, "Primo"), FakeConnections::link(8, "Terzo")};
    source.hungUp.clear();
    const ConnectionListing listing = both.snapshot();
    ASSERT_EQ(listing.connections.size(), 3u);
    ASSERT_EQ(listing.connections.back().link.name, "Secondo");
    const std::uint32_t secondo = listing.connections.back().handle;
    twoSources.shownConnection = [secondo] { return std::optional<std::uint32_t>(secondo); };
    twoSources.HangUpConnection();
    EXPECT_TRUE(source.hungUp.empty());
    EXPECT_EQ(other.hungUp, std::vector<std::string>{"3"});
}

// The source accepts at once; the dial is done only when a connected link is listed, and one
// that never comes is a failure once the wait is over. Meanwhile a second dial asks nothing.
TEST_F(CommandsTest, ADialWaitsForItsLinkWithoutHoldingTheCaller) {
    source.holdAnswers = true;
    commands.setDialWait(std::chrono::milliseconds(300));
    commands.DialConnection();
    EXPECT_TRUE(commands.dialing());
    commands.DialConnection();
    EXPECT_EQ(source.dials, 1);

    emit source.dialAnswered(true, QString());                 // accepted, no link yet
    source.links = {FakeConnections::link(7, "Provider", 3)};  // negotiating: not yet
    QCoreApplication::processEvents();
    EXPECT_TRUE(commands.dialing());
    source.connect();
    emit source.linksChanged();
    EXPECT_FALSE(commands.dialing());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dialingSeen, (QList<bool>{true, false}));

    source.disconnect();
    dialingSeen.clear();
    commands.DialConnection();
    emit source.dialAnswered(true, QString());
    QElapsedTimer waited;
    waited.start();
    while (commands.dialing() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_FALSE(commands.dialing());
    EXPECT_EQ(dialingSeen, (QList<bool>{true, false}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kDialFailed);
    // A late answer of the source changes nothing.
    emit source.dialAnswered(false, QStringLiteral("tardi"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace telmora::test
