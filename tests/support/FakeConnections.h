#pragma once
// A source of connections for tests: plain state a test sets and reads.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "IConnectionSource.h"

namespace telmora::test {

// A source of connections whose links a test sets. connect() lists one connected link (counter
// handle 7); dialing and hanging up are counted and answered at once, or held until the test
// answers them when holdAnswers is set.
class FakeConnections final : public IConnectionSource {
public:
    bool loaded = true;
    bool listFails = false;
    std::vector<ConnectionLink> links;
    int snapshots = 0;
    // The counters of every link: nothing while unset or once it is gone.
    std::optional<LinkCounters> counters;
    std::vector<std::uint32_t> countersRead;
    bool dialAccepted = true;  // an accepted dial lists the link "Provider" at once
    bool hangUpEnds = true;    // a hang-up that ends takes every link away
    bool holdAnswers = false;
    int dials = 0, hangups = 0;
    std::vector<std::string> hungUp;  // the keys asked to end

    // Set: says linksChanged itself (changed() below), and the monitor does not poll.
    bool announces = false;
    bool available() override { return loaded; }
    bool announcesChanges() override { return announces; }
    void changed() { emit linksChanged(); }
    ConnectionSnapshot snapshot() override {
        ++snapshots;
        if (listFails) return ConnectionSnapshot{false, {}};
        return ConnectionSnapshot{true, links};
    }
    std::optional<LinkCounters> readCounters(std::uint32_t handle) override {
        countersRead.push_back(handle);
        return counters;
    }
    bool canDial() override { return true; }
    void dial() override {
        ++dials;
        if (!holdAnswers) answerDial(dialAccepted);
    }
    void hangUp(const ConnectionLink& link) override {
        ++hangups;
        hungUp.push_back(link.key);
        if (!holdAnswers) answerHangUp(hangUpEnds);
    }
    void answerDial(bool accepted) {
        if (accepted) connect();
        emit dialAnswered(accepted, accepted ? QString() : QStringLiteral("rifiutata"));
    }
    void answerHangUp(bool ended) {
        const QString key = hungUp.empty() ? QString() : QString::fromStdString(hungUp.back());
        if (ended) disconnect();
        emit hangUpAnswered(key, ended, ended ? QString() : QStringLiteral("ancora attiva"));
    }

    static ConnectionLink link(std::uint32_t handle, const std::string& entry,
                               std::uint32_t state = kLinkConnected) {
        ConnectionLink l;
        l.key = std::to_string(handle);
        l.name = entry;
        l.deviceType = "modem";
        l.deviceName = "ttyS0";
        l.state = state;
        l.clientIp = "10.0.0.2";
        l.serverIp = "10.0.0.1";
        l.counters = handle;
        return l;
    }
    void connect(const std::string& entry = "Provider") { links = {link(7, entry)}; }
    void disconnect() { links.clear(); }
};

}  // namespace telmora::test
