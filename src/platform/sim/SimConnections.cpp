/*
 * Simulates the dial-up connection source from [dialup] of telmora.sim. snapshot rebuilds the
 * links from the file on each call, and readCounters serves the byte counters of handle 1. dial
 * and hangUp write the new state back into the file, so later snapshots and the [internet] flags
 * that SimInternet reads follow it. Changes of the file emit linksChanged only after available()
 * has been called. dial and hangUp answer through a zero-delay timer, so their signals arrive
 * after the call has returned.
 */
#include "SimConnections.h"

#include <QTimer>

namespace telmora {

namespace {

const QString kDialUp = QStringLiteral("dialup");
const QString kInternet = QStringLiteral("internet");
const QString kFlags = QStringLiteral("flags");
const QString kCount = QStringLiteral("count");
// More than this many reads as a listing that failed, as a full table of connections would.
constexpr std::int64_t kMostConnections = 1000;

// The trimmed text is parsed as an unsigned decimal; a missing, empty, negative, non-numeric or
// overflowing value gives nothing.
std::optional<std::uint64_t> counter(const SimControl& control, const QString& key) {
    bool ok = false;
    const std::uint64_t value = control.text(kDialUp, key).trimmed().toULongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

bool SimConnections::available() {
    // The watch is made once, on the first call, with this as parent, and later calls reuse it;
    // announcesChanges turns true from then on.
    if (!watch_) {
        watch_ = new SimControlWatch(control_, this);
        connect(watch_, &SimControlWatch::changed, this, &SimConnections::linksChanged);
    }
    // A missing "loaded" key counts as 1, so the source is available unless the file sets it to 0.
    return control_.integer(kDialUp, QStringLiteral("loaded"), 1) != 0;
}

ConnectionSnapshot SimConnections::snapshot() {
    ConnectionSnapshot snapshot;
    // With fail set, the snapshot reports the listing as failed and carries no links.
    if (control_.integer(kDialUp, QStringLiteral("fail"), 0) != 0) {
        snapshot.listed = false;
        return snapshot;
    }
    // Clamped to the range 0 to 1000: -3 gives 0 links, 5000 gives 1000.
    const std::int64_t count =
        std::clamp<std::int64_t>(control_.integer(kDialUp, kCount, 0), 0, kMostConnections);
    // A status that cannot be read is state 0 without an error.
    const bool statusFails = control_.integer(kDialUp, QStringLiteral("statusfail"), 0) != 0;
    // A missing state key defaults to kLinkConnected; statusfail forces both state and error to 0.
    const auto state = static_cast<std::uint32_t>(
        statusFails ? 0 : control_.integer(kDialUp, QStringLiteral("state"), kLinkConnected));
    const auto error = static_cast<std::uint32_t>(
        statusFails ? 0 : control_.integer(kDialUp, QStringLiteral("error"), 0));
    for (std::int64_t i = 0; i < count; ++i) {
        ConnectionLink link;
        // Keys and counter handles are one-based: count 3 gives keys "1", "2", "3" and handles 1,
        // 2, 3.
        link.key = std::to_string(i + 1);
        link.counters = static_cast<std::uint32_t>(i + 1);
        link.state = state;
        link.error = error;
        snapshot.links.push_back(std::move(link));
    }
    if (count > 0) {
        // Only the first link gets a name, device and addresses; the device type defaults to
        // "modem".
        ConnectionLink& first = snapshot.links.front();
        first.name = control_.text(kDialUp, QStringLiteral("entry")).toStdString();
        first.deviceType =
            control_.text(kDialUp, QStringLiteral("devicetype"), QStringLiteral("modem"))
                .toStdString();
        first.deviceName = control_.text(kDialUp, QStringLiteral("devicename")).toStdString();
        // Without a client address the link has no addresses at all.
        const QString client = control_.text(kDialUp, QStringLiteral("clientip"));
        // The server address is read only when a client address is set.
        if (!client.isEmpty()) {
            first.clientIp = client.toStdString();
            first.serverIp = control_.text(kDialUp, QStringLiteral("serverip")).toStdString();
        }
    }
    return snapshot;
}

std::optional<LinkCounters> SimConnections::readCounters(std::uint32_t counters) {
    // Only handle 1 can be read, the first link's, and only while the listing does not fail and
    // holds at least one link.
    if (counters != 1 || control_.integer(kDialUp, QStringLiteral("fail"), 0) != 0 ||
        control_.integer(kDialUp, kCount, 0) < 1) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> received = counter(control_, QStringLiteral("rxbytes"));
    const std::optional<std::uint64_t> sent = counter(control_, QStringLiteral("txbytes"));
    // Both counters must parse, or no counters are returned at all.
    if (!received || !sent) return std::nullopt;
    return LinkCounters{*received, *sent};
}

void SimConnections::dial() {
    // A missing [autodial] result counts as success.
    const bool ok = control_.integer(QStringLiteral("autodial"), QStringLiteral("result"), 1) != 0;
    if (ok) {
        // Success writes one link, a new state and [internet] flags 1 into the file; a failure
        // writes nothing.
        control_.set(kDialUp, kCount, QStringLiteral("1"));
        control_.set(kDialUp, QStringLiteral("state"), QStringLiteral("8192"));
        control_.set(kInternet, kFlags, QStringLiteral("1"));
    }
    log_.write(ok ? QStringLiteral("dial ok") : QStringLiteral("dial fail"));
    // Deferred to the event loop with this as context, so no signal fires once the object is gone.
    QTimer::singleShot(0, this, [this, ok] {
        emit dialAnswered(ok, ok ? QString() : QStringLiteral("[autodial] result=0"));
        if (ok) emit linksChanged();
    });
}

void SimConnections::hangUp(const ConnectionLink& link) {
    // The whole listing drops to count 0 and the Internet flags to 0, whichever link is passed in.
    control_.set(kDialUp, kCount, QStringLiteral("0"));
    control_.set(kInternet, kFlags, QStringLiteral("0"));
    log_.write(QStringLiteral("hangup"));
    // The key is copied into the lambda because the link reference need not outlive this call.
    QTimer::singleShot(0, this, [this, key = QString::fromStdString(link.key)] {
        emit hangUpAnswered(key, true, QString());
        emit linksChanged();
    });
}

}  // namespace telmora
