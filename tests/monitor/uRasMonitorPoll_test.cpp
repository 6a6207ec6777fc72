// The poll as a state machine: one scripted listing per row, run in sequence on one monitor,
// checking the events raised, Online and the details record after each poll.

#include <gtest/gtest.h>

#include <QStringList>

#include "FakeConnections.h"
#include "FakeHost.h"
#include "uRasMonitor.h"

namespace telmora::test {
namespace {

// Builds a second link with key 9 and its own device type and name, so the per-row device check,
// which reads the first listed link, has values to compare whenever Ufficio comes first.
ConnectionLink office() {
    ConnectionLink link = FakeConnections::link(9, "Ufficio");
    link.deviceType = "isdn";
    link.deviceName = "ttyS1";
    return link;
}

// What the source lists at one poll.
struct Answer {
    // When set, the source fails to list even though links is filled; listFails() keeps a Provider
    // link there so the rows show that a failed listing counts as no connection, not as that link.
    bool listFails = false;
    std::vector<ConnectionLink> links;
};

Answer listFails() {
    return {true, {FakeConnections::link(7, "Provider")}};
}
Answer none() {
    return {};
}
// One Provider link with key 7 in the given state and error code; the rows rely on StatusToText,
// so 8192 reads "Connected", 2 "Connecting device" and any nonzero error "ERRROR".
Answer first(std::uint32_t state, std::uint32_t error = 0) {
    ConnectionLink link = FakeConnections::link(7, "Provider", state);
    link.error = error;
    return {false, {link}};
}

// The rows run in order on one monitor, so each expectation depends on the rows before it: "stays
// online, addresses cleared" expects no events because the row before already went online.
struct PollCase {
    const char* what;
    Answer answer;
    // Expected after the poll: the events in order, Online, CurrentConnection, and the record
    // as handle|entry|status text|client address.
    const char* events;
    bool online;
    std::uint32_t currentConnection;
    const char* details;
};

QString describe(const TRasConnectionDetails& d) {
    return d == TRasConnectionDetails{}
               ? QStringLiteral("zero")
               : d.entryName() + ',' + d.ipAddress() + ',' + d.serverIpAddress();
}

// The handle prints as a number, so the empty record reads "0|||".
QString fields(const TRasConnectionDetails& d) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(d.RasConn)
        .arg(d.entryName(), d.StatusText, d.ipAddress());
}

// The handles are the list's: Provider is 1 while it stays listed; a link that went and comes
// back is a new one.
TEST(RasMonitorPoll, FollowsTheStateTable) {
    // A Connected link with both addresses cleared, to show that going online still raises
    // connected and a status, with empty addresses.
    Answer withoutAddresses = first(8192);
    withoutAddresses.links[0].clientIp.clear();
    withoutAddresses.links[0].serverIp.clear();
    // What each passage from offline to online raises: connected with the record, then the status
    // text.
    const char* const goingOnline = "connected(Provider,10.0.0.2,10.0.0.1) status(Connected)";

    // clang-format off
    const std::vector<PollCase> cases = {
        {"offline, listing fails", listFails(), "", false, 0, "0|||"},
        {"offline, no connection", none(), "", false, 0, "0|||"},
        {"dialing", first(2), "status(Connecting device)", false, 1,
         "1|Provider|Connecting device|"},
        {"dialing reports an error", first(5, 678), "status(ERRROR)", false, 1,
         "1|Provider|ERRROR|"},
        {"opening the port", first(0), "status(Opening port)", false, 1,
         "1|Provider|Opening port|"},
        {"unknown state has no text", first(30000), "", false, 1, "1|Provider||"},
        {"disconnected state", first(8193), "status(Disconnected)", false, 1,
         "1|Provider|Disconnected|"},
        {"goes online", first(8192), goingOnline, true, 1, "1|Provider|Connected|10.0.0.2"},
        {"stays online, addresses cleared", first(8192), "", true, 1, "1|Provider|Connected|"},
        {"online whatever the state", first(3), "", true, 1, "1|Provider|Device connected|"},
        {"first entry changes", {false, {office(), first(8192).links[0]}}, "", true, 2,
         "2|Ufficio|Connected|"},
        {"the call that went online ends, another stays",
         {false, {office()}}, "disconnected(zero) connected(Ufficio,10.0.0.2,10.0.0.1) "
         "status(Connected)", true, 2, "2|Ufficio|Connected|10.0.0.2"},
        {"no connection left", none(), "disconnected(zero)", false, 2, "0|||"},
        {"online without addresses", withoutAddresses, "connected(Provider,,) status(Connected)",
         true, 3, "3|Provider|Connected|"},
        {"listing fails while online", listFails(), "disconnected(zero)", false, 3, "0|||"},
        {"found again: a new session", first(8192), goingOnline, true, 3,
         "3|Provider|Connected|10.0.0.2"},
        {"more than eight connections", {false, std::vector<ConnectionLink>(9, office())},
         "disconnected(zero)", false, 3, "0|||"},
        {"listing fails while offline", listFails(), "", false, 3, "0|||"},
    };
    // clang-format on

    FakeConnections source;
    // The list hands out the handles: Provider gets 1, Ufficio 2, and Provider back after "no
    // connection left" gets 3, while CurrentConnection keeps the last handle even when the record
    // is empty.
    ConnectionList list({&source});
    FakeHost host;
    TRasMonitor monitor(list, host);
    QStringList events;
    QObject::connect(&monitor, &TRasMonitor::OnRasConnected, [&](TRasConnectionDetails d) {
        events << QStringLiteral("connected(%1)").arg(describe(d));
    });
    QObject::connect(&monitor, &TRasMonitor::OnRasDisconnected, [&](TRasConnectionDetails d) {
        events << QStringLiteral("disconnected(%1)").arg(describe(d));
    });
    QObject::connect(&monitor, &TRasMonitor::OnRasStatusChanged,
                     [&](TRasConnectionDetails d, QString text) {
                         EXPECT_EQ(d.StatusText, text);
                         events << QStringLiteral("status(%1)").arg(text);
                     });

    // Each row sets both the failure flag and the links, so no row inherits the listing of the row
    // before.
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.what);
        source.listFails = c.answer.listFails;
        source.links = c.answer.links;
        events.clear();

