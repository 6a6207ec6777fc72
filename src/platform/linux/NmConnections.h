#pragma once
// NetworkManager's connections as a connection source, over the system bus. What its active
// connections, their devices and addresses are is kept from NetworkManager's own signals and
// never asked again on a timer: a snapshot reads memory. A connection is listed while it is
// activated and counted (see NmCountedRule). Bytes come from the device's statistics, which are
// asked to refresh each second while a counted connection uses the device, else from the
// interface's counters in sysfs. A modem is shown by the product name ModemManager gives it.
// Dialing activates the chosen profile (else the counted one used
// last) and hanging up deactivates the connection; both are answered when NetworkManager has
// answered, never waited for. When NetworkManager leaves the bus its connections leave the
// snapshot at once. Its profiles are offered to the user to choose which count and which one
// is dialed.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "IConnectionProfiles.h"
#include "IConnectionSource.h"
#include "LinuxNetRoots.h"
#include "NmCountedRule.h"

class QDBusServiceWatcher;

namespace telmora {

class NmConnections final : public IConnectionSource, public IConnectionProfiles {
    Q_OBJECT
public:
    // A profile NetworkManager keeps.
    struct Profile {
        QString path, id, uuid, type;
        quint64 timestamp = 0;  // last activated, seconds since 1970; 0 never
        int metered = 0;        // the profile's own setting: 1 yes, 2 no, 0 left to the device
    };

    // connectBus is called once, when the source is first asked whether it is available: the
    // bus wants the running application, which the platform is made before.
    explicit NmConnections(
        std::function<QDBusConnection()> connectBus = [] { return QDBusConnection::systemBus(); },
        CountedChoices choices = CountedChoices(), NetRoots roots = {});
    ~NmConnections() override;

    // True when the system bus answers: NetworkManager may come to it later.
    bool available() override;
    // Every change of the snapshot comes from NetworkManager's signals and says linksChanged.
    bool announcesChanges() override { return true; }
    ConnectionSnapshot snapshot() override { return snapshot_; }
    std::optional<LinkCounters> readCounters(std::uint32_t counters) override;
    bool canDial() override;
    void dial() override;
    void hangUp(const ConnectionLink& link) override;

    // Whether NetworkManager runs that interface now (then it is not pppd's to list).
    bool manages(const std::string& ifname) const;
    // Whether that interface is the device of a listed link: its default route is the call's.
    bool carriesCall(const std::string& ifname) const;
    // NetworkManager's profiles, as last heard.
    QList<Profile> profiles() const { return profiles_.values(); }
    // The profile dial() would bring up: the chosen one while it counts, else the counted one
    // used last; nothing when none counts.
    std::optional<Profile> profileToDial() const;

    bool running() override { return present_; }
    std::vector<ConnectionProfile> listProfiles() override;
    QString dialed() override { return choices_.dialed(); }
    void setCounted(const QString& uuid, bool counted) override;
    void setDialed(const QString& uuid) override { choices_.setDialed(uuid); }
    // How long a hang-up may take before it is answered as failed.
    void setHangUpWait(int ms) { hangUpWait_ = ms; }

private slots:
    void onPropertiesChanged(const QDBusMessage& message);
    void onStateChanged(const QDBusMessage& message);
    void onNewConnection(const QDBusMessage& message);
    void onConnectionRemoved(const QDBusMessage& message);
    void onConnectionUpdated(const QDBusMessage& message);

private:
    struct Device {
        bool loaded = false;  // its properties arrived
        std::uint32_t type = 0, metered = 0;
        QString iface, ipIface;
        QString udi;      // a modem's object in ModemManager
        QString product;  // the modem's maker and model, where ModemManager gives them
        bool productPending = false;
        bool hasStatistics = false;
        bool statisticsFresh = false;  // the figures follow the traffic (the refresh is on)
        quint64 received = 0, sent = 0;
        std::uint32_t refreshRate = 0;
        std::optional<std::uint32_t> rateBefore;  // set while we raised the refresh rate
    };
    struct Active {
        QString id, uuid, type, settings, ip4;
        std::uint32_t state = 0;
        QStringList devices;
        std::uint32_t handle = 0;
        // Properties a signal has set: newer than what an answer to GetAll sent before it says.
        QSet<QString> signalled;
    };
    struct Ip4 {
        QString address, gateway;
    };
    struct HangUp {
        QString key;
        std::unique_ptr<QTimer> timer;
    };

    // Connects to the bus and its signals, and asks NetworkManager what it has.
    void listen();
    void start();
    void forgetAll();
    void getAll(const QString& path, const QString& interface,
                std::function<void(const QVariantMap&)> done, std::function<void()> failed = {});
    QDBusMessage call(const QString& path, const QString& interface, const QString& method) const;
    void setActiveConnections(const QStringList& paths);
    void loadActive(const QString& path);
    void applyActive(const QString& path, const QVariantMap& properties, bool fromSignal);
    void loadDevice(const QString& path);
    void applyDevice(Device& device, const QString& interface, const QVariantMap& properties);
    void loadIp4(const QString& path);
    // Asks ModemManager for the modem's maker and model; the device waits for the answer.
    void loadProduct(const QString& devicePath, const QString& modemPath);
    void loadProfile(const QString& path);
    void loadProfiles();
    // The snapshot again from what is kept, the statistics' refresh set to match; says
    // linksChanged when the snapshot is another.
    void rebuild();
    bool counted(const Active& active) const;
    // A profile that is up is judged by its device as well.
    bool profileCounted(const Profile& profile) const;
    void setRefreshRate(const QString& device, std::uint32_t rate);
    void answerHangUp(const QString& activePath, bool ended, const QString& reason);

    std::function<QDBusConnection()> connectBus_;
    std::optional<QDBusConnection> bus_;
    CountedChoices choices_;
    NetRoots roots_;
    QDBusServiceWatcher* watcher_ = nullptr;
    bool present_ = false;
    // Answers to questions asked before NetworkManager last left are not heard.
    std::uint64_t generation_ = 0;
    // Signals of the manager's own properties heard: a list of active connections read before
    // one of them is older than it.
    std::uint64_t managerSignals_ = 0;
    std::uint32_t nextHandle_ = 0;
    int hangUpWait_ = 10000;
    QStringList activeOrder_;  // the active connections, as NetworkManager lists them
    QHash<QString, Active> active_;
    QHash<QString, Device> devices_;
    QHash<QString, Ip4> ip4_;
    QMap<QString, Profile> profiles_;
    std::map<QString, HangUp> hangUps_;  // by active connection
    ConnectionSnapshot snapshot_;
    // The interfaces of the listed links by their handle, for the counters.
    QHash<std::uint32_t, QString> counterDevice_;
};

}  // namespace telmora
