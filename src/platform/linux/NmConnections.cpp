/*
 * Tracks NetworkManager's active connections over the system bus and turns them into a
 * ConnectionSnapshot of counted links. listen() subscribes to NetworkManager's signals and start()
 * asks for its ActiveConnections. Each new active path is read with GetAll, which in turn reads
 * its devices, its IPv4 configuration and, for a modem, a product name from ModemManager; profiles
 * are listed and read separately. Every answer or signal updates the kept hashes and calls
 * rebuild(), which lists only activated, counted connections whose facts are all known and sets
 * the statistics refresh to match. Asynchronous answers carry generation_ and drop themselves once
 * forgetAll() has raised it.
 */
#include "NmConnections.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QSet>
#include <algorithm>

namespace telmora {

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kActive = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kDevice = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kStatistics = QStringLiteral("org.freedesktop.NetworkManager.Device.Statistics");
const QString kIp4 = QStringLiteral("org.freedesktop.NetworkManager.IP4Config");
const QString kSettings = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kProfile = QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kModemManager = QStringLiteral("org.freedesktop.ModemManager1");
const QString kModem = QStringLiteral("org.freedesktop.ModemManager1.Modem");
const QString kModemPaths = QStringLiteral("/org/freedesktop/ModemManager1/Modem/");

// Compared with an active connection's State; listHelpers test `<= kActivated` for "not yet past
// activated" and `>= kDeactivated` for "down".
constexpr std::uint32_t kActivated = 2;
constexpr std::uint32_t kDeactivated = 4;
// RefreshRateMs asked while a listed link uses a device, in milliseconds, so the Statistics
// figures update each second.
constexpr std::uint32_t kStatisticsRate = 1000;
// Most UTF-16 units of a connection's Id copied into a link's name by QString::left.
constexpr int kNameLimit = 256;
// Compared with a device's DeviceType to decide whether ModemManager is asked for a product name.
constexpr std::uint32_t kModemDevice = 8;
// A ModemManager that does not answer soon leaves the modem named by its interface.
constexpr int kProductWaitMs = 2000;

using SettingsMap = QMap<QString, QVariantMap>;

// A signal delivers an `ao` value as a QDBusArgument and a typed reply as a ready list, so both
// forms are read. The root path "/" means none and is dropped, so ["/a/1", "/"] gives ["/a/1"].
QStringList paths(const QVariant& value) {
    QList<QDBusObjectPath> list;
    if (value.canConvert<QDBusArgument>()) {
        list = qdbus_cast<QList<QDBusObjectPath>>(value.value<QDBusArgument>());
    } else {
        list = value.value<QList<QDBusObjectPath>>();
    }
    QStringList out;
    for (const QDBusObjectPath& p : list) {
        if (p.path() != QStringLiteral("/")) out << p.path();
    }
    return out;
}

// Callers test the result with isEmpty() to tell whether an Ip4Config or a profile is set at all.
QString path(const QVariant& value) {
    const QString p = value.value<QDBusObjectPath>().path();
    return p == QStringLiteral("/") ? QString() : p;
}

// The a{sv} of PropertiesChanged reaches the slot still marshalled; a plain map passes through
// toMap().
QVariantMap asMap(const QVariant& value) {
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// The first address of an IPv4 configuration's AddressData (aa{sv}).
QString firstAddress(const QVariant& value) {
    // An absent property is an invalid QVariant and gives an empty address, as does an empty list.
    if (!value.canConvert<QDBusArgument>()) return {};
    const QList<QVariantMap> list = qdbus_cast<QList<QVariantMap>>(value.value<QDBusArgument>());
    return list.isEmpty() ? QString() : list.first().value(QStringLiteral("address")).toString();
}

// "Maker Model", or the model alone where it already starts with the maker.
QString productName(const QVariantMap& modem) {
    const QString maker = modem.value(QStringLiteral("Manufacturer")).toString().trimmed();
    const QString model = modem.value(QStringLiteral("Model")).toString().trimmed();
    // Both parts are trimmed first. Maker "Ab" and model "ab X1" give "ab X1"; maker "Ab" and
    // model "X1" give "Ab X1"; an empty maker gives the model alone.
    if (maker.isEmpty() || model.startsWith(maker, Qt::CaseInsensitive)) return model;
    if (model.isEmpty()) return maker;
    return maker + u' ' + model;
}

// Message "no reply" with name "A.B" gives "no reply (A.B)"; an empty message gives the name
// alone.
QString errorText(const QDBusError& error) {
    QString text = error.message().trimmed();
    if (text.isEmpty())
        text = error.name();
    else if (!error.name().isEmpty())
        text += QStringLiteral(" (%1)").arg(error.name());
    return text;
}

}  // namespace

// Only stores its arguments: nothing touches the bus until listen() runs.
NmConnections::NmConnections(std::function<QDBusConnection()> connectBus, CountedChoices choices,
                             NetRoots roots)
    : connectBus_(std::move(connectBus)), choices_(std::move(choices)), roots_(std::move(roots)) {}

// Runs once: a set bus_ counts as done even when it did not connect, so later calls never retry.
// The metatypes are registered before any reply is demarshalled into a QVariantMap or a settings
// map.
void NmConnections::listen() {
    if (bus_) return;
    bus_ = connectBus_();
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<SettingsMap>();
    // A bus that did not connect gets no signals and no watcher; available() then reports false.
    if (!bus_->isConnected()) return;
    // Signals from any object of NetworkManager; those of objects not kept are let go.
    bus_->connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(onPropertiesChanged(QDBusMessage)));
    // StateChanged is taken from every object path; onStateChanged drops those not in active_.
    bus_->connect(kService, QString(), kActive, QStringLiteral("StateChanged"), this,
                  SLOT(onStateChanged(QDBusMessage)));
    // Profiles appear and vanish only through the Settings object's own signals.
    bus_->connect(kService, kSettingsPath, kSettings, QStringLiteral("NewConnection"), this,
                  SLOT(onNewConnection(QDBusMessage)));
    bus_->connect(kService, kSettingsPath, kSettings, QStringLiteral("ConnectionRemoved"), this,
                  SLOT(onConnectionRemoved(QDBusMessage)));
    // Updated is heard from every profile; onConnectionUpdated reads again only those already
    // kept.
    bus_->connect(kService, QString(), kProfile, QStringLiteral("Updated"), this,
                  SLOT(onConnectionUpdated(QDBusMessage)));
    watcher_ =
        new QDBusServiceWatcher(kService, *bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString& newOwner) {
                // When NetworkManager restarts, both owners come in one signal, so the old
                // instance's state is wiped and its pending answers made stale before start() asks
                // the new one.
                if (!oldOwner.isEmpty()) forgetAll();
                if (!newOwner.isEmpty()) start();
            });
    // With NetworkManager absent the GetAll fails and, having no failure handler, leaves nothing
    // kept until the watcher sees it arrive.
    start();
}

