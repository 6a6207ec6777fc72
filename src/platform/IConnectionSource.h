#pragma once
// A source of connections: something on this system that brings up links the program counts as
// calls (pppd, the simulated platform, a network manager). It hands over a snapshot of its links
// and says when that snapshot changed; dialing and hanging up are requests, answered later by a
// signal, so that the caller never waits for a modem.

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ILinkCounters.h"

namespace telmora {

// Connection-state codes as the monitor shows them: below kLinkConnected the stages of a link
// being dialled (0 opening the port, 3 device connected, ...).
constexpr std::uint32_t kLinkConnected = 8192;
constexpr std::uint32_t kLinkDisconnected = 8193;

struct ConnectionLink {
    // Stable while the link lasts and unique within its source: a link that goes and comes back
    // under another key is a new call.
    std::string key;
    std::string name;        // the connection's name, as the call is recorded
    std::string deviceType;  // in words: "modem", "PPPoE", ...
    std::string deviceName;
    std::uint32_t state = kLinkConnected;
    std::uint32_t error = 0;  // non-zero: the link reports a failure
    // The link's IPv4 addresses; both empty while it has none.
    std::string clientIp;
    std::string serverIp;
    // What readCounters takes to read this link's byte counters.
    std::uint32_t counters = 0;

    bool operator==(const ConnectionLink&) const = default;
};

struct ConnectionSnapshot {
    // False when the source could not list its links this time.
    bool listed = true;
    std::vector<ConnectionLink> links;  // oldest first
};

class IConnectionSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~IConnectionSource() override = default;

    // Whether this kind of connection exists on this system at all; asked once by each list.
    virtual bool available() = 0;
    // Whether linksChanged follows every change of the snapshot, so that nobody has to ask for
    // one again and again; asked after available().
    virtual bool announcesChanges() { return false; }
    virtual ConnectionSnapshot snapshot() = 0;
    // The counters of a link of the last snapshot; nothing once it is gone, or when the system
    // keeps none for it.
    virtual std::optional<LinkCounters> readCounters(std::uint32_t counters) = 0;

    // Whether this source can dial now (the first that can, in the list's order, is asked).
    virtual bool canDial() = 0;
    // Starts dialing the source's default connection; answered by dialAnswered.
    virtual void dial() = 0;
    // Asks for that link to be ended; answered by hangUpAnswered.
    virtual void hangUp(const ConnectionLink& link) = 0;

signals:
    void linksChanged();
    // started: the dial was accepted and the link is on its way (whether it comes up is seen in
    // the snapshot); otherwise reason says why not, for the log.
    void dialAnswered(bool started, QString reason);
    // ended: the link is gone; otherwise it is still up, and reason says why.
    void hangUpAnswered(QString key, bool ended, QString reason);
};

}  // namespace telmora
