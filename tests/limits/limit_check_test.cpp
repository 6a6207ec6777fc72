// The check of one minute, run as the worker runs it but on the test's thread: the sums of
// today and of this month with the connection under way, the notices and their texts, the
// hang-up, and that a notice goes out once.

#include "LimitsFixture.h"
#include "uLimitNotice.h"

namespace telmora::test {
namespace {

const QString kDayTitle = QStringLiteral("Telmora. Avviso limite giornaliero");
const QString kMonthTitle = QStringLiteral("Telmora. Avviso limite mensile");
// The hang-up text opens with a carriage return, so a hang-up notice breaks its line after the
// hours, where the plain notice breaks it before "di"; hang-up lines carry no total.
const QString kHangUpText =
    QStringLiteral("\rè stato superato. Disconnessione automatica in corso...");

// Expected tray log line for a daily notice without hang-up: title and message joined by '|', the
// message ending with the summed total such as "(2.00.00)", then the "|1|10" tail that every
// expected line here has.
QString dayLine(int hours, const QString& total) {
    return QStringLiteral("balloon ") + kDayTitle +
           QStringLiteral("|Il limite giornaliero di connessione internet\rdi ") +
           limitHoursText(hours) + QStringLiteral(" è stato superato. ") + total +
           QStringLiteral("|1|10");
}
// Expected line for a daily notice that also hangs up: the disconnection text takes the place of
// the total.
QString dayHangUpLine(int hours) {
    return QStringLiteral("balloon ") + kDayTitle +
           QStringLiteral("|Il limite giornaliero di connessione internet di ") +
           limitHoursText(hours) + kHangUpText + QStringLiteral("|1|10");
}
QString monthLine(int hours, const QString& total) {
    return QStringLiteral("balloon ") + kMonthTitle +
           QStringLiteral("|Il limite mensile di connessione internet\rdi ") +
           limitHoursText(hours) + QStringLiteral(" è stato superato. ") + total +
           QStringLiteral("|1|10");
}
QString monthHangUpLine(int hours) {
    return QStringLiteral("balloon ") + kMonthTitle +
           QStringLiteral("|Il limite mensile di connessione internet di ") +
           limitHoursText(hours) + kHangUpText + QStringLiteral("|1|10");
}

// Hours, minutes and seconds as a fraction of a day, as DateTime holds them: hms(1, 0, 0) is 3600
// / 86400 ≈ 0.0417. The case table sits at namespace scope and cannot call the fixture's protected
// copy, so this one is its own.
DateTime hms(int h, int m, int s) {
    return (h * 3600 + m * 60 + s) / 86400.0;
}
// A moment of 2004, in March unless mo says otherwise: at(5, 9, 0, 0, 2) is 5 February at 09:00,
// which the table uses to show that other months are left out.
DateTime at(int d, int h, int m, int s = 0, int mo = 3) {
    return encodeDateTime(2004, mo, d, h, m, s);
}

struct Call {
    DateTime start;
    DateTime length;
};

// One row of the table: the database and host set up before the runs, and what the tray, the
// connection source, the host and the last snapshot must show after them.
struct CheckCase {
    const char* name;
    LimitSettings limits;
    std::vector<Call> calls;    // finished calls in the database
    DateTime open;              // how long the connection under way has lasted
    int runs;                   // checks in a row, each from the host's state as left
    QStringList balloons;       // every notice of those runs, in order
    int hangups;                // hang-ups asked of the connection source
    bool dayGiven, monthGiven;  // the host's flags afterwards
    const char* lastTotal;      // total text the last run left ("" when it summed nothing)
    bool rearmed;               // whether the last run started the timer again
    // Flags given to the fake internet state; 0 also takes the link down, so a hang-up finds
    // nothing to end.
    std::uint32_t connected = kConnModem;
    // Sets the host's daily flag before the first run, as if that notice had gone out already.
    bool dayGivenBefore = false;
};

LimitSettings day(int hours, bool hangUp = false) {
    LimitSettings s;
    s.daylimit = true;
    s.hdaylimit = hours;
    s.disconnectday = hangUp;
    return s;
}
LimitSettings month(int hours, bool hangUp = false) {
    LimitSettings s;
    s.monthlimit = true;
    s.hmonthlimit = hours;
    s.disconnectmonth = hangUp;
    return s;
}
// Both limits on; only the daily one may hang up, and the monthly one never does here.
LimitSettings both(int dayHours, int monthHours, bool hangUpDay = false) {
    LimitSettings s = day(dayHours, hangUpDay);
    s.monthlimit = true;
    s.hmonthlimit = monthHours;
    return s;
}

// With the clock at 5 March 18:00, each total is today's calls plus the open connection, e.g.
// 40:30 + 30:45 + 50:00 = 2:01:15. In the two-run "both reached" row, run one gives the daily
// notice at 1:30 + 0:30 = 2:00, and run two, a minute on, finds the month at 1:30 + 1:30 + 0:31 =
// 3:31. The month row sums 4:20 + 5:00 + 0:40 = 10:00, leaving out 29 February and 1 April.
const CheckCase kCases[] = {
    {"one second short of the daily limit",
     day(2),
     {{at(5, 9, 0), hms(1, 0, 0)}},
     hms(0, 59, 59),
     1,
     {},
     0,
     false,
     false,
     "(1.59.59)",
     true},
    {"daily limit reached to the second",
     day(2),
     {{at(5, 9, 0), hms(1, 0, 0)}},
     hms(1, 0, 0),
     1,
     {dayLine(2, QStringLiteral("(2.00.00)"))},
     0,
     true,
     false,
     "(2.00.00)",
     false},
    {"minutes and seconds carried into the hour",
     day(2),
     {{at(5, 8, 0), hms(0, 40, 30)}, {at(5, 9, 0), hms(0, 30, 45)}},
     hms(0, 50, 0),
     1,
     {dayLine(2, QStringLiteral("(2.01.15)"))},
     0,
     true,
     false,
     "(2.01.15)",
     false},
    {"an accumulator of exactly one hour carries",
     day(2),
     {{at(5, 8, 0), hms(0, 30, 30)}, {at(5, 9, 0), hms(0, 30, 30)}},
     hms(0, 59, 0),
     1,
     {dayLine(2, QStringLiteral("(2.00.00)"))},
     0,
     true,
     false,
     "(2.00.00)",
     false},
    {"yesterday's and last month's calls are not today's",
     day(2),
     {{at(4, 9, 0), hms(5, 0, 0)}, {at(5, 9, 0, 0, 2), hms(5, 0, 0)}, {at(5, 9, 0), hms(1, 0, 0)}},
     hms(0, 30, 0),
     1,
     {},
     0,
     false,
     false,
     "(1.30.00)",
     true},
    {"one hour reads 1 ora, with the hang-up",
     day(1, true),
     {},
     hms(1, 0, 5),
     1,
     {dayHangUpLine(1)},
     1,
     true,
     false,
     "(1.00.05)",
     false},
    {"five hours read 5 ore",
     day(5),
     {{at(5, 8, 0), hms(4, 59, 0)}},
     hms(0, 1, 0),
     1,
     {dayLine(5, QStringLiteral("(5.00.00)"))},
     0,
     true,
     false,
     "(5.00.00)",
     false},
    {"a daily notice goes out once",
     day(1),
     {},
     hms(1, 10, 0),
     3,
     {dayLine(1, QStringLiteral("(1.10.00)"))},
     0,
     true,
     false,
     "",
     false},
    {"the month sums every day of the month and no other",
     month(10),
     {{at(1, 9, 0), hms(4, 20, 0)},
      {at(3, 9, 0), hms(5, 0, 0)},
      {at(29, 9, 0, 0, 2), hms(9, 0, 0)},
      {at(1, 9, 0, 0, 4), hms(9, 0, 0)}},
     hms(0, 40, 0),
     1,
     {monthLine(10, QStringLiteral("(10.00.00)"))},
     0,
     false,
     true,
     "(10.00.00)",
     false},
    {"monthly limit with the hang-up",
     month(3, true),
     {{at(2, 9, 0), hms(3, 0, 0)}},
     hms(0, 0, 1),
     1,
     {monthHangUpLine(3)},
     1,
     false,
     true,
     "(3.00.01)",
     false},
    {"both reached: the month waits for the next minute",
     both(2, 3),
     {{at(2, 9, 0), hms(1, 30, 0)}, {at(5, 9, 0), hms(1, 30, 0)}},
     hms(0, 30, 0),
     2,
     {dayLine(2, QStringLiteral("(2.00.00)")), monthLine(3, QStringLiteral("(3.31.00)"))},
     0,
     true,
     true,
     "(3.31.00)",
     false},
    {"both reached with the daily hang-up: the month still waits",
     both(2, 3, true),
     {{at(2, 9, 0), hms(1, 30, 0)}, {at(5, 9, 0), hms(1, 30, 0)}},
     hms(0, 30, 0),
     1,
     {dayHangUpLine(2)},
     1,
     true,
     false,
     "(2.00.00)",
     true},
    {"daily notice given already: only the month is summed",
     both(1, 50),
     {{at(2, 9, 0), hms(1, 30, 0)}},
     hms(2, 0, 0),
     1,
     {},
     0,
     true,
     false,
     "(3.30.00)",
     true,
     kConnModem,
     true},
    {"a hang-up without a connection does nothing, the notice stays given",
     day(1, true),
     {},
     hms(2, 0, 0),
     2,
     {dayHangUpLine(1)},
     0,
     true,
     false,
     "",
     false,
     0},
    {"whole days of the open connection are dropped",
     day(2),
     {},
     1 + hms(1, 10, 0),
     1,
     {},
     0,
     false,
     false,
     "(1.10.00)",
     true},
    {"a connection starting after now counts nothing",
     day(1),
     {},
     -hms(0, 5, 0),
     1,
     {},
     0,
     false,
     false,
     "(0.00.00)",
     true},
};

class LimitCheckTest : public LimitsFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LimitCheckTest, SumsNoticesAndRearms) {
    const CheckCase& c = GetParam();
    host.limits = c.limits;
    host.dayGiven = c.dayGivenBefore;
    fp.internet->flags = c.connected;
    // Offline: no link is listed either, so a hang-up has nothing to end.
    if (!c.connected) fp.connections->disconnect();
    for (const Call& call : c.calls) addCallOf(call.start, call.length);
    openFor(c.open);

