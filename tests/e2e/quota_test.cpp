// The data quota on the real program: a call whose link counters rise through the early warning
// and the quota is warned once at each and then hung up, and the notices are kept in telmora.ini.

#include <gtest/gtest.h>

#include <csignal>

#include "QtPrinters.h"
#include "SimRun.h"
#include "StoreRows.h"
#include "uDateTime.h"

namespace telmora::test {
namespace {

constexpr std::int64_t kMb = 1024 * 1024;

void setCounters(const SimRun& run, std::int64_t received, std::int64_t sent) {
    const IniFile control = run.control();
    control.writeInteger(QStringLiteral("dialup"), QStringLiteral("rxbytes"), received);
    control.writeInteger(QStringLiteral("dialup"), QStringLiteral("txbytes"), sent);
}

TEST(Quota, CountersRisingThroughTheWarningAndTheQuotaAreWarnedOnceEachThenHungUp) {
    SimRun run;
    {
        TDataModule1 data(run.dbPath());
        // 7 MB so far in the billing month that began on the 15th; the call of the 14th is
        // last month's.
        addCall(data, encodeDateTime(2004, 3, 16, 8, 0, 0), encodeDateTime(2004, 3, 16, 9, 0, 0),
                QStringLiteral("Casa"), CallBytes{6 * kMb, kMb});
        addCall(data, encodeDateTime(2004, 3, 14, 8, 0, 0), encodeDateTime(2004, 3, 14, 9, 0, 0),
                QStringLiteral("Casa"), CallBytes{50 * kMb, kMb});
    }
    const IniFile ini = run.settings();
    const QString o = QStringLiteral("opzioni");
    ini.writeBool(o, QStringLiteral("mblimit"), true);
    ini.writeInteger(o, QStringLiteral("hmblimit"), 10);
    ini.writeInteger(o, QStringLiteral("giornoinizio"), 15);
    ini.writeBool(o, QStringLiteral("disconnectmb"), true);
    setCounters(run, 0, 0);
    run.connectDialUp(QStringLiteral("Casa"));

    // Ten times faster: a check every six seconds or so.
    run.start(QStringLiteral("2004-03-20 18:00:00"), SimRun::Clock::Fast);
    ASSERT_TRUE(run.waitStarted());
    const auto balloons = [&] { return run.simlog().filter(QStringLiteral("balloon")); };
    const auto dump = [&] {
        return (run.simlog().join(QLatin1Char('|')) + QStringLiteral(" log ") +
                run.readFile(QStringLiteral("telmora.log")))
            .toStdString();
    };
    // The call's bytes count from the first sample, taken when the program sees it.
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.simlog().contains(QStringLiteral("tray animate on")); }));

    setCounters(run, kMb, kMb / 2);  // 8,5 MB: past 80 %
    const QString warning = QStringLiteral(
        "balloon Telmora. Avviso traffico|Traffico del mese dal 15/03/2004:\\rusati 8,5 MB di "
        "10 MB (85 %)|info|10");
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.simlog().contains(warning); }, std::chrono::seconds(60)))
        << dump();
    EXPECT_EQ(
        run.settings().readString(QStringLiteral("avvisotraffico"), QStringLiteral("avvisi"), {}),
        QStringLiteral("1"));

    setCounters(run, 3 * kMb, kMb);  // 11 MB
    const QString reached = QStringLiteral(
        "balloon Telmora. Avviso traffico|Il limite di traffico mensile di 10 MB è stato "
        "raggiunto.\\rUsati 11,0 MB di 10 MB (110 %)\\rDisconnessione automatica in corso...|"
        "warning|10");
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.simlog().contains(reached); }, std::chrono::seconds(60)))
        << dump();
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.netRows().size() == 3; }, std::chrono::seconds(60)))
        << dump();
    const QStringList log = run.simlog();
    EXPECT_EQ(log.indexOf(QStringLiteral("hangup")), log.indexOf(reached) + 1) << dump();
    EXPECT_EQ(balloons().size(), 2) << dump();
    EXPECT_EQ(
        run.settings().readString(QStringLiteral("avvisotraffico"), QStringLiteral("mese"), {}),
        QStringLiteral("15/03/2004"));
    EXPECT_EQ(
        run.settings().readString(QStringLiteral("avvisotraffico"), QStringLiteral("avvisi"), {}),
        QStringLiteral("2"));

    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
}

}  // namespace
}  // namespace telmora::test
