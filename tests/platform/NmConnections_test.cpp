// NetworkManager's connections seen as a connection source: a NetworkManager of our own
// (tests/platform/data/network_manager_mock.py, run by python-dbusmock) on a private bus that
// stands for the system bus.

#include "NmConnections.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "LinuxHostInfo.h"
#include "PrivateBus.h"
#include "QtPrinters.h"
#include "uIniFile.h"
#include "uRasMonitor.h"

namespace telmora::test {
namespace {

// The bus name the NetworkManager mock claims. Every callOn addresses it, and startManager waits
// until it is registered before a test goes on.
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
// The interface whose RefreshRateMs property refreshRate reads. It shows whether the device's byte
// statistics are being refreshed.
const QString kStatistics = QStringLiteral("org.freedesktop.NetworkManager.Device.Statistics");

// Wrapping the string in QDBusObjectPath makes QVariant::fromValue marshal it as an object path
// ('o'). A plain QString would go out as a string ('s').
QDBusObjectPath objectPath(const QString& p) {
    return QDBusObjectPath(p);
}

// A device and the profile that runs on it, as the tests set them up.
struct Profile {
    const char* name;  // the device's object name, also its interface unless ip is given
    // Given to AddDevice as the device type. The tables below pair 8 with the reported type
    // "modem", 5 with "bluetooth", 23 with "ppp" and 1 with "ethernet".
    std::uint32_t deviceType;
    // The device's metered value. In the first test an ethernet with 1 or 3 is counted, and one
    // with 2 is not.
    std::uint32_t metered;
    const char* connectionType;
    // The profile's name, which links are named by, cut to 256 characters. It is a QString so that
    // a 300-character name can be built for the test.
    QString id;
    // The key under which the user's choices are stored in the ini file. SCOPED_TRACE prints it to
    // identify a failing case.
    const char* uuid;
    // Given to AddProfile. With 100, 200 and 300 in the dial test, the counted profile used last
    // is the one with 200, because the one with 300 is not counted.
    quint64 timestamp = 0;
    // Whether AddDevice gives the device the Statistics interface. Without it, the test expects
    // the counters to come from the sysfs files.
    bool statistics = false;
    // The interface name when it differs from the device's, as cdc-wdm0 running over wwan0. With
    // nullptr, add passes name again.
    const char* ip = nullptr;
};

// Each test gets its own temporary directory, its own dbus-daemon, a named connection to it and a
// fresh NetworkManager mock. The source under test is built only on first use.
class NmConnectionsTest : public ::testing::Test {
protected:
    // The order matters: the bus must exist before connecting to it, and startManager polls bus_
    // while waiting. A failed ASSERT here ends the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        address_ = startPrivateBus(daemon_);
        ASSERT_FALSE(address_.isEmpty()) << "dbus-daemon (package dbus-daemon) is needed";
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address_, QStringLiteral("telmora-test-nm")));
        ASSERT_TRUE(bus_->isConnected());
        startManager();
    }
    // The source goes first because the getter it was given dereferences bus_. disconnectFromBus
    // drops the named connection from Qt's registry, so the next test's connectToBus with the same
    // name opens a new one rather than reusing this one.
    void TearDown() override {
        source_.reset();
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("telmora-test-nm"));
        stopManager();
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    // The mock is pointed at the private bus through DBUS_SYSTEM_BUS_ADDRESS, so --system lands
    // there. On timeout, its stderr explains why. Tests call this again after stopManager so that
    // NetworkManager comes back.
    void startManager() {
        ASSERT_TRUE(startDbusMock(mock_, address_, QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                                  {QStringLiteral("--template"),
                                   QStringLiteral(TELMORA_TEST_DATA "/network_manager_mock.py"),
                                   QStringLiteral("--system")}));
        ASSERT_TRUE(waitUntil([&] {
            return bus_->interface()->isServiceRegistered(kService).value();
        })) << "python3-dbusmock is needed: "
            << mock_.readAllStandardError().toStdString();
    }
    // Killing the process makes its name vanish from the bus. The "leaving" tests watch for
    // exactly that.
    void stopManager() {
        mock_.kill();
        mock_.waitForFinished(5000);
    }

    // Built lazily, so a test can write choices to the ini file and add devices first. The getter
    // returns *bus_ on each call rather than a copy taken now. available() is called once, at
    // creation.
    NmConnections& source() {
        if (!source_) {
            source_ = std::make_unique<NmConnections>([this] { return *bus_; },
                                                      CountedChoices(ini()), roots());
            source_->available();
        }
        return *source_;
    }
    QString ini() const { return dir_.filePath(QStringLiteral("telmora.ini")); }
    // Puts the sysfs root inside the temporary directory, so the files writeSysCounters makes are
    // read in place of the real ones.
    NetRoots roots() const { return NetRoots{dir_.path().toStdString() + "/sys"}; }
    // Writes received and sent into rx_bytes and tx_bytes under the directory roots().netClass()
    // names. For example, eth1 with 123456 and 789 gives the counters the Hotspot link reports.
    void writeSysCounters(const std::string& ifname, int received, int sent) const {
        const std::string dir = roots().netClass() + '/' + ifname + "/statistics";
        std::filesystem::create_directories(dir);
        std::ofstream(dir + "/rx_bytes") << received << '\n';
        std::ofstream(dir + "/tx_bytes") << sent << '\n';
    }

    // A blocking call on the NetworkManager service. An error comes back as an ErrorMessage that
    // this helper does not check.
    QDBusMessage callOn(const QString& objectPath, const QString& interface, const QString& method,
                        const QVariantList& args) const {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, objectPath, interface, method);
        m.setArguments(args);
        return bus_->call(m);
    }
    // Calls the dbusmock control interface on the manager object. An error reply fails the test
    // without stopping it, and is returned all the same.
    QDBusMessage mock(const QString& method, const QVariantList& args) const {
        const QDBusMessage answer =
            callOn(kManagerPath, QStringLiteral("org.freedesktop.DBus.Mock"), method, args);
        EXPECT_NE(answer.type(), QDBusMessage::ErrorMessage) << answer.errorMessage().toStdString();
        return answer;
    }
    // The device and profile of a setup; the profile's object path.
    QString add(const Profile& s) const {
        const QString name = QString::fromLatin1(s.name);
        // AddDevice answers with the device's path as its first argument. An error reply has no
        // arguments, so the path is empty.
        const QString device = mock(QStringLiteral("AddDevice"),
                                    {name, s.deviceType, s.metered, name,
                                     s.ip ? QString::fromLatin1(s.ip) : name, s.statistics})
                                   .arguments()
                                   .value(0)
                                   .value<QDBusObjectPath>()
                                   .path();
        // The profile is tied to the device just made, and its path is returned for activate.
        return mock(QStringLiteral("AddProfile"),
                    {name, s.id, QString::fromLatin1(s.uuid), QString::fromLatin1(s.connectionType),
                     s.timestamp, QVariant::fromValue(objectPath(device))})
            .arguments()
            .value(0)
            .value<QDBusObjectPath>()
            .path();
    }
    // Brought up from outside the program, as nmcli would; the active connection's path.
    QString activate(const QString& profile) const {
        // Passes "/" for both the device and the specific object. The returned active-connection
        // path is what deactivate and the State query take.
        const QDBusMessage answer =
            callOn(kManagerPath, kService, QStringLiteral("ActivateConnection"),
                   {QVariant::fromValue(objectPath(profile)),
                    QVariant::fromValue(objectPath(QStringLiteral("/"))),
                    QVariant::fromValue(objectPath(QStringLiteral("/")))});
        EXPECT_NE(answer.type(), QDBusMessage::ErrorMessage) << answer.errorMessage().toStdString();
        return answer.arguments().value(0).value<QDBusObjectPath>().path();
    }
    void deactivate(const QString& active) const {
        // The reply is not checked; tests watch names() for the effect instead.
        callOn(kManagerPath, kService, QStringLiteral("DeactivateConnection"),
               {QVariant::fromValue(objectPath(active))});
    }
    quint32 refreshRate(const QString& device) const {
        const QDBusMessage answer =
            callOn(device, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                   {kStatistics, QStringLiteral("RefreshRateMs")});
        // Get answers with a variant holding a QDBusVariant, so the value is unwrapped twice. With
        // no reply argument, toUInt gives 0.
        return answer.arguments().value(0).value<QDBusVariant>().variant().toUInt();
    }
    std::vector<std::string> names() {
        // Takes a fresh snapshot on every call, so waitUntil predicates see changes as they
        // arrive.
        std::vector<std::string> out;
        for (const ConnectionLink& l : source().snapshot().links) out.push_back(l.name);
        return out;
    }
    const ConnectionLink* link(const std::string& name) {
        // The snapshot is kept in a member so the returned pointer stays valid until the next call
        // to link or snapshot_. The dial test copies the link for that reason.
        snapshot_ = source().snapshot();
        for (const ConnectionLink& l : snapshot_.links) {
            if (l.name == name) return &l;
        }
        return nullptr;
    }

    QTemporaryDir dir_;
    QProcess daemon_, mock_;
    QString address_;
    std::unique_ptr<QDBusConnection> bus_;
    std::unique_ptr<NmConnections> source_;
    ConnectionSnapshot snapshot_;
};