        monitor.PollConnections();

        const TRasConnectionDetails& d = monitor.ConnectionDetails();
        EXPECT_EQ(events.join(' '), QString::fromLatin1(c.events));
        EXPECT_EQ(monitor.Online(), c.online);
        EXPECT_EQ(monitor.CurrentConnection(), c.currentConnection);
        EXPECT_EQ(fields(d), QString::fromLatin1(c.details));
        // Only a nonzero handle has a record; it is built from the first listed link, so its
        // device fields must match links[0], and the client and server addresses are empty or set
        // together.
        if (d.RasConn != 0) {
            const ConnectionLink& entry = c.answer.links[0];
            EXPECT_EQ(d.deviceType(), QString::fromStdString(entry.deviceType));
            EXPECT_EQ(d.deviceName(), QString::fromStdString(entry.deviceName));
            EXPECT_EQ(d.serverIpAddress().isEmpty(), d.ipAddress().isEmpty());
        }
    }
}

TEST(RasMonitorPoll, CutsTextsToTheirFieldsWithoutSplittingACharacter) {
    FakeConnections source;
    ConnectionLink link = FakeConnections::link(1, std::string(300, 'e'));
    // Fifteen single-byte characters followed by a two-byte UTF-8 sequence, 17 bytes in all.
    link.deviceType = "modem-" + std::string(9, 'x') + "\xC3\xA8";
    link.deviceName = std::string(200, 'd');
    source.links = {link};
    ConnectionList list({&source});
    FakeHost host;
    TRasMonitor monitor(list, host);
    monitor.PollConnections();

    const TRasConnectionDetails& d = monitor.ConnectionDetails();
    EXPECT_EQ(d.entryName(), QString(256, 'e'));
    // 15 single bytes fit beside the two-byte character, which is dropped whole.
    EXPECT_EQ(d.deviceType(), QStringLiteral("modem-xxxxxxxxx"));
    EXPECT_EQ(d.deviceName(), QString(128, 'd'));
}

}  // namespace
}  // namespace telmora::test
