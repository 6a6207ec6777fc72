// The data quota: billing-month boundaries, the month's traffic, the decision of a check, the
// settings and notices in telmora.ini, and the watch's checks giving each notice once a month.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "LimitsFixture.h"
#include "QtPrinters.h"
#include "uLimitNotice.h"
#include "uLiveFigures.h"
#include "uQuotaStore.h"

namespace telmora::test {
namespace {

// Binary megabyte, so that 10 * kMb is the 10 MB quota that hmblimit = 10 sets below.
constexpr std::int64_t kMb = 1024 * 1024;

// One row of the billing-month table: the instant checked, the first day of the billing month, and
// the expected first day of the month holding that instant and the first day of the next one,
// where that month stops.
struct MonthCase {
    const char* name;
    DateTime now;
    int firstDay;
    DateTime first, next;
};

// A first day past the month's end falls on its last day. With 31, 29 Feb 2004 is itself a first
// day and the next is 31 Mar, while 28 Feb 23:59:59 still belongs to the month from 31 Jan. With
// 15, 14 Jan 2004 still belongs to the month from 15 Dec 2003.
const MonthCase kMonths[] = {
    {"first day 31 in a leap February", encodeDateTime(2004, 2, 29, 12, 0, 0), 31,
     encodeDate(2004, 2, 29), encodeDate(2004, 3, 31)},
    {"day before the leap February last day", encodeDateTime(2004, 2, 28, 23, 59, 59), 31,
     encodeDate(2004, 1, 31), encodeDate(2004, 2, 29)},
    {"first day 31 in a common February", encodeDateTime(2003, 2, 28, 0, 0, 0), 31,
     encodeDate(2003, 2, 28), encodeDate(2003, 3, 31)},
    {"first day 29 in a common February", encodeDateTime(2003, 3, 1, 8, 0, 0), 29,
     encodeDate(2003, 2, 28), encodeDate(2003, 3, 29)},
    {"first day 29 in a leap February", encodeDateTime(2004, 2, 29, 0, 0, 0), 29,
     encodeDate(2004, 2, 29), encodeDate(2004, 3, 29)},
    {"first day 31 in April", encodeDateTime(2004, 4, 30, 9, 0, 0), 31, encodeDate(2004, 4, 30),
     encodeDate(2004, 5, 31)},
    {"first day 1 at midnight", encodeDateTime(2004, 3, 1, 0, 0, 0), 1, encodeDate(2004, 3, 1),
     encodeDate(2004, 4, 1)},
    {"first day 1 at the year end", encodeDateTime(2004, 12, 31, 23, 59, 59), 1,
     encodeDate(2004, 12, 1), encodeDate(2005, 1, 1)},
    {"first day 15 across the year", encodeDateTime(2004, 1, 14, 23, 59, 59), 15,
     encodeDate(2003, 12, 15), encodeDate(2004, 1, 15)},
    {"first day 15 on the 15th", encodeDateTime(2004, 3, 15, 0, 0, 0), 15, encodeDate(2004, 3, 15),
     encodeDate(2004, 4, 15)},
};

class BillingMonthTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(BillingMonthTest, RunsFromFirstDayToTheNext) {
    const MonthCase& c = GetParam();
    // On a mismatch the computed bounds are printed through displayText, so the failure reads as a
    // date range.
    EXPECT_EQ(billingMonthOf(c.now, c.firstDay), (BillingMonth{c.first, c.next}))
        << displayText(billingMonthOf(c.now, c.firstDay).first).toStdString() << " - "
        << displayText(billingMonthOf(c.now, c.firstDay).next).toStdString();
}

// Each table row becomes its own test, named by caseName from its description.
INSTANTIATE_TEST_SUITE_P(Table, BillingMonthTest, ::testing::ValuesIn(kMonths),
                         [](const auto& c) { return caseName(c.param.name); });

// A forecast row: the instant, the bytes counted so far in the billing month, whether the quota is
// on, and the lines expected with the settings set in the test.
struct ForecastCase {
    const char* name;
    DateTime now;
    std::int64_t used;
    bool quotaOn;
    QStringList lines;
};

// The month from 15/03 to 14/04 has 31 days, and the days so far count both the first day and
// today. With 3460300 bytes by 24/03 that is 10 days at 346030 bytes a day (337,9 KB). Thirty-one
// such days make 10,2 MB, and 10 MB is passed on day 31, 14/04. With 3 MB the forecast of 9,3 MB
// stays under the limit.
const ForecastCase kForecasts[] = {
    {"first day of the billing month",
     encodeDateTime(2004, 3, 15, 9, 0, 0),
     1 * kMb,
     true,
     {"Mese di fatturazione:  dal 15/03/2004 al 14/04/2004", "Traffico finora:  1,0 MB in 1 giorno",
      "Traffico medio al giorno:  1,0 MB", "Previsione del traffico:  31,0 MB",
      "Limite di traffico di 10 MB:  raggiunto il 24/03/2004 a questo ritmo"}},
    {"reached on the last day",
     encodeDateTime(2004, 3, 24, 9, 0, 0),
     3460300,
     true,
     {"Mese di fatturazione:  dal 15/03/2004 al 14/04/2004",
      "Traffico finora:  3,3 MB in 10 giorni", "Traffico medio al giorno:  337,9 KB",
      "Previsione del traffico:  10,2 MB",
      "Limite di traffico di 10 MB:  raggiunto il 14/04/2004 a questo ritmo"}},
    {"not reached at this pace",
     encodeDateTime(2004, 3, 24, 9, 0, 0),
     3 * kMb,
     true,
     {"Mese di fatturazione:  dal 15/03/2004 al 14/04/2004",
      "Traffico finora:  3,0 MB in 10 giorni", "Traffico medio al giorno:  307,2 KB",
      "Previsione del traffico:  9,3 MB",
      "Limite di traffico di 10 MB:  non raggiunto a questo ritmo"}},
    {"reached already",
     encodeDateTime(2004, 4, 14, 23, 0, 0),
     10 * kMb,
     true,
     {"Mese di fatturazione:  dal 15/03/2004 al 14/04/2004",
      "Traffico finora:  10,0 MB in 31 giorni", "Traffico medio al giorno:  330,3 KB",
      "Previsione del traffico:  10,0 MB", "Limite di traffico di 10 MB:  già raggiunto"}},
    {"no traffic yet",
     encodeDateTime(2004, 3, 20, 9, 0, 0),
     0,
     true,
     {"Mese di fatturazione:  dal 15/03/2004 al 14/04/2004", "Traffico finora:  0,0 KB in 6 giorni",
      "Traffico medio al giorno:  0,0 KB", "Previsione del traffico:  0,0 KB",
      "Limite di traffico di 10 MB:  non raggiunto a questo ritmo"}},
    {"quota off",
     encodeDateTime(2004, 3, 20, 9, 0, 0),
     6 * kMb,
     false,
     {"Mese di fatturazione:  dal 15/03/2004 al 14/04/2004", "Traffico finora:  6,0 MB in 6 giorni",
      "Traffico medio al giorno:  1,0 MB", "Previsione del traffico:  31,0 MB",
      "Limite di traffico:  non attivo"}},
};

class QuotaForecastTest : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(QuotaForecastTest, ProjectsTheBillingMonth) {
    const ForecastCase& c = GetParam();
    QuotaSettings s;
    // The quota is 10 MB from the 15th. Only mblimit differs between rows, and with it off the
    // last line reports the limit as not active.
    s.mblimit = c.quotaOn;
    s.hmblimit = 10;
    s.giornoinizio = 15;
    EXPECT_EQ(quotaForecastLines(quotaForecastFrom(c.now, c.used, s)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Table, QuotaForecastTest, ::testing::ValuesIn(kForecasts),
                         [](const auto& c) { return caseName(c.param.name); });

// A decision row: the notice already given, whether it was given in the month checked, the use in
// thousandths of the quota (799 is 79,9 %), the hang-up setting, and the expected notice, hang-up
// and level kept after the check.
struct DecisionCase {
    const char* name;
    QuotaLevel givenBefore;
    bool sameMonth;  // the notices kept belong to the month checked
    int usedPercentTenths;
    bool disconnect;
    QuotaLevel notice;
    bool hangUp;
    QuotaLevel givenAfter;
};

// With the default warning at 80 %, each level is noticed once a month. Reaching the quota at once
// skips the warning. While disconnectmb is set, every check over the quota hangs up. Notices kept
// from an earlier month no longer count.
const DecisionCase kDecisions[] = {
    {"below the warning", QuotaLevel::None, true, 799, true, QuotaLevel::None, false,
     QuotaLevel::None},
    {"at the warning", QuotaLevel::None, true, 800, true, QuotaLevel::Warning, false,
     QuotaLevel::Warning},
    {"warning given already", QuotaLevel::Warning, true, 950, true, QuotaLevel::None, false,
     QuotaLevel::Warning},
    {"reached after the warning", QuotaLevel::Warning, true, 1000, false, QuotaLevel::Reached,
     false, QuotaLevel::Reached},
    {"reached at once gives only the second", QuotaLevel::None, true, 1200, true,
     QuotaLevel::Reached, true, QuotaLevel::Reached},
    {"reached again hangs up without a notice", QuotaLevel::Reached, true, 1010, true,
     QuotaLevel::None, true, QuotaLevel::Reached},
    {"reached again without hang-up", QuotaLevel::Reached, true, 1010, false, QuotaLevel::None,
     false, QuotaLevel::Reached},
    {"a new month starts over", QuotaLevel::Reached, false, 850, true, QuotaLevel::Warning, false,
     QuotaLevel::Warning},
};

class QuotaDecisionTest : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(QuotaDecisionTest, GivesEachNoticeOnce) {
    const DecisionCase& c = GetParam();
    QuotaSettings s;
    s.mblimit = true;
    s.hmblimit = 10;
    s.disconnectmb = c.disconnect;
    const BillingMonth month{encodeDate(2004, 3, 15), encodeDate(2004, 4, 15)};
    // The bytes used are the quota times the thousandths, rounded down: 10485760 * 799 / 1000 is
    // 8378122, just under the 80 % mark of 8388608.
    const QuotaUse use{month, s.limitBytes() * c.usedPercentTenths / 1000, s.limitBytes()};
    // The kept state names the first day of the month its notices belong to; 15 Feb instead of 15
    // Mar makes them an earlier month's notices.
    const QuotaState before{c.sameMonth ? month.first : encodeDate(2004, 2, 15), c.givenBefore};

    const QuotaDecision d = decideQuota(s, before, use);
    EXPECT_EQ(d.notice, c.notice);
    EXPECT_EQ(d.hangUp, c.hangUp);
    // Whatever was kept before, the state after a check belongs to the month checked.
    EXPECT_EQ(d.state, (QuotaState{month.first, c.givenAfter}));
}

INSTANTIATE_TEST_SUITE_P(Table, QuotaDecisionTest, ::testing::ValuesIn(kDecisions),
                         [](const auto& c) { return caseName(c.param.name); });

TEST(QuotaDecision, WarnsAtTheChosenPercentToTheByte) {
    QuotaSettings s;
    s.mblimit = true;
    s.hmblimit = 3;  // 3 MB: 90 % is 2831155,2 bytes, so the warning needs 2831156
    s.percavviso = 90;
    const BillingMonth month{encodeDate(2004, 3, 1), encodeDate(2004, 4, 1)};
    // An empty state means no notice has been given yet, and 2831155 bytes is still below 90 %.
    EXPECT_EQ(decideQuota(s, {}, {month, 2831155, s.limitBytes()}).notice, QuotaLevel::None);
    EXPECT_EQ(decideQuota(s, {}, {month, 2831156, s.limitBytes()}).notice, QuotaLevel::Warning);
    // One byte short of the quota is still only the warning: the second notice needs the whole
    // quota.
    EXPECT_EQ(decideQuota(s, {}, {month, s.limitBytes() - 1, s.limitBytes()}).notice,
              QuotaLevel::Warning);
    // With the quota off, even use equal to the limit gives no notice.
    s.mblimit = false;
    EXPECT_EQ(decideQuota(s, {}, {month, s.limitBytes(), s.limitBytes()}).notice, QuotaLevel::None);
}

TEST(QuotaTexts, ShowUseQuotaAndPercent) {
    const BillingMonth month{encodeDate(2004, 3, 15), encodeDate(2004, 4, 15)};
    // 85 * kMb / 10 is 8912896 bytes, 85 % of the 10 MB quota.
    const QuotaUse use{month, 85 * kMb / 10, 10 * kMb};
    EXPECT_EQ(quotaUseLine(use), QStringLiteral("Usati 8,5 MB di 10 MB (85 %) dal 15/03/2004"));
    // Here the use and the quota are both shown in GB rather than in MB.
    const QuotaUse gb{month, 8 * 1024 * kMb, 10 * 1024 * kMb};
    EXPECT_EQ(quotaUseLine(gb), QStringLiteral("Usati 8,0 GB di 10 GB (80 %) dal 15/03/2004"));
    // 99,9 % is not yet the quota.
    EXPECT_EQ((QuotaUse{month, 10 * kMb - 1, 10 * kMb}).percent(), 99);
    // A use far beyond the quota caps the percent at INT32_MAX.
    EXPECT_EQ((QuotaUse{month, INT64_MAX, 10 * kMb}).percent(), INT32_MAX);
}

class QuotaStoreTest : public InstallationFixture {
protected:
    // Replaces the whole settings file with the given text. A failed open stops only this helper,
    // because ASSERT_TRUE returns from the function it is in.
    void writeIni(const QByteArray& text) {
        QFile f(iniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(QuotaStoreTest, ReadsDefaultsClampsAndKeepsWhatItWrites) {
    QuotaStore store(iniPath);
    // Before the file exists, the store gives the default settings and an empty state.
    EXPECT_EQ(store.settings(), QuotaSettings{});
    EXPECT_EQ(store.state(), QuotaState{});

    // The store built above sees each rewrite of the file. Out-of-range numbers are clamped:
    // hmblimit to at most 1000000, giornoinizio to at least 1, percavviso to at most 99. An
    // unreadable disconnectmb keeps its default.
    writeIni(
        "[opzioni]\nmblimit=1\nhmblimit=2000000\ngiornoinizio=0\npercavviso=100\n"
        "disconnectmb=abc\n[avvisotraffico]\nmese=31/02/2004\navvisi=1\n");
    QuotaSettings clamped;
    clamped.mblimit = true;
    clamped.hmblimit = 1'000'000;
    clamped.giornoinizio = 1;
    clamped.percavviso = 99;
    EXPECT_EQ(store.settings(), clamped);
    EXPECT_EQ(store.state(), QuotaState{}) << "a date that does not exist is no month";

    // The other ends: hmblimit -5 becomes 1 and giornoinizio 45 becomes 31, while an unreadable
    // percavviso falls back to the default 80.
    writeIni("[opzioni]\nhmblimit=-5\ngiornoinizio=45\npercavviso=x\n");
    EXPECT_EQ(store.settings().hmblimit, 1);
    EXPECT_EQ(store.settings().giornoinizio, 31);
    EXPECT_EQ(store.settings().percavviso, 80);

    QuotaSettings s;
    s.mblimit = true;
    s.hmblimit = 10240;
    s.giornoinizio = 15;
    s.percavviso = 75;
    s.disconnectmb = true;
    store.setSettings(s);
    const QuotaState given{encodeDate(2004, 3, 15), QuotaLevel::Warning};
    store.setState(given);
    // A second store on the same file reads back exactly what setSettings and setState wrote.
    const QuotaStore again(iniPath);
    EXPECT_EQ(again.settings(), s);
    EXPECT_EQ(again.state(), given);
}

// A state the file refused is the state all the same (else the check would give its notice and
// the write's error again each minute), until a write gets through.
TEST_F(QuotaStoreTest, AFailedWriteRaisesTheFileErrorAndTheStateHoldsUntilAWriteSucceeds) {
    // The folder is never created, so a write into it fails.
    const QString folder = dir.filePath(QStringLiteral("missing"));
    QuotaStore store(folder + QStringLiteral("/telmora.ini"));
    const QuotaState reached{encodeDate(2004, 3, 15), QuotaLevel::Reached};
    try {
        store.setState(reached);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Unable to write to ")))
            << e.message().toStdString();
    }
    EXPECT_EQ(store.state(), reached);

    // Once the folder exists, the next write goes through, and a fresh store on the file reads it
    // back.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QuotaState next{encodeDate(2004, 4, 15), QuotaLevel::None};
    store.setState(next);
    EXPECT_EQ(QuotaStore(folder + QStringLiteral("/telmora.ini")).state(), next);
    EXPECT_EQ(store.state(), next);
}

// The calls of a billing month through the store, and the watch's checks around them.
class QuotaCheckTest : public LimitsFixture {
protected:
    // Each check runs with a 10 MB quota whose billing month starts on the 15th.
    void SetUp() override {
        LimitsFixture::SetUp();
        host.limits.quota.mblimit = true;
        host.limits.quota.hmblimit = 10;
        host.limits.quota.giornoinizio = 15;
    }
    void addTraffic(DateTime start, std::int64_t bytes) {
        // A ten-minute call whose bytes are split three quarters and one quarter between the two
        // counts. The parts always add back up to bytes, and the month's figure sums them.
        addCall(*data, start, start + hms(0, 10, 0), QStringLiteral("Provider"),
                CallBytes{bytes - bytes / 4, bytes / 4});
    }
    // One minute's check as the worker runs it.
    void runCheck() {
        // The check runs on a snapshot of the host with the watch stopped. Notices go out through
        // the watch with that same snapshot, which the check fills in, and the watch is rearmed
        // from it afterwards.
        watch->stop();
        LimitSnapshot snapshot = takeSnapshot(host);
        QueryLease lease(data->ADOQueryNotify);
        runLimitChecks(lease.query(), fp.clock->now(), snapshot,
                       [&](LimitKind kind) { watch->giveNotice(kind, snapshot); });
        watch->rearm(snapshot);
        last = snapshot;
    }
    // The snapshot of the latest runCheck.
    LimitSnapshot last;
};

TEST_F(QuotaCheckTest, CountsTheCallsThatStartInTheBillingMonth) {
    // The last minute of the billing month from 15/03 to 14/04.
    fp.clock->set(2004, 4, 14, 23, 59, 0);
    // A call begun the evening before the first day: its part before midnight is last month's,
    // the part written from the midnight split on is this month's.
    addTraffic(encodeDateTime(2004, 3, 14, 23, 0, 0), 7 * kMb);
    // Counted: it begins at midnight on the first day.
    addTraffic(encodeDate(2004, 3, 15), 2 * kMb);
    // Counted: it begins ten minutes before the month ends.
    addTraffic(encodeDateTime(2004, 4, 14, 23, 50, 0), 3 * kMb);
    addTraffic(encodeDate(2004, 4, 15), 5 * kMb);  // the next billing month
    // The open call, not yet stored: checkQuota adds it to the stored 2 + 3 MB, but
    // billingMonthBytes does not.
    host.callBytes = CallBytes{kMb, kMb / 2};

    QueryLease lease(data->ADOQueryNotify);
    const BillingMonth month = billingMonthOf(fp.clock->now(), 15);
    EXPECT_EQ(billingMonthBytes(lease.query(), month), 5 * kMb);
    LimitSnapshot snapshot = takeSnapshot(host);
    checkQuota(lease.query(), fp.clock->now(), snapshot);
    EXPECT_EQ(snapshot.quotaUse.used, 5 * kMb + kMb + kMb / 2);
    EXPECT_EQ(snapshot.quotaUse.month, month);
}

TEST_F(QuotaCheckTest, WarnsThenReachesOnceAndNotAgainAfterARestart) {
    host.limits.quota.disconnectmb = true;
    fp.clock->set(2004, 3, 20, 10, 0, 0);
    // 7 MB is 70 %, under the default 80 % warning, so the first check is silent.
    addTraffic(encodeDateTime(2004, 3, 16, 10, 0, 0), 7 * kMb);
    runCheck();
    EXPECT_TRUE(tray.log.isEmpty()) << tray.log.join(u'\n').toStdString();
    EXPECT_TRUE(watch->active()) << "the quota is watched while it is on";

    host.callBytes = CallBytes{kMb, kMb / 2};  // 8,5 MB
    // 8,5 MB is 85 %: the first of these two checks warns, and the second finds the warning
    // already given.
    runCheck();
    runCheck();
    ASSERT_EQ(tray.log.size(), 1);
    EXPECT_EQ(tray.log[0], QStringLiteral("balloon Telmora. Avviso traffico|Traffico del mese dal "
                                          "15/03/2004:\rusati 8,5 MB di 10 MB (85 %)|1|10"));
    EXPECT_EQ(fp.connections->hangups, 0);

    // A restart: the notices given come back from the settings file.
    QuotaStore file(iniPath);
    file.setState(host.quota);
    host.quota = QuotaStore(iniPath).state();
    runCheck();
    EXPECT_EQ(tray.log.size(), 1);

    // 11 MB is 110 %: the quota notice, and with disconnectmb on, a hang-up.
    host.callBytes = CallBytes{3 * kMb, kMb};  // 11 MB
    runCheck();
    ASSERT_EQ(tray.log.size(), 2);
    EXPECT_EQ(tray.log[1],
              QStringLiteral("balloon Telmora. Avviso traffico|Il limite di traffico "
                             "mensile di 10 MB è stato raggiunto.\rUsati 11,0 MB di "
                             "10 MB (110 %)\rDisconnessione automatica in corso...|2|10"));
    EXPECT_EQ(fp.connections->hangups, 1);
    EXPECT_EQ(host.quota, (QuotaState{encodeDate(2004, 3, 15), QuotaLevel::Reached}));

    // A later connection over the quota is hung up again, without a second notice.
    fp.internet->flags = kConnModem;
    fp.connections->connect();
    runCheck();
    EXPECT_EQ(tray.log.size(), 2);
    EXPECT_EQ(fp.connections->hangups, 2);

    // The next billing month starts over.
    fp.clock->set(2004, 4, 15, 0, 1, 0);
    host.callBytes = CallBytes{9 * kMb, 0};
    runCheck();
    ASSERT_EQ(tray.log.size(), 3);
    EXPECT_TRUE(tray.log[2].contains(QStringLiteral("dal 15/04/2004")))
        << tray.log[2].toStdString();
    EXPECT_EQ(host.quota, (QuotaState{encodeDate(2004, 4, 15), QuotaLevel::Warning}));
}

TEST_F(QuotaCheckTest, QuotaAloneStartsTheWatchWithTheConnection) {
    // With the day and month limits off, the quota alone decides whether a connection starts the
    // watch.
    host.limits.daylimit = host.limits.monthlimit = false;
    watch->connectionUp();
    EXPECT_TRUE(watch->active());
    host.limits.quota.mblimit = false;
    // The watch is stopped so that the second connectionUp starts from a stopped watch.
    watch->stop();
    watch->connectionUp();
    EXPECT_FALSE(watch->active());
}

// The tooltip's figures: the stored rows read once a minute (or after a call was written), the
// open call added each time, and the text cut where the tray cuts it.
TEST_F(QuotaCheckTest, LiveFiguresTellTheCallTodayAndTheMonth) {
    fp.clock->set(2004, 3, 20, 18, 0, 0);
    // Stored today, so it counts both as today's ten minutes online and as 7 MB of the month.
    addTraffic(encodeDateTime(2004, 3, 20, 8, 0, 0), 7 * kMb);  // ten minutes today
    QuotaSettings quota = host.limits.quota;
    LiveFigures live;
    QueryLease lease(data->ADOQueryNotify);
    // refresh reads the stored rows for today and for the billing month.
    live.refresh(lease.query(), fp.clock->now(), quota);

    // Offline: only the time is set, so no open call is added.
    const LiveState offline{.now = fp.clock->now()};
    EXPECT_EQ(live.tooltip(offline, quota),
              QStringLiteral("Telmora\nOggi su Internet: 0.10.00\nUsati 7,0 MB di 10 MB (70 %) dal "
                             "15/03/2004"));
    // Its part since the midnight split is in the month's figure, the whole call in its line.
    const LiveState online{.now = fp.clock->now(),
                           .online = true,
                           .openCall = CallBytes{kMb, kMb / 2},
                           .callBegan = fp.clock->now() - hms(0, 12, 34),
                           .wholeCall = CallBytes{2 * kMb, kMb}};
    // The connection line shows the whole call, 2 + 1 MB, while the month adds only openCall.
    EXPECT_EQ(live.connectionLine(online), QStringLiteral("In linea da 0.12.34, 3,0 MB"));
    LiveState dayLong = online;
    // DateTime counts in days, so one day and two hours back is 26 hours: hours go past 24 and are
    // not turned into days.
    dayLong.callBegan = fp.clock->now() - 1 - hms(2, 0, 5);
    EXPECT_EQ(live.connectionLine(dayLong), QStringLiteral("In linea da 26.00.05, 3,0 MB"));
    quota.mblimit = false;
    // With the quota off, the month line is the traffic alone: the 7 MB stored plus the open 1,5
    // MB.
    EXPECT_EQ(live.monthLine(online, quota), QStringLiteral("Traffico dal 15/03/2004: 8,5 MB"));

    // A call written within the minute is seen only once the figures are dropped.
    addTraffic(encodeDateTime(2004, 3, 20, 17, 0, 0), kMb);
    // Thirty seconds later, refresh keeps the figures it already read and misses the 1 MB call.
    live.refresh(lease.query(), fp.clock->now() + hms(0, 0, 30), quota);
    EXPECT_EQ(live.monthLine(offline, quota), QStringLiteral("Traffico dal 15/03/2004: 7,0 MB"));
    // After drop, the next refresh reads the rows again, giving 8 MB and twenty minutes today.
    live.drop();
    live.refresh(lease.query(), fp.clock->now() + hms(0, 0, 30), quota);
    EXPECT_EQ(live.monthLine(offline, quota), QStringLiteral("Traffico dal 15/03/2004: 8,0 MB"));
    EXPECT_EQ(live.connectionLine(offline), QStringLiteral("Oggi su Internet: 0.20.00"));

    quota.mblimit = true;
    // The largest limit gives the longest quota line, and the whole tooltip still fits in 127
    // characters.
    quota.hmblimit = QuotaSettings::kMegabytesMax;
    EXPECT_LE(live.tooltip(online, quota).size(), 127);
}

}  // namespace
}  // namespace telmora::test