    LimitSnapshot snapshot;
    for (int run = 0; run < c.runs; ++run) {
        // Each run starts from a stopped timer, as a tick leaves it, so watch->active() afterwards
        // shows only what the last rearm did.
        watch->stop();
        // The snapshot is read from the host anew each run, so flags set by an earlier notice keep
        // a later run from giving it again.
        snapshot = takeSnapshot(host);
        QueryLease lease(data->ADOQueryNotify);
        runLimitChecks(lease.query(), fp.clock->now(), snapshot,
                       [&](LimitKind kind) { watch->giveNotice(kind, snapshot); });
        watch->rearm(snapshot);
        // One minute on: host.start stays put, so at the next run the open connection is a minute
        // longer.
        fp.clock->value += hms(0, 1, 0);
    }

    EXPECT_EQ(tray.log, c.balloons);
    EXPECT_EQ(fp.connections->hangups, c.hangups);
    EXPECT_EQ(host.dayGiven, c.dayGiven);
    EXPECT_EQ(host.monthGiven, c.monthGiven);
    // The notice given during a run must show in that run's snapshot as well as in the host.
    EXPECT_EQ(snapshot.dayNoticeGiven, c.dayGiven);
    EXPECT_EQ(snapshot.monthNoticeGiven, c.monthGiven);
    // An empty lastTotal means the last run summed nothing, as when every limit that is on already
    // has its notice given.
    EXPECT_EQ(snapshot.totalText, QString::fromLatin1(c.lastTotal));
    EXPECT_EQ(watch->active(), c.rearmed);
}

// Each row's name becomes its test name, with every non-alphanumeric character turned into '_'.
INSTANTIATE_TEST_SUITE_P(Table, LimitCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& c) { return caseName(c.param.name); });

// Whole hours are summed without folding them into days: a month can hold hundreds.
TEST(HourTallyTest, CountsHoursBeyondADay) {
    HourTally tally;
    // The expected figures equal thirty times 23:59:59 with the milliseconds left out: 2,591,970
    // s, which is 719 h 59 m 30 s.
    for (int i = 0; i < 30; ++i) tally.add(TimeOfDay{23, 59, 59, 999});
    // 30 * 23 + 29 = 719 hours, read as a plain count far past a day's 24.
    EXPECT_EQ(tally.hours(), 30 * 23 + 29);
    EXPECT_EQ(tally.totalText(), QStringLiteral("(719.59.30)"));
}

}  // namespace
}  // namespace telmora::test