TEST_F(NmConnectionsTest, CountsPaidAndMeteredConnectionsAndWhatTheUserChose) {
    // 7 + 300 = 307 characters, so the 256-character cut on link names is exercised.
    const QString longName = QStringLiteral("Mobile ") + QString(300, u'x');
    struct Case {
        Profile setup;
        bool counted;
        const char* deviceType;
    };
    // Nine setups, of which six are counted: the five paid or metered ones plus eth2, which the
    // user chose. That is why the wait below is for six.
    const std::vector<Case> cases = {
        {{"cdc-wdm0", 8, 0, "gsm", longName, "u-gsm", 0, false, "wwan0"}, true, "modem"},
        {{"bnep0", 5, 0, "bluetooth", QStringLiteral("Telefono BT"), "u-bt"}, true, "bluetooth"},
        {{"ppp1", 23, 0, "pppoe", QStringLiteral("ADSL"), "u-pppoe"}, true, "ppp"},
        {{"eth1", 1, 1, "802-3-ethernet", QStringLiteral("Hotspot"), "u-met"}, true, "ethernet"},
        {{"usb0", 1, 3, "802-3-ethernet", QStringLiteral("Telefono USB"), "u-guess"},
         true,
         "ethernet"},
        {{"eth0", 1, 2, "802-3-ethernet", QStringLiteral("Ufficio"), "u-lan"}, false, ""},
        {{"wlan0", 2, 4, "802-11-wireless", QStringLiteral("Casa"), "u-wifi"}, false, ""},
        // The user's word goes before the rule, both ways.
        {{"eth2", 1, 0, "802-3-ethernet", QStringLiteral("Scelta"), "u-chosen"}, true, "ethernet"},
        {{"cdc-wdm1", 8, 0, "gsm", QStringLiteral("Esclusa"), "u-off"}, false, ""},
    };
    // The choices are written before source() builds the source. u-chosen is an ethernet with
    // metered 0 that only the choice counts, and u-off is a gsm that only the choice excludes.
    const IniFile file(ini());
    file.writeBool(QStringLiteral("connessioni"), QStringLiteral("u-chosen"), true);
    file.writeBool(QStringLiteral("connessioni"), QStringLiteral("u-off"), false);
    ASSERT_TRUE(source().available());
    // Added and activated in table order; that order is what the front and back checks rely on.
    for (const Case& c : cases) activate(add(c.setup));

    // Activation is asynchronous, so the test waits until all six counted links appear.
    ASSERT_TRUE(waitUntil([&] { return names().size() == 6; }));
    for (const Case& c : cases) {
        const std::string name = c.setup.id.left(256).toStdString();
        SCOPED_TRACE(c.setup.uuid);
        const ConnectionLink* l = link(name);
        // Presence must match counted. An absent link skips the remaining checks for its case.
        ASSERT_EQ(l != nullptr, c.counted);
        if (!l) continue;
        EXPECT_EQ(l->deviceType, c.deviceType);
        // The device's name, not its interface: cdc-wdm0, not wwan0.
        EXPECT_EQ(l->deviceName, c.setup.name);
        EXPECT_EQ(l->state, kLinkConnected);
        // Each activation got the next addresses of the stand-in.
        EXPECT_TRUE(QString::fromStdString(l->clientIp).startsWith(QStringLiteral("10.64.")));
        EXPECT_TRUE(QString::fromStdString(l->clientIp).endsWith(QStringLiteral(".2")));
        // Client and server addresses must agree in everything but their final character.
        EXPECT_EQ(l->serverIp.substr(0, l->serverIp.size() - 1),
                  l->clientIp.substr(0, l->clientIp.size() - 1));
    }
    // longName is ASCII, so 256 characters are 256 bytes once converted.
    EXPECT_EQ(link(longName.left(256).toStdString())->name.size(), 256u);
    // Listed in the order NetworkManager activated them.
    EXPECT_EQ(names().front(), longName.left(256).toStdString());
    // Scelta is the last counted setup in the table; Esclusa, activated after it, is not listed.
    EXPECT_EQ(names().back(), "Scelta");
}