// Each device whose refresh rate this object raised is sent its earlier rate; the Set calls are
// sent without waiting for an answer.
NmConnections::~NmConnections() {
    // The refresh rates raised for the counters go back as they were.
    for (auto it = devices_.begin(); it != devices_.end(); ++it) {
        if (it->rateBefore) setRefreshRate(it.key(), *it->rateBefore);
    }
}

// The first call connects through listen(), after which bus_ is always set.
bool NmConnections::available() {
    listen();
    return bus_->isConnected();
}

// Every NetworkManager call is built here; callers append the arguments.
QDBusMessage NmConnections::call(const QString& objectPath, const QString& interface,
                                 const QString& method) const {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, objectPath, interface, method);
    // Asking must not start NetworkManager where it is installed but stopped.
    message.setAutoStartService(false);
    return message;
}

// The watcher is a child of this and deleted after its answer. The generation is taken when
// asking: if forgetAll() ran meanwhile, neither done nor failed runs. failed runs only on an error
// reply.
void NmConnections::getAll(const QString& objectPath, const QString& interface,
                           std::function<void(const QVariantMap&)> done,
                           std::function<void()> failed) {
    QDBusMessage message = call(objectPath, kProperties, QStringLiteral("GetAll"));
    message << interface;
    auto* watch = new QDBusPendingCallWatcher(bus_->asyncCall(message), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this,
            [this, watch, generation = generation_, done = std::move(done),
             failed = std::move(failed)] {
                watch->deleteLater();
                if (generation != generation_) return;
                const QDBusPendingReply<QVariantMap> reply = *watch;
                if (reply.isError()) {
                    if (failed) failed();
                    return;
                }
                done(reply.value());
            });
}

