#pragma once
// The month's pace: the Internet time of this month so far, its mean per day elapsed, the month
// total projected at that pace and, with a monthly limit, the day on which the pace reaches it.
// Shown by telmora-report --forecast and, in one line, by the limits window. No widgets.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "uDateTime.h"

namespace telmora {

class Query;

struct MonthForecast {
    DateTime firstDay = 0;  // of the month of now
    int daysInMonth = 0;
    int daysElapsed = 0;  // today counted as elapsed
    std::int64_t secondsSoFar = 0;
    std::int64_t meanSecondsPerDay = 0;  // rounded to the nearest second
    std::int64_t projectedSeconds = 0;   // over the whole month, rounded likewise

    enum class Limit { Off, AlreadyReached, ReachedOn, NotReached };
    Limit limit = Limit::Off;
    int limitHours = 0;     // when the limit is on
    DateTime limitDay = 0;  // with ReachedOn: the day at whose end the pace reaches the limit
};

// The pace from the time of the month so far. The limit is reached on the first day whose end,
// at the mean of the days elapsed, brings the month to limitHours whole hours; a month that has
// already reached them says so, and no time yet means no pace and no day.
MonthForecast forecastFrom(DateTime now, std::int64_t secondsSoFar, std::optional<int> limitHours);

// The Internet time of the month of now in whole seconds, as the limit check sums it (each
// call's stored duration, milliseconds dropped). A failing statement raises Error.
std::int64_t monthSecondsSoFar(Query& query, DateTime now);

// What the limits window projects from: the moment it opened and the month's time by then,
// the open call's time included.
struct MonthPace {
    DateTime now = 0;
    std::int64_t secondsSoFar = 0;
};
MonthPace monthPace(Query& query, DateTime now, const TimeOfDay& openCall);

// The report's lines: month, time so far, mean per day, projection, limit.
QStringList forecastLines(const MonthForecast& forecast);
// The limits window's one line: the projection and the limit's day.
QString forecastLine(const MonthForecast& forecast);
// A line of the window's form at its widest, to size the window for every line it may show.
QString widestForecastLine();

}  // namespace telmora