// A method of a python-dbusmock object, as its AddObject takes them (a(ssss)).
struct MockMethod {
    // The method's name, its in and out signatures, and its code.
    QString name, in, out, code;
};
// Each method goes out as one structure of four strings, so a QList of them marshals as a(ssss).
// qDBusRegisterMetaType needs this operator and its counterpart.
QDBusArgument& operator<<(QDBusArgument& arg, const MockMethod& m) {
    arg.beginStructure();
    arg << m.name << m.in << m.out << m.code;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, MockMethod& m) {
    arg.beginStructure();
    arg >> m.name >> m.in >> m.out >> m.code;
    arg.endStructure();
    return arg;
}

// A modem is named by the maker and model ModemManager gives it; one ModemManager does not know
// keeps its interface.
TEST_F(NmConnectionsTest, AModemIsShownByItsProductNameWhereModemManagerGivesOne) {
    // A second dbusmock process that owns the ModemManager1 name. It starts with one object,
    // Modem/0, carrying the Modem interface.
    QProcess modemManager;
    const QString modems = QStringLiteral("/org/freedesktop/ModemManager1/Modem/");
    ASSERT_TRUE(startDbusMock(
        modemManager, address_, QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
        {QStringLiteral("--system"), QStringLiteral("org.freedesktop.ModemManager1"),
         modems + QStringLiteral("0"), QStringLiteral("org.freedesktop.ModemManager1.Modem")}));
    ASSERT_TRUE(waitUntil([&] {
        return bus_->interface()
            ->isServiceRegistered(QStringLiteral("org.freedesktop.ModemManager1"))
            .value();
    }));
    // Must come before the first AddObject, whose empty QList<MockMethod> has to marshal as
    // a(ssss).
    qDBusRegisterMetaType<MockMethod>();
    qDBusRegisterMetaType<QList<MockMethod>>();
    struct Case {
        const char* device;
        const char* manufacturer;  // nullptr: ModemManager has no such modem
        const char* model;
        const char* shown;
    };
    // Sierra shows maker and model. "huawei" with "Huawei E3372" shows the model alone, whose text
    // already begins with the maker's name in other case. cdc-wdm2's modem does not exist, so its
    // device name is kept.
    const Case cases[] = {
        {"cdc-wdm0", "Sierra Wireless, Incorporated", "EM7455",
         "Sierra Wireless, Incorporated EM7455"},
        {"cdc-wdm1", "huawei", "Huawei E3372", "Huawei E3372"},
        {"cdc-wdm2", nullptr, nullptr, "cdc-wdm2"},
    };
    // A call to the stand-in ModemManager's mock interface.
    const auto standIn = [&](const QString& path, const QString& method, const QVariantList& args) {
        QDBusMessage m =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ModemManager1"), path,
                                           QStringLiteral("org.freedesktop.DBus.Mock"), method);
        m.setArguments(args);
        // Fails the test on an error reply, without stopping it.
        const QDBusMessage answer = bus_->call(m);
        EXPECT_NE(answer.type(), QDBusMessage::ErrorMessage) << answer.errorMessage().toStdString();
    };
    const QString modemInterface = QStringLiteral("org.freedesktop.ModemManager1.Modem");
    // Counts every case, including the unknown one. So cdc-wdm2's Udi names Modem/2, which is
    // never added.
    int n = 0;
    for (const Case& c : cases) {
        const QString modem = modems + QString::number(n);
        if (c.manufacturer) {
            // Modem/0 exists from the mock's start. Later modems are first added with no
            // properties and no methods, then given their maker and model.
            if (n > 0) {
                standIn(modems + QStringLiteral("0"), QStringLiteral("AddObject"),
                        {modem, modemInterface, QVariantMap(),
                         QVariant::fromValue(QList<MockMethod>())});
            }
            standIn(modem, QStringLiteral("AddProperties"),
                    {modemInterface, QVariantMap{{QStringLiteral("Manufacturer"), c.manufacturer},
                                                 {QStringLiteral("Model"), c.model}}});
        }
        const QString name = QString::fromLatin1(c.device);
        const QString profile = add({c.device, 8, 0, "gsm", name, c.device});
        // The path this test expects the mock to give the device, with '-' turned into '_'. For
        // example, cdc-wdm0 becomes .../Devices/cdc_wdm0.
        const QString device =
            kManagerPath + QStringLiteral("/Devices/") + QString(name).replace(u'-', u'_');
        // Sets the device's Udi to the modem's ModemManager path, which ties the two together. The
        // reply is not checked.
        callOn(device, QStringLiteral("org.freedesktop.DBus.Mock"),
               QStringLiteral("UpdateProperties"),
               {QStringLiteral("org.freedesktop.NetworkManager.Device"),
                QVariantMap{{QStringLiteral("Udi"), modem}}});
        activate(profile);
        ++n;
    }
    // The source is built after every activation, so it must find them already up.
    source();
    ASSERT_TRUE(waitUntil([&] { return names().size() == 3; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(link(c.device)->deviceName, c.shown);
    }
    modemManager.kill();
    modemManager.waitForFinished(5000);
}

// The modem has statistics and runs over wwan0; the hotspot has none.
TEST_F(NmConnectionsTest, BytesFromTheDeviceStatisticsRefreshedOnlyDuringACallElseFromSysfs) {
    const QString modem =
        add({"cdc-wdm0", 8, 0, "gsm", QStringLiteral("Mobile"), "u-gsm", 0, true, "wwan0"});
    const QString hotspot =
        add({"eth1", 1, 1, "802-3-ethernet", QStringLiteral("Hotspot"), "u-met"});
    const QString device = kManagerPath + QStringLiteral("/Devices/cdc_wdm0");
    // wwan0's 1 and 1 must not show, because the modem's statistics take precedence over sysfs.
    writeSysCounters("wwan0", 1, 1);
    writeSysCounters("eth1", 123456, 789);
    source();
    // With no call up, nothing has asked for refreshing.
    EXPECT_EQ(refreshRate(device), 0u);

    const QString call = activate(modem);
    activate(hotspot);
    ASSERT_TRUE(waitUntil([&] { return names().size() == 2; }));
    // Once the modem's call is up, the rate is expected to become 1000 ms.
    ASSERT_TRUE(waitUntil([&] { return refreshRate(device) == 1000u; }));
    // Received 5,000,000,000 is more than 32 bits hold, so the width of the whole path is tested.
    // Sent is 70,000.
    mock(QStringLiteral("SetStatistics"),
         {QVariant::fromValue(objectPath(device)), quint64(5'000'000'000ULL), quint64(70'000)});
    // The counters handle is kept so it can be read again after the call ends.
    const std::uint32_t modemCounters = link("Mobile")->counters;
    ASSERT_TRUE(waitUntil([&] {
        return source().readCounters(modemCounters) == LinkCounters{5'000'000'000ULL, 70'000};
    }));
    // No statistics on the device: the interface's counters.
    EXPECT_EQ(source().readCounters(link("Hotspot")->counters), (LinkCounters{123456, 789}));

    deactivate(call);
    ASSERT_TRUE(waitUntil([&] { return names() == std::vector<std::string>{"Hotspot"}; }));
    // After deactivation, the same handle must read nullopt and refreshing must stop.
    EXPECT_EQ(source().readCounters(modemCounters), std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return refreshRate(device) == 0u; }));
}