// heard is managerSignals_ at asking time. If an ActiveConnections signal arrives before the
// reply, the counter has moved on (0 to 1, say) and the reply's older list is skipped, while the
// profiles are still loaded.
void NmConnections::start() {
    getAll(kPath, kManager, [this, heard = managerSignals_](const QVariantMap& properties) {
        // Any answer shows NetworkManager is running, whether or not its list is used.
        present_ = true;
        if (heard == managerSignals_) {
            setActiveConnections(paths(properties.value(QStringLiteral("ActiveConnections"))));
        }
        loadProfiles();
    });
}

// Raising the generation first makes every answer still on its way drop itself. rebuild() then
// runs over an empty list, so the snapshot loses all links and linksChanged is said if any were
// listed.
void NmConnections::forgetAll() {
    ++generation_;
    present_ = false;
    // A hang-up under way is done: NetworkManager took its connection with it.
    while (!hangUps_.empty()) answerHangUp(hangUps_.begin()->first, true, {});
    activeOrder_.clear();
    active_.clear();
    devices_.clear();
    ip4_.clear();
    profiles_.clear();
    rebuild();
}

// Old [A, B] and new [B, C]: A is removed and its hang-up answered as ended, B keeps its handle
// and facts, C gets the next handle and a GetAll. NetworkManager's order becomes the listing
// order.
void NmConnections::setActiveConnections(const QStringList& list) {
    for (const QString& old : activeOrder_) {
        if (!list.contains(old)) {
            active_.remove(old);
            answerHangUp(old, true, {});
        }
    }
    activeOrder_ = list;
    for (const QString& p : list) {
        if (!active_.contains(p)) {
            // nextHandle_ is not reset by forgetAll(), so a path that comes back gets a counters
            // id other than its earlier one.
            active_.insert(p, Active{.handle = ++nextHandle_});
            loadActive(p);
        }
    }
    rebuild();
}

void NmConnections::loadActive(const QString& activePath) {
    // Applied as an answer, not a signal, so properties a signal has already set keep the signal's
    // value.
    getAll(activePath, kActive, [this, activePath](const QVariantMap& properties) {
        applyActive(activePath, properties, false);
    });
}

// Only properties present change fields, so a signal with a subset leaves the rest. A StateChanged
// to 2 followed by a GetAll answer saying 1 leaves State at 2: the key is in signalled and is
// erased from the answer. Paths not in active_ are ignored.
void NmConnections::applyActive(const QString& activePath, const QVariantMap& received,
                                bool fromSignal) {
    auto it = active_.find(activePath);
    if (it == active_.end()) return;
    Active& a = *it;
    QVariantMap properties = received;
    for (auto p = properties.begin(); p != properties.end();) {
        if (fromSignal) a.signalled.insert(p.key());
        // erase() returns the following entry, so the iterator moves forward on both branches.
        p = !fromSignal && a.signalled.contains(p.key()) ? properties.erase(p) : std::next(p);
    }
    if (properties.contains(QStringLiteral("Id")))
        a.id = properties.value(QStringLiteral("Id")).toString();
    if (properties.contains(QStringLiteral("Uuid"))) {
        a.uuid = properties.value(QStringLiteral("Uuid")).toString();
    }
    if (properties.contains(QStringLiteral("Type"))) {
        a.type = properties.value(QStringLiteral("Type")).toString();
    }
    if (properties.contains(QStringLiteral("Connection"))) {
        a.settings = path(properties.value(QStringLiteral("Connection")));
    }
    if (properties.contains(QStringLiteral("State"))) {
        // Keeping the old state lets the profile be read again only on the step into activated,
        // not on every repeated State.
        const std::uint32_t before = a.state;
        a.state = properties.value(QStringLiteral("State")).toUInt();
        // Activating stamps the profile as used last: its settings are read again.
        if (a.state == kActivated && before != kActivated && !a.settings.isEmpty()) {
            loadProfile(a.settings);
        }
    }
    if (properties.contains(QStringLiteral("Devices"))) {
        // The list is replaced; only paths not yet in devices_ are read, so a device shared by
        // connections is read once.
        a.devices = paths(properties.value(QStringLiteral("Devices")));
        for (const QString& d : a.devices) {
            if (!devices_.contains(d)) loadDevice(d);
        }
    }
    if (properties.contains(QStringLiteral("Ip4Config"))) {
        a.ip4 = path(properties.value(QStringLiteral("Ip4Config")));
        // An empty path (none) leaves ip4 empty, which rebuild() treats as no address to wait for.
        if (!a.ip4.isEmpty()) loadIp4(a.ip4);
    }
    // Reaching deactivated is the success answer to a DeactivateConnection that NetworkManager
    // accepted.
    if (a.state == kDeactivated && hangUps_.contains(activePath)) {
        answerHangUp(activePath, true, {});
    }
    rebuild();
}

