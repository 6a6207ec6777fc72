#include "uRasMonitor.h"

#include <QTimer>
#include <optional>

#include "uError.h"

namespace telmora {

TRasMonitor::TRasMonitor(ConnectionList& connections, IHostInfo& host, QObject* parent)
    : QObject(parent),
      connections_(connections),
      host_(host),
      pollTimer_(new QTimer(this)),
      announcedPoll_(new QTimer(this)) {
    pollTimer_->setObjectName(QStringLiteral("PollTimer"));
    pollTimer_->setInterval(kDefaultPollInterval);
    connect(pollTimer_, &QTimer::timeout, this, &TRasMonitor::PollConnections);
    announcedPoll_->setSingleShot(true);
    announcedPoll_->setInterval(0);
    connect(announcedPoll_, &QTimer::timeout, this, &TRasMonitor::PollConnections);
    localIp_ = GetLocalIP();
    localHost_ = GetLocalHost();
    rasApiLoaded_ = connections_.available();
    announced_ = rasApiLoaded_ && connections_.announcesChanges();
    connect(&connections_, &ConnectionList::changed, this, [this] {
        if (enabled_ && announced_) announcedPoll_->start();
    });
}

TRasMonitor::~TRasMonitor() {
    pollTimer_->stop();
    announcedPoll_->stop();
}

bool TRasMonitor::polling() const {
    return pollTimer_->isActive();
}

void TRasMonitor::setEnabled(bool value) {
    if (!rasApiLoaded_) {
        throw Error(QStringLiteral("TRasMonitor"),
                    QStringLiteral("RASAPI Not Loaded, unable to access RAS Functions"));
    }
    if (value == enabled_) return;
    enabled_ = value;
    pollTimer_->setInterval(pollInterval_);
    if (value && announced_) {
        // What is up already is read once; after that only announcements bring a read.
        announcedPoll_->start();
    } else if (value) {
        pollTimer_->start();
    } else {
        pollTimer_->stop();
        announcedPoll_->stop();
    }
}

void TRasMonitor::PollConnections() {
    details_.clear();

    const ConnectionListing listing = connections_.snapshot();
    // A list that could not be read announces nothing when it can be read again: it is polled
    // until then.
    if (announced_ && enabled_) {
        if (!listing.listed) {
            pollTimer_->start();
        } else {
            pollTimer_->stop();
        }
    }
    if (!listing.listed || listing.connections.empty() ||
        listing.connections.size() > kMostConnections) {
        // A failed enumeration ends the connection too: the session so far must be written, and
        // a connection found again later is a new one.
        if (online_) goOffline();
        return;
    }

    // The call that went online has ended while another link is still up: its session is over
    // and written under its own name, and the link now listed first is a call of its own.
    if (online_ && !isListed(listing, onlineConnection_)) goOffline();

    // Only the first connection is described, however many there are.
    const ListedConnection& first = listing.connections.front();
    currentConnection_ = first.handle;
    const QString statusText = StatusToText(first.link.state, first.link.error);
    fillFromEntry(first, statusText);

    // While online nothing is raised for as long as the call that went online is listed.
    if (online_) return;

    if (first.link.state == kLinkConnected) {
        online_ = true;
        onlineConnection_ = first.handle;
        // The addresses only in the record of the poll that goes online.
        TRasConnectionDetails::copyText(details_.IPAddress, first.link.clientIp);
        TRasConnectionDetails::copyText(details_.ServerIPAddress, first.link.serverIp);
        emit OnRasConnected(details_);
    }
    if (!statusText.isEmpty()) emit OnRasStatusChanged(details_, statusText);
}

bool TRasMonitor::isListed(const ConnectionListing& listing, std::uint32_t handle) {
    for (const ListedConnection& c : listing.connections) {
        if (c.handle == handle) return true;
    }
    return false;
}

void TRasMonitor::goOffline() {
    online_ = false;
    emit OnRasDisconnected(details_);
}

void TRasMonitor::fillFromEntry(const ListedConnection& entry, const QString& statusText) {
    details_.StatusText = statusText.left(TRasConnectionDetails::kStatusTextMax);
    details_.RasConn = entry.handle;
    TRasConnectionDetails::copyText(details_.EntryName, entry.link.name);
    TRasConnectionDetails::copyText(details_.DeviceType, entry.link.deviceType);
    TRasConnectionDetails::copyText(details_.DeviceName, entry.link.deviceName);
}

QString TRasMonitor::GetLocalIP() {
    const std::optional<std::array<std::uint8_t, 4>> address = host_.localAddress();
    if (!address) return {};
    const auto& b = *address;
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

QString TRasMonitor::GetLocalHost() {
    const std::optional<std::string> name = host_.hostName();
    return name ? QString::fromLocal8Bit(name->c_str()) : QString();
}

}  // namespace telmora