// Ufficio (300) is not counted. So with no choice, the counted profile used last is Telefono BT
// (200). A chosen u-gsm wins, and u-gone, which names no profile, falls back to Telefono BT.
TEST_F(NmConnectionsTest, DialsTheChosenProfileElseTheCountedOneUsedLastAndHangsUp) {
    add({"cdc-wdm0", 8, 0, "gsm", QStringLiteral("Mobile"), "u-gsm", 100});
    add({"bnep0", 5, 0, "bluetooth", QStringLiteral("Telefono BT"), "u-bt", 200});
    add({"eth0", 1, 2, "802-3-ethernet", QStringLiteral("Ufficio"), "u-lan", 300});
    NmConnections& nm = source();
    QSignalSpy dialed(&nm, &NmConnections::dialAnswered);
    QSignalSpy hungUp(&nm, &NmConnections::hangUpAnswered);
    // Three profiles, uncounted ones included.
    ASSERT_TRUE(waitUntil([&] { return nm.profiles().size() == 3; }));
    EXPECT_TRUE(nm.canDial());

    struct Case {
        const char* chosen;
        const char* expected;
    };
    for (const Case& c :
         {Case{"", "Telefono BT"}, Case{"u-gsm", "Mobile"}, Case{"u-gone", "Telefono BT"}}) {
        SCOPED_TRACE(c.chosen);
        // Written through a separate CountedChoices on the same file between dials. The test
        // expects each dial to pick up that choice.
        CountedChoices(ini()).setDialed(QString::fromLatin1(c.chosen));
        dialed.clear();
        hungUp.clear();
        nm.dial();
        ASSERT_TRUE(waitUntil([&] { return !dialed.isEmpty(); }));
        // Success is answered as (true, empty reason).
        EXPECT_EQ(dialed.at(0), (QVariantList{true, QString()}));
        ASSERT_TRUE(waitUntil([&] { return names() == std::vector<std::string>{c.expected}; }));

        const ConnectionLink up = *link(c.expected);
        nm.hangUp(up);
        ASSERT_TRUE(waitUntil([&] { return !hungUp.isEmpty(); }));
        // The hang-up answer carries the link's key, true and an empty reason. Names must be empty
        // as soon as it arrives.
        EXPECT_EQ(hungUp.at(0), (QVariantList{QString::fromStdString(up.key), true, QString()}));
        EXPECT_TRUE(names().empty());
    }
}