void NmConnections::loadDevice(const QString& devicePath) {
    // The entry exists at once with loaded false, so rebuild() holds its connection back and
    // applyActive() does not read it twice.
    devices_.insert(devicePath, Device{});
    const auto known = [this, devicePath](const QVariantMap& properties) {
        auto it = devices_.find(devicePath);
        if (it == devices_.end()) return;
        it->loaded = true;
        applyDevice(*it, kDevice, properties);
        // productPending holds the link back in rebuild() until ModemManager answers or the wait
        // runs out.
        if (it->type == kModemDevice && it->udi.startsWith(kModemPaths)) {
            it->productPending = true;
            loadProduct(devicePath, it->udi);
        }
        rebuild();
    };
    // A device that cannot be read leaves its connection to be judged by its own type.
    getAll(devicePath, kDevice, known, [known] { known({}); });
    // If this read fails, hasStatistics stays false and readCounters() uses the sysfs counters.
    getAll(devicePath, kStatistics, [this, devicePath](const QVariantMap& properties) {
        auto it = devices_.find(devicePath);
        if (it == devices_.end()) return;
        it->hasStatistics = true;
        applyDevice(*it, kStatistics, properties);
        // Figures read while the refresh was already on are current.
        it->statisticsFresh = it->refreshRate > 0;
        rebuild();
    });
}

// Only properties present change fields. With RefreshRateMs 0 the figures are stale even if
// RxBytes arrives; with a rate of 1000, new RxBytes or TxBytes mark them fresh.
void NmConnections::applyDevice(Device& device, const QString& interface,
                                const QVariantMap& properties) {
    if (interface == kDevice) {
        if (properties.contains(QStringLiteral("DeviceType"))) {
            device.type = properties.value(QStringLiteral("DeviceType")).toUInt();
        }
        if (properties.contains(QStringLiteral("Metered"))) {
            device.metered = properties.value(QStringLiteral("Metered")).toUInt();
        }
        if (properties.contains(QStringLiteral("Interface"))) {
            device.iface = properties.value(QStringLiteral("Interface")).toString();
        }
        if (properties.contains(QStringLiteral("IpInterface"))) {
            device.ipIface = properties.value(QStringLiteral("IpInterface")).toString();
        }
        if (properties.contains(QStringLiteral("Udi"))) {
            device.udi = properties.value(QStringLiteral("Udi")).toString();
        }
    } else if (interface == kStatistics) {
        if (properties.contains(QStringLiteral("RefreshRateMs"))) {
            device.refreshRate = properties.value(QStringLiteral("RefreshRateMs")).toUInt();
            if (device.refreshRate == 0) device.statisticsFresh = false;
        }
        bool figures = false;
        if (properties.contains(QStringLiteral("RxBytes"))) {
            device.received = properties.value(QStringLiteral("RxBytes")).toULongLong();
            figures = true;
        }
        if (properties.contains(QStringLiteral("TxBytes"))) {
            device.sent = properties.value(QStringLiteral("TxBytes")).toULongLong();
            figures = true;
        }
        if (figures && device.refreshRate > 0) device.statisticsFresh = true;
    }
}

// ModemManager is asked directly, never started, with a kProductWaitMs timeout. Any error leaves
// product empty but still clears productPending, so the link is shown with its interface name.
void NmConnections::loadProduct(const QString& devicePath, const QString& modemPath) {
    QDBusMessage message = QDBusMessage::createMethodCall(kModemManager, modemPath, kProperties,
                                                          QStringLiteral("GetAll"));
    message << kModem;
    message.setAutoStartService(false);
    auto* watch = new QDBusPendingCallWatcher(bus_->asyncCall(message, kProductWaitMs), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this,
            [this, watch, devicePath, generation = generation_] {
                watch->deleteLater();
                if (generation != generation_) return;
                const auto it = devices_.find(devicePath);
                if (it == devices_.end()) return;
                const QDBusPendingReply<QVariantMap> reply = *watch;
                if (!reply.isError()) it->product = productName(reply.value());
                it->productPending = false;
                rebuild();
            });
}

