// One poll of the dial-up monitor over NetworkManager's connections, with five counted
// connections up, each on a modem with statistics: a stand-in NetworkManager of the tests
// (tests/platform/data/network_manager_mock.py, python3-dbusmock) on a private bus. The poll
// reads what the source keeps from NetworkManager's signals; nothing is asked over the bus.
// Needs dbus-daemon and python3-dbusmock; says so and ends when they are missing.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <cstdio>

#include "NmConnections.h"
#include "PrivateBus.h"
#include "uRasMonitor.h"

namespace telmora::bench {
namespace {

constexpr int kConnections = 5;
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManager = QStringLiteral("/org/freedesktop/NetworkManager");

class NoHost final : public IHostInfo {
public:
    std::optional<std::string> hostName() override { return "bench"; }
    std::optional<std::array<std::uint8_t, 4>> firstAddress(const std::string&) override {
        return std::array<std::uint8_t, 4>{127, 0, 0, 1};
    }
};

// The stand-in NetworkManager with five modems, each with its profile brought up.
struct StandIn {
    QProcess daemon, mock;
    QString address;
    std::unique_ptr<QDBusConnection> bus;

    QString start() {
        address = test::startPrivateBus(daemon);
        if (address.isEmpty()) return QStringLiteral("dbus-daemon did not start");
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("bench-nm")));
        if (!test::startDbusMock(mock, address, QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                                 {QStringLiteral("--template"), QStringLiteral(TELMORA_NM_MOCK),
                                  QStringLiteral("--system")}) ||
            !test::waitUntil(
                [&] { return bus->interface()->isServiceRegistered(kService).value(); })) {
            return QStringLiteral("python3-dbusmock did not start");
        }
        for (int i = 0; i < kConnections; ++i) {
            const QString name = QStringLiteral("cdc-wdm%1").arg(i);
            const QVariant device = call(
                kManager, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddDevice"),
                {name, 8u, 0u, name, QStringLiteral("wwan%1").arg(i), true});
            const QVariant profile = call(
                kManager, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddProfile"),
                {name, QStringLiteral("Mobile %1").arg(i), QStringLiteral("u-%1").arg(i),
                 QStringLiteral("gsm"), quint64(0), device});
            call(kManager, kService, QStringLiteral("ActivateConnection"),
                 {profile, QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))),
                  QVariant::fromValue(QDBusObjectPath(QStringLiteral("/")))});
        }
        return {};
    }
    QVariant call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& args) const {
        QDBusMessage m = QDBusMessage::createMethodCall(kService, path, interface, method);
        m.setArguments(args);
        return bus->call(m).arguments().value(0);
    }
    // New figures on every device, published because the source raised the refresh.
    void countBytes() const {
        for (int i = 0; i < kConnections; ++i) {
            call(kManager, QStringLiteral("org.freedesktop.DBus.Mock"),
                 QStringLiteral("SetStatistics"),
                 {QVariant::fromValue(
                      QDBusObjectPath(kManager + QStringLiteral("/Devices/cdc_wdm%1").arg(i))),
                  quint64(1'000'000 + i), quint64(2'000 + i)});
        }
    }
    ~StandIn() {
        mock.kill();
        mock.waitForFinished(5000);
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("bench-nm"));
        daemon.kill();
        daemon.waitForFinished(5000);
    }
};

StandIn* standIn = nullptr;

void BM_PollFiveConnections(benchmark::State& state) {
    NmConnections nm([] { return *standIn->bus; });
    ConnectionList list({&nm});
    NoHost host;
    TRasMonitor monitor(list, host);
    if (!monitor.RasApiLoaded() ||
        !test::waitUntil([&] { return nm.snapshot().links.size() == kConnections; })) {
        state.SkipWithError("the five connections were not seen");
        return;
    }
    // The figures that follow come from the statistics the source asked to refresh.
    test::waitUntil([&] {
        standIn->countBytes();
        QCoreApplication::processEvents();
        return nm.readCounters(nm.snapshot().links.front().counters) ==
               LinkCounters{1'000'000, 2'000};
    });
    monitor.PollConnections();
    if (!monitor.Online()) state.SkipWithError("the monitor sees no call");
    for (auto _ : state) {
        monitor.PollConnections();
        benchmark::DoNotOptimize(monitor.ConnectionDetails());
    }
}
BENCHMARK(BM_PollFiveConnections);

}  // namespace
}  // namespace telmora::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    telmora::bench::StandIn standIn;
    const QString failure = standIn.start();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "bench_nm: %s\n", qPrintable(failure));
        return 1;
    }
    telmora::bench::standIn = &standIn;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