// What the window of the counted connections shows and changes.
TEST_F(NmConnectionsTest, ProfilesAreListedAsCountedNowAndAChoiceTakesEffectAtOnce) {
    add({"cdc-wdm0", 8, 0, "gsm", QStringLiteral("Mobile"), "u-gsm", 100});
    const QString lan = add({"eth0", 1, 2, "802-3-ethernet", QStringLiteral("Ufficio"), "u-lan"});
    add({"wlan0", 2, 0, "802-11-wireless", QStringLiteral("casa"), "u-wifi", 300});
    NmConnections& nm = source();
    const QString up = activate(lan);
    // Sorted by timestamp, latest first: casa (300), Mobile (100), Ufficio (0). The type reads
    // "wifi" for 802-11-wireless. The last flag is true only for the activated LAN.
    const std::vector<ConnectionProfile> expected = {
        {QStringLiteral("u-wifi"), QStringLiteral("casa"), QStringLiteral("wifi"), false, false},
        {QStringLiteral("u-gsm"), QStringLiteral("Mobile"), QStringLiteral("gsm"), true, false},
        {QStringLiteral("u-lan"), QStringLiteral("Ufficio"), QStringLiteral("ethernet"), false,
         true},
    };
    ASSERT_TRUE(waitUntil([&] { return nm.listProfiles() == expected; }));
    EXPECT_TRUE(nm.running());
    // The LAN is up but not counted, so it is not listed.
    EXPECT_TRUE(names().empty());

    // A chosen profile that does not count is not dialed: its connection would go unrecorded.
    nm.setDialed(QStringLiteral("u-wifi"));
    // The stored choice stays as written. Only profileToDial passes over it to Mobile, the one
    // counted profile.
    EXPECT_EQ(nm.dialed(), QStringLiteral("u-wifi"));
    EXPECT_EQ(nm.profileToDial()->id, QStringLiteral("Mobile"));

    // The LAN, up and settled (NetworkManager says nothing more about it), becomes a call the
    // moment it is counted, and stops being one.
    ASSERT_TRUE(waitUntil([&] {
        const QDBusMessage state =
            callOn(up, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                   {QStringLiteral("org.freedesktop.NetworkManager."
                                   "Connection.Active"),
                    QStringLiteral("State")});
        // Waits for the active connection's State to read 2 before changing the choice.
        return state.arguments().value(0).value<QDBusVariant>().variant().toUInt() == 2;
    }));
    // Its addresses are asked for once it is up: their answer comes in too.
    const QDeadlineTimer settled(300);
    while (!settled.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // No waiting after this: the LAN must be listed at once.
    nm.setCounted(QStringLiteral("u-lan"), true);
    EXPECT_EQ(names(), std::vector<std::string>{"Ufficio"});
    EXPECT_TRUE(nm.listProfiles().back().counted);
    nm.setCounted(QStringLiteral("u-lan"), false);
    EXPECT_TRUE(names().empty());
    // The choice is stored as false, not removed, so counted returns false rather than nullopt.
    EXPECT_EQ(CountedChoices(ini()).counted(QStringLiteral("u-lan")), false);
}

TEST_F(NmConnectionsTest, ARefusalOrNothingToDialIsAnsweredWithTheReason) {
    NmConnections& nm = source();
    QSignalSpy dialed(&nm, &NmConnections::dialAnswered);
    // Only the LAN: nothing of NetworkManager's to dial.
    add({"eth0", 1, 2, "802-3-ethernet", QStringLiteral("Ufficio"), "u-lan"});
    // Nothing is expected to change here, so the test gives the added device a fixed time to be
    // seen rather than waiting for a condition.
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_FALSE(nm.canDial());
    nm.dial();
    ASSERT_TRUE(waitUntil([&] { return !dialed.isEmpty(); }));
    EXPECT_FALSE(dialed.at(0).at(0).toBool());

    add({"cdc-wdm0", 8, 0, "gsm", QStringLiteral("Mobile"), "u-gsm"});
    ASSERT_TRUE(waitUntil([&] { return nm.canDial(); }));
    // Makes the mock answer the next activation with this D-Bus error name and message.
    mock(QStringLiteral("RefuseNext"),
         {QStringLiteral("org.freedesktop.NetworkManager.PermissionDenied"),
          QStringLiteral("Not authorized to control networking.")});
    dialed.clear();
    nm.dial();
    ASSERT_TRUE(waitUntil([&] { return !dialed.isEmpty(); }));
    // The reason joins the profile's name, the error message and, in parentheses, the error name.
    EXPECT_EQ(
        dialed.at(0),
        (QVariantList{false, QStringLiteral("NetworkManager non attiva \"Mobile\": Not authorized "
                                            "to control networking. "
                                            "(org.freedesktop.NetworkManager.PermissionDenied)")}));
    EXPECT_TRUE(names().empty());
}

TEST_F(NmConnectionsTest, NetworkManagerLeavingEndsItsCallsAtOnceAndItsReturnIsHeard) {
    const QString modem =
        add({"cdc-wdm0", 8, 0, "gsm", QStringLiteral("Mobile"), "u-gsm", 0, false, "ppp0"});
    NmConnections& nm = source();
    activate(modem);
    ASSERT_TRUE(waitUntil([&] { return names().size() == 1; }));
    // Its ppp0 is NetworkManager's call, not pppd's.
    EXPECT_TRUE(nm.manages("ppp0"));
    EXPECT_FALSE(nm.manages("ppp1"));

    // Created after the link is up, so it records only what the leaving causes.
    QSignalSpy changed(&nm, &NmConnections::linksChanged);
    stopManager();
    ASSERT_TRUE(waitUntil([&] { return names().empty(); }));
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_FALSE(nm.canDial());
    EXPECT_FALSE(nm.manages("ppp0"));

    // The same source, not rebuilt, must hear the new mock and list its call.
    startManager();
    activate(add({"bnep0", 5, 0, "bluetooth", QStringLiteral("Telefono BT"), "u-bt"}));
    ASSERT_TRUE(waitUntil([&] { return names() == std::vector<std::string>{"Telefono BT"}; }));
    EXPECT_TRUE(nm.canDial());
}

TEST_F(NmConnectionsTest, TheMonitorSeesTheCallComeAndEndWhenNetworkManagerGoes) {
    const QString modem =
        add({"cdc-wdm0", 8, 0, "gsm", QStringLiteral("Mobile"), "u-gsm", 0, false, "wwan0"});
    LinuxHostInfo host;
    // The monitor reads the one source through the list and is polled by hand inside each wait.
    ConnectionList list({&source()});
    TRasMonitor monitor(list, host);
    ASSERT_TRUE(monitor.RasApiLoaded());
    QStringList seen;
    QObject::connect(&monitor, &TRasMonitor::OnRasConnected, [&](TRasConnectionDetails d) {
        seen << QStringLiteral("up %1 %2 %3 %4")
                    .arg(d.entryName(), d.deviceType(), d.deviceName(), d.ipAddress());
    });
    QObject::connect(&monitor, &TRasMonitor::OnRasDisconnected,
                     [&](TRasConnectionDetails) { seen << QStringLiteral("down"); });
    activate(modem);
    ASSERT_TRUE(waitUntil([&] {
        monitor.PollConnections();
        return !seen.isEmpty();
    }));
    stopManager();
    ASSERT_TRUE(waitUntil([&] {
        monitor.PollConnections();
        return seen.size() == 2;
    }));
    // The first activation on a fresh mock is expected at 10.64.1.2. The device reads cdc-wdm0,
    // not its wwan0 interface.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("up Mobile modem cdc-wdm0 10.64.1.2"),
                                 QStringLiteral("down")}));
}