// The first address and the gateway replace what was kept. An entry appears only on success, and
// rebuild() waits for it before listing the link.
void NmConnections::loadIp4(const QString& ip4Path) {
    getAll(ip4Path, kIp4, [this, ip4Path](const QVariantMap& properties) {
        ip4_.insert(ip4Path, Ip4{firstAddress(properties.value(QStringLiteral("AddressData"))),
                                 properties.value(QStringLiteral("Gateway")).toString()});
        rebuild();
    });
}

// Each listed path is read with GetSettings; an error leaves profiles_ as it was.
void NmConnections::loadProfiles() {
    auto* watch = new QDBusPendingCallWatcher(
        bus_->asyncCall(call(kSettingsPath, kSettings, QStringLiteral("ListConnections"))), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this,
            [this, watch, generation = generation_] {
                watch->deleteLater();
                if (generation != generation_) return;
                const QDBusPendingReply<QList<QDBusObjectPath>> reply = *watch;
                if (reply.isError()) return;
                for (const QDBusObjectPath& p : reply.value()) loadProfile(p.path());
            });
}

// Only the "connection" group is read. Inserting by path replaces an earlier copy, so Updated and
// activation refreshes overwrite it; missing keys give timestamp 0 and metered 0.
void NmConnections::loadProfile(const QString& profilePath) {
    auto* watch = new QDBusPendingCallWatcher(
        bus_->asyncCall(call(profilePath, kProfile, QStringLiteral("GetSettings"))), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this,
            [this, watch, profilePath, generation = generation_] {
                watch->deleteLater();
                if (generation != generation_) return;
                const QDBusPendingReply<SettingsMap> reply = *watch;
                if (reply.isError()) return;
                const QVariantMap c = reply.value().value(QStringLiteral("connection"));
                Profile profile;
                profile.path = profilePath;
                profile.id = c.value(QStringLiteral("id")).toString();
                profile.uuid = c.value(QStringLiteral("uuid")).toString();
                profile.type = c.value(QStringLiteral("type")).toString();
                profile.timestamp = c.value(QStringLiteral("timestamp")).toULongLong();
                profile.metered = c.value(QStringLiteral("metered")).toInt();
                profiles_.insert(profilePath, profile);
            });
}

// The arguments are the interface name and the changed map; the object path picks which kept entry
// is changed.
void NmConnections::onPropertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2) return;
    const QString interface = args.at(0).toString();
    const QVariantMap changed = asMap(args.at(1));
    const QString objectPath = message.path();
    if (interface == kManager && objectPath == kPath) {
        if (changed.contains(QStringLiteral("ActiveConnections"))) {
            // It speaks, so it is there, even before the answer to the first question came.
            ++managerSignals_;
            present_ = true;
            setActiveConnections(paths(changed.value(QStringLiteral("ActiveConnections"))));
        }
    } else if (interface == kActive) {
        applyActive(objectPath, changed, true);
    } else if (interface == kDevice || interface == kStatistics) {
        auto it = devices_.find(objectPath);
        if (it == devices_.end()) return;
        // A copy before the change lets only a change of kind or name cause a rebuild.
        const Device before = *it;
        applyDevice(*it, interface, changed);
        // New figures alone change no link: the counters are read when asked for.
        if (it->type != before.type || it->metered != before.metered || it->iface != before.iface ||
            it->ipIface != before.ipIface) {
            rebuild();
        }
    } else if (interface == kIp4 && ip4_.contains(objectPath)) {
        loadIp4(objectPath);
    }
}

void NmConnections::onStateChanged(const QDBusMessage& message) {
    const QList<QVariant> args = message.arguments();
    if (args.isEmpty() || !active_.contains(message.path())) return;
    // StateChanged carries the new state first; it is applied as signalled so a later GetAll
    // answer cannot undo it.
    applyActive(message.path(), {{QStringLiteral("State"), args.at(0).toUInt()}}, true);
}

