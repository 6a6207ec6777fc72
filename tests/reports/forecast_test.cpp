// The month's pace: the projection and the limit's day for the start of a month, a limit reached
// on a later day (and on the last one exactly), one not reached, one reached already and no
// limit; the month's time read from the database; the limits window's line.

#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "uForecast.h"

namespace telmora {
namespace {

using Limit = MonthForecast::Limit;

// One rule gives all rows. The mean is seconds over daysElapsed, the day of the month. The
// projection scales the unrounded rate to the month's length. The limit's day is the first whole
// day on which that rate reaches the limit. For 7874 s by the 16th: the mean 492.125 shows as 492,
// and the projection 7874 × 31 / 16 = 15255.875 shows as 15256, not 492 × 31 = 15252. Then 10800 s
// / 492.125 ≈ 21.9 days gives 22/03. A projection equal to the limit (31 h = 111600 s) still
// counts as reached, and time so far equal to it counts as already reached.
TEST(Forecast, ProjectsTheMonthAndFindsTheLimitsDay) {
    const struct {
        const char* what;
        DateTime now;
        std::int64_t seconds;
        std::optional<int> limitHours;
        int daysElapsed;
        std::int64_t mean, projected;
        Limit limit;
        DateTime limitDay;
    } cases[] = {
        {"start of month, no time yet", encodeDateTime(2004, 3, 1, 0, 30, 0), 0, 10, 1, 0, 0,
         Limit::NotReached, 0},
        {"start of month, ten minutes", encodeDateTime(2004, 3, 1, 0, 30, 0), 600, 10, 1, 600,
         18600, Limit::NotReached, 0},
        {"start of month, reached on the 6th", encodeDateTime(2004, 3, 1, 23, 0, 0), 7200, 12, 1,
         7200, 223200, Limit::ReachedOn, encodeDate(2004, 3, 6)},
        {"reached on a later day", encodeDateTime(2004, 3, 16, 12, 0, 0), 7874, 3, 16, 492, 15256,
         Limit::ReachedOn, encodeDate(2004, 3, 22)},
        {"reached at the end of the last day", encodeDateTime(2004, 3, 10, 9, 0, 0), 36000, 31, 10,
         3600, 111600, Limit::ReachedOn, encodeDate(2004, 3, 31)},
        {"not reached", encodeDateTime(2004, 3, 10, 9, 0, 0), 36000, 32, 10, 3600, 111600,
         Limit::NotReached, 0},
        {"reached already", encodeDateTime(2004, 3, 10, 9, 0, 0), 36000, 10, 10, 3600, 111600,
         Limit::AlreadyReached, 0},
        {"no limit", encodeDateTime(2004, 3, 10, 9, 0, 0), 36000, std::nullopt, 10, 3600, 111600,
         Limit::Off, 0},
        {"last day of a leap February", encodeDateTime(2004, 2, 29, 23, 59, 59), 29000, 9, 29, 1000,
         29000, Limit::NotReached, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MonthForecast f = forecastFrom(c.now, c.seconds, c.limitHours);
        EXPECT_EQ(f.daysElapsed, c.daysElapsed);
        EXPECT_EQ(f.meanSecondsPerDay, c.mean);
        EXPECT_EQ(f.projectedSeconds, c.projected);
        EXPECT_EQ(f.limit, c.limit);
        EXPECT_EQ(f.limitDay, c.limitDay);
    }
}

// Only calls starting in March count, each by its stored whole seconds. The call from 29/02 23:00
// to midnight is left out; the hour plus 900 ms gives 3600 and the last call 30, so 3630. April's
// call is left out.
TEST(Forecast, TheMonthsTimeIsTheStoredDurationsOfItsCallsOnly) {
    test::ReportsDatabase db;
    db.addCall(encodeDateTime(2004, 2, 29, 23, 0, 0), encodeDateTime(2004, 3, 1, 0, 0, 0),
               QStringLiteral("Febbraio"));
    db.addCall(encodeDateTime(2004, 3, 1, 0, 0, 0), encodeDateTime(2004, 3, 1, 1, 0, 0, 900),
               QStringLiteral("Marzo"));
    db.addCall(encodeDateTime(2004, 3, 31, 23, 0, 0), encodeDateTime(2004, 3, 31, 23, 0, 30),
               QStringLiteral("Marzo"));
    db.addCall(encodeDateTime(2004, 4, 1, 0, 0, 0), encodeDateTime(2004, 4, 1, 2, 0, 0),
               QStringLiteral("Aprile"));
    const DateTime now = encodeDateTime(2004, 3, 15, 12, 0, 0);
    EXPECT_EQ(monthSecondsSoFar(db.module().adoquery, now), 3600 + 30);
    // monthPace adds the TimeOfDay given, 1 h 2 m 3 s = 3723 s with its 999 ms dropped, to the
    // stored 3630, and keeps now as passed.
    const MonthPace pace = monthPace(db.module().adoquery, now, TimeOfDay{1, 2, 3, 999});
    EXPECT_EQ(pace.now, now);
    EXPECT_EQ(pace.secondsSoFar, 3630 + 3723);
}

// Same pace as above: the 15256 s projected read as 4 h 14 m 16 s. A 3 h limit falls on 22/03, 5 h
// (18000 s) is more than the projection, and 2 h (7200 s) is below the 7874 s already used.
TEST(Forecast, TheLimitsWindowLine) {
    const DateTime now = encodeDateTime(2004, 3, 16, 12, 0, 0);
    EXPECT_EQ(forecastLine(forecastFrom(now, 7874, 3)),
              QStringLiteral("Previsione del mese: 4 h 14 m 16 s, limite raggiunto il 22/03/2004"));
    EXPECT_EQ(forecastLine(forecastFrom(now, 7874, 5)),
              QStringLiteral("Previsione del mese: 4 h 14 m 16 s, limite non raggiunto"));
    EXPECT_EQ(forecastLine(forecastFrom(now, 7874, 2)),
              QStringLiteral("Previsione del mese: 4 h 14 m 16 s, limite già raggiunto"));
}

}  // namespace
}  // namespace telmora