TEST(NmCountedRule, DefaultRuleAndTheUsersChoices) {
    struct Case {
        NmConnectionKind kind;
        bool counted;
    };
    // With type 0 the connection type alone decides. An ethernet is counted with metered 1 or 3,
    // and not with 2 or 4; a wireless with 0 is not.
    const std::vector<Case> cases = {
        {{8, QStringLiteral("gsm"), 0}, true},
        {{5, QString(), 0}, true},
        {{23, QString(), 0}, true},
        {{0, QStringLiteral("cdma"), 0}, true},
        {{0, QStringLiteral("pppoe"), 0}, true},
        {{0, QStringLiteral("bluetooth"), 0}, true},
        {{1, QStringLiteral("802-3-ethernet"), 1}, true},
        {{1, QStringLiteral("802-3-ethernet"), 3}, true},
        {{1, QStringLiteral("802-3-ethernet"), 2}, false},
        {{1, QStringLiteral("802-3-ethernet"), 4}, false},
        {{2, QStringLiteral("802-11-wireless"), 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.deviceType);
        EXPECT_EQ(countedByDefault(c.kind), c.counted) << c.kind.connectionType.toStdString();
    }

    QTemporaryDir dir;
    const CountedChoices choices(dir.filePath(QStringLiteral("telmora.ini")));
    const NmConnectionKind lan{1, QStringLiteral("802-3-ethernet"), 0};
    // An unknown uuid has no stored choice, so isCounted falls back to the rule, which leaves an
    // ethernet with metered 0 uncounted.
    EXPECT_EQ(choices.counted(QStringLiteral("u-1")), std::nullopt);
    EXPECT_FALSE(choices.isCounted(QStringLiteral("u-1"), lan));
    choices.setCounted(QStringLiteral("u-1"), true);
    choices.setCounted(QStringLiteral("u-2"), false);
    choices.setDialed(QStringLiteral("u-2"));
    EXPECT_TRUE(choices.isCounted(QStringLiteral("u-1"), lan));
    // The stored false overrides the rule that would count a gsm.
    EXPECT_FALSE(choices.isCounted(QStringLiteral("u-2"), {8, QStringLiteral("gsm"), 0}));
    EXPECT_EQ(choices.dialed(), QStringLiteral("u-2"));
    // No file of settings at all: the rule alone.
    EXPECT_TRUE(CountedChoices().isCounted(QStringLiteral("u-2"), {8, QString(), 0}));
}

}  // namespace
}  // namespace telmora::test