void NmConnections::onNewConnection(const QDBusMessage& message) {
    if (message.arguments().isEmpty()) return;
    // A new profile is read at once, so it can be offered and dialed without a restart.
    loadProfile(message.arguments().at(0).value<QDBusObjectPath>().path());
}

void NmConnections::onConnectionRemoved(const QDBusMessage& message) {
    if (message.arguments().isEmpty()) return;
    // Removal is by path, the key of profiles_.
    profiles_.remove(message.arguments().at(0).value<QDBusObjectPath>().path());
}

void NmConnections::onConnectionUpdated(const QDBusMessage& message) {
    if (profiles_.contains(message.path())) loadProfile(message.path());
}

// The kind comes from the connection type and, when there is a device, the first device's
// DeviceType and Metered. A device not yet in devices_ gives a default Device with type 0 and
// metered 0.
bool NmConnections::counted(const Active& active) const {
    NmConnectionKind kind;
    kind.connectionType = active.type;
    if (!active.devices.isEmpty()) {
        const Device device = devices_.value(active.devices.first());
        kind.deviceType = device.type;
        kind.metered = device.metered;
    }
    return choices_.isCounted(active.uuid, kind);
}

// Walks activeOrder_ so links keep NetworkManager's order. A connection is skipped when it is
// unknown, not activated, has no uuid, has a device unread or awaiting its product, has an
// Ip4Config not yet read, or is not counted.
void NmConnections::rebuild() {
    ConnectionSnapshot next;
    QHash<std::uint32_t, QString> counterDevice;
    QSet<QString> counting;  // devices of the listed links
    for (const QString& activePath : activeOrder_) {
        const auto it = active_.constFind(activePath);
        if (it == active_.constEnd() || it->state != kActivated || it->uuid.isEmpty()) continue;
        // Judged and shown once its device (with a modem's product name) and addresses are
        // known, not on half the facts: the device line does not change during the call.
        const bool devicesKnown =
            std::all_of(it->devices.begin(), it->devices.end(), [this](const QString& d) {
                const Device device = devices_.value(d);
                return device.loaded && !device.productPending;
            });
        if (!devicesKnown || (!it->ip4.isEmpty() && !ip4_.contains(it->ip4))) continue;
        if (!counted(*it)) continue;
        ConnectionLink link;
        link.key = activePath.toStdString();
        link.name = it->id.left(kNameLimit).toStdString();
        if (!it->devices.isEmpty()) {
            const Device device = devices_.value(it->devices.first());
            link.deviceType = deviceTypeWords(device.type).toStdString();
            // The shown name is the product, else the interface, else the IP interface: product
            // "", interface "" and IP interface "ppp0" give "ppp0".
            const QString ifname = device.ipIface.isEmpty() ? device.iface : device.ipIface;
            const QString shown = !device.product.isEmpty() ? device.product
                                  : device.iface.isEmpty()  ? ifname
                                                            : device.iface;
            link.deviceName = shown.toStdString();
            // readCounters() finds the device by the link's handle through this map.
            counterDevice.insert(it->handle, it->devices.first());
            counting.insert(it->devices.first());
        }
        // A connection with no Ip4Config gets a default Ip4, so both addresses stay empty.
        const Ip4 ip4 = ip4_.value(it->ip4);
        link.clientIp = ip4.address.toStdString();
        link.serverIp = ip4.gateway.toStdString();
        link.counters = it->handle;
        next.links.push_back(std::move(link));
    }
    // Replaced before the comparison, so readCounters() follows the links even when the snapshot
    // is unchanged.
    counterDevice_ = counterDevice;
    // The statistics refresh each second while a call uses the device, and go back after.
    for (auto d = devices_.begin(); d != devices_.end(); ++d) {
        // Devices whose Statistics never answered are left alone.
        if (!d->hasStatistics) continue;
        // The earlier rate is kept only once. A device at rate 0 keeps rateBefore 0 and is set to
        // 1000, then set back to 0 when no listed link uses it; a device already at 1000 is not
        // touched and nothing is restored.
        if (counting.contains(d.key()) && !d->rateBefore && d->refreshRate != kStatisticsRate) {
            d->rateBefore = d->refreshRate;
            setRefreshRate(d.key(), kStatisticsRate);
        } else if (!counting.contains(d.key()) && d->rateBefore) {
            setRefreshRate(d.key(), *d->rateBefore);
            d->rateBefore.reset();
        }
    }
    // linksChanged is said only when listed or the links differ.
    if (next.listed == snapshot_.listed && next.links == snapshot_.links) return;
    snapshot_ = std::move(next);
    emit linksChanged();
}

