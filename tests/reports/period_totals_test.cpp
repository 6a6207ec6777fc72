/*
 * Checks PeriodTotals, which turns the calls, web pages and PC sessions of a database into the
 * label texts of a day, month or year report. It also lists, per activity, the months and years
 * that have data. One database built in SetUpTestSuite serves the table-driven label test and the
 * list test; the other tests each open their own, missing or empty, to check errors and empty
 * lists. The labels show whole-second summing, the choice of the longest call, how a start or end
 * at midnight is printed, and when the calls and pages labels become links.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ReportsFixture.h"
#include "uError.h"
#include "uPeriodTotals.h"

namespace telmora {
namespace {

DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return encodeDateTime(y, mo, d, h, mi, s);
}

// One database holding every period of the table below.
class PeriodTotalsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = std::make_unique<test::ReportsDatabase>();
        test::ReportsDatabase& db = *db_;
        // 01/03/2004: pages but no call.
        for (int minute : {0, 5, 10}) db.addPage(at(2004, 3, 1, 10, minute));
        // 02/03/2004: two calls adding up to more than an hour.
        db.addCall(at(2004, 3, 2, 10), at(2004, 3, 2, 10, 40, 30), QStringLiteral("Alfa"));
        db.addCall(at(2004, 3, 2, 15), at(2004, 3, 2, 15, 30, 45), QStringLiteral("Beta"));
        // 03/03/2004: two equally long calls around a shorter one.
        db.addCall(at(2004, 3, 3, 8), at(2004, 3, 3, 8, 50), QStringLiteral("Primo"));
        db.addCall(at(2004, 3, 3, 12), at(2004, 3, 3, 12, 20), QStringLiteral("Breve"));
        db.addCall(at(2004, 3, 3, 20), at(2004, 3, 3, 20, 50), QStringLiteral("Secondo"));
        // 04/03/2004: one call from the midnight split on, pages, and PC sessions.
        db.addCall(at(2004, 3, 4), at(2004, 3, 4, 0, 20), QStringLiteral("Solo"));
        db.addPage(at(2004, 3, 4, 0, 5));
        db.addPage(at(2004, 3, 4, 0, 6));
        // 8 h from midnight plus 3 h 59 m 59 s make 11 h 59 m 59 s, both for the PC day and for
        // the PC year, which has no other 2004 session.
        db.addPcSession(at(2004, 3, 4), at(2004, 3, 4, 8));
        db.addPcSession(at(2004, 3, 4, 20), at(2004, 3, 4, 23, 59, 59));
        // 06/03/2004: calls that lasted nothing.
        db.addCall(at(2004, 3, 6, 7), at(2004, 3, 6, 7), QStringLiteral("Zero1"));
        db.addCall(at(2004, 3, 6, 8), at(2004, 3, 6, 8), QStringLiteral("Zero2"));
        // April 2004: twenty-six calls of one hour, and a page.
        for (int day = 1; day <= 26; ++day) {
            // One hour each from the 1st to the 26th: 26 h for the month, past a whole day, and a
            // longest call tied among all of them, shown as the first, on 01/04.
            db.addCall(at(2004, 4, day, 10), at(2004, 4, day, 11), QStringLiteral("Aprile"));
        }
        db.addPage(at(2004, 4, 1, 10, 30));
        // 10/01/2005: a call that ends at midnight.
        db.addCall(at(2005, 1, 10, 23, 40), at(2005, 1, 11), QStringLiteral("Gennaio"));
        // December 2003: a PC session only.
        db.addPcSession(at(2003, 12, 15, 10), at(2003, 12, 15, 10, 30));
        // 05/03/2004: two calls of 10.7 s each, which the program never writes itself.
        const DateTime tenSevenTenths = 10.7 / 86400.0;
        db.addRawCall(at(2004, 3, 5, 9), at(2004, 3, 5, 9) + tenSevenTenths, tenSevenTenths,
                      "Frazione");
        // The day's total expected is 20 s, not 21: each 10.7 s is cut to 10 before the sum, and
        // the longest shows its end as 09.00.10.
        db.addRawCall(at(2004, 3, 5, 10), at(2004, 3, 5, 10) + tenSevenTenths, tenSevenTenths,
                      "Frazione2");
    }
    static void TearDownTestSuite() { db_.reset(); }

    static std::unique_ptr<test::ReportsDatabase> db_;
};

std::unique_ptr<test::ReportsDatabase> PeriodTotalsTest::db_;

// One expected report. Members left out keep their defaults, so a case without lblmax, tag or
// lblurl expects an empty label and no link. Designated initializers must name the members in this
// declared order.
struct Case {
    const char* what;
    Activity activity;
    PeriodKind kind;
    const char* value;
    const char* lbltot;
    const char* lblcalls;
    const char* lblmax = "";
    CallsTag tag = CallsTag::None;  // the calls label is a link exactly when it has a tag
    const char* lblurl = "";        // a link exactly when not empty
};

constexpr auto I = Activity::Internet;
constexpr auto P = Activity::Pc;
constexpr auto D = PeriodKind::Day;
constexpr auto M = PeriodKind::Month;
constexpr auto Y = PeriodKind::Year;

// March's calls are 2430 + 1845 + 7200 + 1200 + 20 + 0 = 12695 s = 3 h 31 m 35 s over 10 calls.
// The year adds April's 93600 s for 106295 s = 29 h 31 m 35 s over 36 calls. In this table a lone
// call gets lblmax without a heading and no tag, PC sessions never get a tag, and lblurl appears
// only for Internet days with pages. A start or end exactly at midnight prints as the date alone.
const Case kCases[] = {
    {.what = "empty day",
     .activity = I,
     .kind = D,
     .value = "07/03/2004",
     .lbltot = "Totale:  0 h 0 m 0 s",
     .lblcalls = "Chiamate:  0"},
    {.what = "pages of a day without calls",
     .activity = I,
     .kind = D,
     .value = "01/03/2004",
     .lbltot = "Totale:  0 h 0 m 0 s",
     .lblcalls = "Chiamate:  0",
     .lblurl = "Pagine web visitate:  3"},
    {.what = "two calls",
     .activity = I,
     .kind = D,
     .value = "02/03/2004",
     .lbltot = "Totale:  1 h 11 m 15 s",
     .lblcalls = "Chiamate:  2",
     .lblmax = "Più lunga:  Alfa\r\n02/03/2004 10.00.00\r\n02/03/2004 10.40.30\r\n00.40.30",
     .tag = CallsTag::Day},
    {.what = "first of equally long calls",
     .activity = I,
     .kind = D,
     .value = "03/03/2004",
     .lbltot = "Totale:  2 h 0 m 0 s",
     .lblcalls = "Chiamate:  3",
     .lblmax = "Più lunga:  Primo\r\n03/03/2004 08.00.00\r\n03/03/2004 08.50.00\r\n00.50.00",
     .tag = CallsTag::Day},
    {.what = "one call from midnight, with pages",
     .activity = I,
     .kind = D,
     .value = " 04/03/2004 ",
     .lbltot = "Totale:  0 h 20 m 0 s",
     .lblcalls = "Chiamate:  1",
     .lblmax = "Solo\r\n04/03/2004\r\n04/03/2004 00.20.00\r\n00.20.00",
     .lblurl = "Pagine web visitate:  2"},
    {.what = "whole seconds only",
     .activity = I,
     .kind = D,
     .value = "05/03/2004",
     .lbltot = "Totale:  0 h 0 m 20 s",
     .lblcalls = "Chiamate:  2",
     .lblmax = "Più lunga:  Frazione\r\n05/03/2004 09.00.00\r\n05/03/2004 09.00.10\r\n00.00.10",
     .tag = CallsTag::Day},
    {.what = "calls of no duration show the first",
     .activity = I,
     .kind = D,
     .value = "06/03/2004",
     .lbltot = "Totale:  0 h 0 m 0 s",
     .lblcalls = "Chiamate:  2",
     .lblmax = "Più lunga:  Zero1\r\n06/03/2004 07.00.00\r\n06/03/2004 07.00.00\r\n00.00.00",
     .tag = CallsTag::Day},
    {.what = "call ending at midnight",
     .activity = I,
     .kind = D,
     .value = "10/01/2005",
     .lbltot = "Totale:  0 h 20 m 0 s",
     .lblcalls = "Chiamate:  1",
     .lblmax = "Gennaio\r\n10/01/2005 23.40.00\r\n11/01/2005\r\n00.20.00"},
    {.what = "one call with a page",
     .activity = I,
     .kind = D,
     .value = "01/04/2004",
     .lbltot = "Totale:  1 h 0 m 0 s",
     .lblcalls = "Chiamate:  1",
     .lblmax = "Aprile\r\n01/04/2004 10.00.00\r\n01/04/2004 11.00.00\r\n01.00.00",
     .lblurl = "Pagine web visitate:  1"},
    {.what = "hours beyond a day",
     .activity = I,
     .kind = M,
     .value = "2004/04",
     .lbltot = "Totale:  26 h 0 m 0 s",
     .lblcalls = "Chiamate:  26",
     .lblmax = "Più lunga:  Aprile\r\n01/04/2004 10.00.00\r\n01/04/2004 11.00.00\r\n01.00.00",
     .tag = CallsTag::Month},
    {.what = "month",
     .activity = I,
     .kind = M,
     .value = "2004/03",
     .lbltot = "Totale:  3 h 31 m 35 s",
     .lblcalls = "Chiamate:  10",
     .lblmax = "Più lunga:  Primo\r\n03/03/2004 08.00.00\r\n03/03/2004 08.50.00\r\n00.50.00",
     .tag = CallsTag::Month},
    {.what = "year",
     .activity = I,
     .kind = Y,
     .value = "2004",
     .lbltot = "Totale:  29 h 31 m 35 s",
     .lblcalls = "Chiamate:  36",
     .lblmax = "Più lunga:  Aprile\r\n01/04/2004 10.00.00\r\n01/04/2004 11.00.00\r\n01.00.00",
     .tag = CallsTag::Year},
    {.what = "empty year",
     .activity = I,
     .kind = Y,
     .value = "2003",
     .lbltot = "Totale:  0 h 0 m 0 s",
     .lblcalls = "Chiamate:  0"},
    {.what = "PC day",
     .activity = P,
     .kind = D,
     .value = "04/03/2004",
     .lbltot = "Totale:  11 h 59 m 59 s",
     .lblcalls = "Sessioni:  2",
     .lblmax = "Sessione più lunga:\r\n04/03/2004\r\n04/03/2004 08.00.00\r\n08.00.00"},
    {.what = "PC empty day with pages",
     .activity = P,
     .kind = D,
     .value = "01/03/2004",
     .lbltot = "Totale:  0 h 0 m 0 s",
     .lblcalls = "Sessioni:  0"},
    {.what = "PC month",
     .activity = P,
     .kind = M,
     .value = "2003/12",
     .lbltot = "Totale:  0 h 30 m 0 s",
     .lblcalls = "Sessioni:  1",
     .lblmax = "Sessione più lunga:\r\n15/12/2003 10.00.00\r\n15/12/2003 10.30.00\r\n00.30.00"},
    {.what = "PC year",
     .activity = P,
     .kind = Y,
     .value = "2004",
     .lbltot = "Totale:  11 h 59 m 59 s",
     .lblcalls = "Sessioni:  2",
     .lblmax = "Sessione più lunga:\r\n04/03/2004\r\n04/03/2004 08.00.00\r\n08.00.00"},
};

TEST_F(PeriodTotalsTest, LabelsOfEveryPeriod) {
    PeriodTotals totals(db_->module());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The value goes in as written, so the padded " 04/03/2004 " case checks that compute
        // trims it.
        const PeriodReport r = totals.compute(c.activity, c.kind, QString::fromUtf8(c.value));
        EXPECT_EQ(r.lbltot, QString::fromUtf8(c.lbltot));
        EXPECT_EQ(r.lblcalls, QString::fromUtf8(c.lblcalls));
        EXPECT_EQ(r.lblmax, QString::fromUtf8(c.lblmax));
        EXPECT_EQ(r.lblurl, QString::fromUtf8(c.lblurl));
        EXPECT_EQ(r.callsTag, c.tag);
        const bool callsLink = c.tag != CallsTag::None;
        EXPECT_EQ(r.callsLink.active, callsLink);
        EXPECT_EQ(r.callsLink.hint, callsLink ? QStringLiteral("Dettaglio chiamate") : QString());
        // A non-empty C string: its first character is not the terminator.
        const bool urlLink = *c.lblurl != '\0';
        EXPECT_EQ(r.urlLink.active, urlLink);
        EXPECT_EQ(r.urlLink.hint,
                  urlLink ? QStringLiteral("Visualizza url del giorno") : QString());
    }
}

// Internet lists come from calls, so 2005/01 appears while December 2003, which holds only a PC
// session, does not. The PC lists show just the two months with sessions.
TEST_F(PeriodTotalsTest, ListsNewestFirstPerActivity) {
    PeriodTotals totals(db_->module());
    EXPECT_EQ(totals.monthList(I), QStringList({"2005/01", "2004/04", "2004/03"}));
    EXPECT_EQ(totals.yearList(I), QStringList({"2005", "2004"}));
    EXPECT_EQ(totals.monthList(P), QStringList({"2004/03", "2003/12"}));
    EXPECT_EQ(totals.yearList(P), QStringList({"2004", "2003"}));
}

// Each malformed value must throw an Error whose message starts with the text for its kind; a call
// that returns instead is recorded as a failure. Wrong field order, an impossible day, an empty
// value, month 13 and a year such as 04 or 2004/03 are all refused.
TEST_F(PeriodTotalsTest, MalformedPeriodIsAnError) {
    PeriodTotals totals(db_->module());
    const struct {
        PeriodKind kind;
        const char* value;
        const char* message;
    } bad[] = {
        {D, "31/02/2004", "Data non valida"}, {D, "2004/03/01", "Data non valida"},
        {D, "", "Data non valida"},           {M, "2004/13", "Mese non valido"},
        {M, "03/2004", "Mese non valido"},    {Y, "04", "Anno non valido"},
        {Y, "2004/03", "Anno non valido"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.value);
        try {
            totals.compute(I, b.kind, QString::fromUtf8(b.value));
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(b.message))) << e.what();
        }
    }
}

// The file named inside a fresh temporary folder does not exist, so both a report and a list must
// throw Error instead of returning empty values.
TEST(PeriodTotalsFailure, MissingDatabaseIsAnError) {
    QTemporaryDir dir;
    TDataModule1 module(dir.filePath(QStringLiteral("telmora.mdb")));
    PeriodTotals totals(module);
    EXPECT_THROW(totals.compute(Activity::Pc, PeriodKind::Year, QStringLiteral("2004")), Error);
    EXPECT_THROW(totals.monthList(Activity::Internet), Error);
}

// A fresh fixture database with no rows: both lists come back empty, without an error.
TEST(PeriodTotalsLists, EmptyTablesGiveEmptyLists) {
    test::ReportsDatabase db;
    PeriodTotals totals(db.module());
    EXPECT_TRUE(totals.monthList(Activity::Internet).isEmpty());
    EXPECT_TRUE(totals.yearList(Activity::Pc).isEmpty());
}

// A start stored a hair before midnight of a new month or year (no whole millisecond) must not
// keep the list going round.
TEST(PeriodTotalsLists, StartJustBeforeAMonthEnds) {
    // 1e-10 of a day is about 8.6 microseconds before 01/01/2004. The lists must place this call
    // in December 2003 and in 2003 only.
    test::ReportsDatabase db;
    db.addRawCall(encodeDate(2004, 1, 1) - 1e-10, encodeDate(2004, 1, 1), 1e-10, "Bordo");
    PeriodTotals totals(db.module());
    EXPECT_EQ(totals.monthList(Activity::Internet), QStringList({"2003/12"}));
    EXPECT_EQ(totals.yearList(Activity::Internet), QStringList({"2003"}));
}

}  // namespace
}  // namespace telmora
