#pragma once
// The dial-up connection monitor: reads the list of connections on the main thread, keeps the
// Online flag and the record of the first connection, and tells when a connection comes up and
// when it goes away. Where every source announces its changes the list is read after each
// announcement (and once when enabled); otherwise it is polled. It also answers the local host
// name and address.

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "IHostInfo.h"
#include "uConnectionList.h"
#include "uRasConnectionDetails.h"

class QTimer;

namespace telmora {

// The text of a connection state; any non-zero error code reads "ERRROR", an unknown state is
// the empty text.
QString StatusToText(std::uint32_t state, std::uint32_t error);

class TRasMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int PollInterval READ PollInterval WRITE setPollInterval)
    Q_PROPERTY(bool Online READ Online)
    Q_PROPERTY(bool RasApiLoaded READ RasApiLoaded)
    Q_PROPERTY(QString LocalIP READ LocalIP)
    Q_PROPERTY(QString LocalHost READ LocalHost)

public:
    static constexpr int kDefaultPollInterval = 1000;
    // More connections than this read as a listing that failed, as they always have.
    static constexpr std::size_t kMostConnections = 8;

    // RasApiLoaded is whether the list has any source of connections on this system.
    TRasMonitor(ConnectionList& connections, IHostInfo& host, QObject* parent = nullptr);
    ~TRasMonitor() override;

    bool Enabled() const { return enabled_; }
    // Throws Error when the dial-up library is not loaded, whatever the value.
    void setEnabled(bool value);
    int PollInterval() const { return pollInterval_; }
    // Read when polling is next switched on; used only where some source does not announce its
    // changes, or while the list cannot be read.
    void setPollInterval(int milliseconds) { pollInterval_ = milliseconds; }

    bool Online() const { return online_; }
    bool RasApiLoaded() const { return rasApiLoaded_; }
    // The address and host name when the monitor was created.
    const QString& LocalIP() const { return localIp_; }
    const QString& LocalHost() const { return localHost_; }

    const TRasConnectionDetails& ConnectionDetails() const { return details_; }
    std::uint32_t CurrentConnection() const { return currentConnection_; }

    // Polls by the timer, not only after an announcement.
    bool polling() const;
    // One poll of the list of connections; the timer calls it, tests may call it directly.
    void PollConnections();

    // Asked afresh at every call. The address is the one the host reports in use (see
    // IHostInfo::localAddress), empty when it has none.
    // The handle of the call that went online, while it lasts.
    std::optional<std::uint32_t> onlineConnection() const {
        return online_ ? std::optional<std::uint32_t>(onlineConnection_) : std::nullopt;
    }
    QString GetLocalIP();
    QString GetLocalHost();

signals:
    // Listeners get the record by value: their copy stays as it was when the event was raised,
    // and any number of them can follow one connection.
    void OnRasConnected(telmora::TRasConnectionDetails details);
    void OnRasDisconnected(telmora::TRasConnectionDetails details);
    void OnRasStatusChanged(telmora::TRasConnectionDetails details, QString status);

private:
    void goOffline();
    static bool isListed(const ConnectionListing& listing, std::uint32_t handle);
    void fillFromEntry(const ListedConnection& entry, const QString& statusText);

    ConnectionList& connections_;
    IHostInfo& host_;
    QTimer* pollTimer_;
    // Runs one poll on the next turn of the event loop after announcements, however many.
    QTimer* announcedPoll_;
    bool announced_ = false;
    bool enabled_ = false;
    int pollInterval_ = kDefaultPollInterval;
    bool online_ = false;
    bool rasApiLoaded_ = false;
    QString localIp_;
    QString localHost_;
    std::uint32_t currentConnection_ = 0;
    // The connection whose connected event was raised: while it is listed the monitor stays
    // online, whichever link is listed first.
    std::uint32_t onlineConnection_ = 0;
    TRasConnectionDetails details_;
};

}  // namespace telmora