// The uint is wrapped in a QDBusVariant as Properties.Set expects. No answer is awaited: the new
// RefreshRateMs comes back through PropertiesChanged and applyDevice().
void NmConnections::setRefreshRate(const QString& device, std::uint32_t rate) {
    QDBusMessage message = call(device, kProperties, QStringLiteral("Set"));
    message << kStatistics << QStringLiteral("RefreshRateMs")
            << QVariant::fromValue(QDBusVariant(QVariant::fromValue(rate)));
    bus_->asyncCall(message);
}

// Fresh statistics give NetworkManager's figures. Otherwise rx_bytes and tx_bytes are read under
// roots_.netClass()/ifname/statistics/, and both are needed. A name holding '/' is refused so it
// stays one path component.
std::optional<LinkCounters> NmConnections::readCounters(std::uint32_t counters) {
    const auto it = counterDevice_.constFind(counters);
    if (it == counterDevice_.constEnd()) return std::nullopt;
    const auto d = devices_.constFind(*it);
    if (d == devices_.constEnd()) return std::nullopt;
    if (d->hasStatistics && d->statisticsFresh) return LinkCounters{d->received, d->sent};
    const QString ifname = d->ipIface.isEmpty() ? d->iface : d->ipIface;
    if (ifname.isEmpty() || ifname.contains(u'/')) return std::nullopt;
    const std::string statistics = roots_.netClass() + '/' + ifname.toStdString() + "/statistics/";
    const std::optional<std::uint64_t> received = netfs::readNumber(statistics + "rx_bytes");
    const std::optional<std::uint64_t> sent = netfs::readNumber(statistics + "tx_bytes");
    if (!received || !sent) return std::nullopt;
    return LinkCounters{*received, *sent};
}

bool NmConnections::manages(const std::string& ifname) const {
    const QString name = QString::fromStdString(ifname);
    // Every kept active connection counts here, in any state and whether listed or not.
    for (const Active& a : active_) {
        for (const QString& d : a.devices) {
            const Device device = devices_.value(d);
            if (device.iface == name || device.ipIface == name) return true;
        }
    }
    return false;
}

bool NmConnections::carriesCall(const std::string& ifname) const {
    const QString name = QString::fromStdString(ifname);
    // Only devices of listed links are in counterDevice_, so an up but uncounted connection
    // answers false.
    for (const QString& d : counterDevice_) {
        const Device device = devices_.value(d);
        if (device.iface == name || device.ipIface == name) return true;
    }
    return false;
}

// A same-uuid active connection not past activated is judged by its device through counted().
// Otherwise only a profile metered setting of 1 counts as metered: 2 and 0 both give 0.
bool NmConnections::profileCounted(const Profile& profile) const {
    for (const Active& a : active_) {
        if (a.uuid == profile.uuid && a.state <= kActivated) return counted(a);
    }
    NmConnectionKind kind;
    kind.connectionType = profile.type;
    kind.metered = profile.metered == 1 ? 1 : 0;
    return choices_.isCounted(profile.uuid, kind);
}

// profiles_ is walked in path order. The chosen uuid is returned at once if it counts; else the
// largest timestamp wins, ties keeping the first in path order. A chosen profile that does not
// count falls back to the others.
std::optional<NmConnections::Profile> NmConnections::profileToDial() const {
    const QString chosen = choices_.dialed();
    std::optional<Profile> best;
    for (const Profile& p : profiles_) {
        // A profile that is no call is not dialed: its connection would go unrecorded.
        if (!profileCounted(p)) continue;
        if (!chosen.isEmpty() && p.uuid == chosen) return p;
        if (!best || p.timestamp > best->timestamp) best = p;
    }
    return best;
}

std::vector<ConnectionProfile> NmConnections::listProfiles() {
    std::vector<ConnectionProfile> out;
    for (const Profile& p : profiles_) {
        // A profile counts as active when a connection with its uuid is not yet past activated.
        const bool active = std::any_of(active_.begin(), active_.end(), [&](const Active& a) {
            return a.uuid == p.uuid && a.state <= kActivated;
        });
        out.push_back({p.uuid, p.id, profileTypeWords(p.type), profileCounted(p), active});
    }
    // Sorted case-insensitively by name; std::sort is not stable, so equal names may come in any
    // order.
    std::sort(out.begin(), out.end(), [](const ConnectionProfile& a, const ConnectionProfile& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return out;
}

void NmConnections::setCounted(const QString& uuid, bool counted) {
    choices_.setCounted(uuid, counted);
    // A connection up now becomes a call, or stops being one.
    rebuild();
}

bool NmConnections::canDial() {
    // Needs NetworkManager to have been heard and some counted profile to bring up.
    return present_ && profileToDial().has_value();
}

// A refusal is sent through the event queue, so the caller always gets dialAnswered after dial()
// returns, as on the bus path. The "/" device and specific object leave their choice to
// NetworkManager.
void NmConnections::dial() {
    const std::optional<Profile> profile = profileToDial();
    if (!present_ || !profile) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit dialAnswered(
                    false, QStringLiteral("NetworkManager non ha una connessione conteggiata "
                                          "da attivare"));
            },
            Qt::QueuedConnection);
        return;
    }
    QDBusMessage message = call(kPath, kManager, QStringLiteral("ActivateConnection"));
    message << QVariant::fromValue(QDBusObjectPath(profile->path))
            << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))
            << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")));
    auto* watch = new QDBusPendingCallWatcher(bus_->asyncCall(message), this);
    // Success means NetworkManager accepted the activation; the link itself appears later through
    // ActiveConnections and state signals.
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, watch, id = profile->id] {
        watch->deleteLater();
        if (watch->isError()) {
            emit dialAnswered(false, QStringLiteral("NetworkManager non attiva \"%1\": %2")
                                         .arg(id, errorText(watch->error())));
            return;
        }
        emit dialAnswered(true, {});
    });
}

// An unknown or already deactivated connection is answered as ended through the queue. Otherwise
// the first answer wins among timeout (failed), error reply (failed), reaching deactivated or
// leaving the list (ended), and forgetAll() (ended).
void NmConnections::hangUp(const ConnectionLink& link) {
    const QString activePath = QString::fromStdString(link.key);
    const QString key = activePath;
    if (!active_.contains(activePath) || active_.value(activePath).state >= kDeactivated) {
        QMetaObject::invokeMethod(
            this, [this, key] { emit hangUpAnswered(key, true, {}); }, Qt::QueuedConnection);
        return;
    }
    // A second request for the same connection adds no timer or call; the one answer covers both.
    if (hangUps_.contains(activePath)) return;  // asked already: one answer comes
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    connect(timer.get(), &QTimer::timeout, this, [this, activePath] {
        answerHangUp(activePath, false,
                     QStringLiteral("NetworkManager non ha chiuso la connessione in tempo"));
    });
    // The timer is owned by the hang-up entry and goes with it when answerHangUp() erases it.
    timer->start(hangUpWait_);
    hangUps_.emplace(activePath, HangUp{key, std::move(timer)});
    QDBusMessage message = call(kPath, kManager, QStringLiteral("DeactivateConnection"));
    message << QVariant::fromValue(QDBusObjectPath(activePath));
    auto* watch = new QDBusPendingCallWatcher(bus_->asyncCall(message), this);
    connect(watch, &QDBusPendingCallWatcher::finished, this, [this, watch, activePath] {
        watch->deleteLater();
        // Accepted: the connection's own signals tell when it is down.
        if (watch->isError()) {
            answerHangUp(activePath, false,
                         QStringLiteral("NetworkManager non chiude la connessione: %1")
                             .arg(errorText(watch->error())));
        }
    });
}

// Paths without a pending hang-up are ignored, so later answers after the first do nothing. The
// key is copied before erase() destroys the entry and its timer.
void NmConnections::answerHangUp(const QString& activePath, bool ended, const QString& reason) {
    const auto it = hangUps_.find(activePath);
    if (it == hangUps_.end()) return;
    const QString key = it->second.key;
    hangUps_.erase(it);
    emit hangUpAnswered(key, ended, reason);
}

}  // namespace telmora
