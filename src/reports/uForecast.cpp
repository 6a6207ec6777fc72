/*
 * Builds the month's forecast and renders it as text. monthSecondsSoFar sums this month's calls
 * from statement S5 through PeriodSums, and monthPace adds the time of the call still open.
 * forecastFrom turns those seconds into a MonthForecast holding the mean per day, the projection
 * and the limit's outcome. forecastLines and forecastLine then format that struct for the report
 * and for the limits window. widestForecastLine feeds forecastLine a made-up forecast at its
 * widest.
 */
#include "uForecast.h"

#include <QCoreApplication>

#include "uDataModule.h"
#include "uPeriodSums.h"

namespace telmora {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;

// a / b rounded to the nearest whole number (b > 0, a >= 0).
std::int64_t roundedDivision(std::int64_t a, std::int64_t b) {
    // Adding half of b before the integer division rounds halves up: 7 / 2 gives (7 + 1) / 2 = 4.
    return (a + b / 2) / b;
}

// 12 h 5 m 3 s, the form of the totals panel.
QString hoursText(std::int64_t seconds) {
    // For example 43503 seconds: 43503 / 3600 = 12 hours, 303 / 60 = 5 minutes and 3 seconds left.
    return QStringLiteral("%1 h %2 m %3 s")
        .arg(seconds / kSecondsPerHour)
        .arg(seconds % kSecondsPerHour / 60)
        .arg(seconds % 60);
}

// The limit's state; the report adds that a day or a miss holds at this pace.
QString limitOutcome(const MonthForecast& f, bool atThisPace) {
    const QString pace =
        atThisPace ? QCoreApplication::translate("uForecast", " a questo ritmo") : QString();
    // Off breaks out of the switch, so it shares the fallback text after it.
    switch (f.limit) {
        case MonthForecast::Limit::AlreadyReached:
            return QCoreApplication::translate("uForecast", "già raggiunto");
        case MonthForecast::Limit::ReachedOn:
            return QCoreApplication::translate("uForecast", "raggiunto il %1")
                       .arg(dayText(f.limitDay)) +
                   pace;
        case MonthForecast::Limit::NotReached:
            return QCoreApplication::translate("uForecast", "non raggiunto") + pace;
        case MonthForecast::Limit::Off:
            break;
    }
    return QCoreApplication::translate("uForecast", "non attivo");
}

}  // namespace

MonthForecast forecastFrom(DateTime now, std::int64_t secondsSoFar, std::optional<int> limitHours) {
    const CivilDate today = decodeDate(now);
    MonthForecast f;
    f.firstDay = encodeDate(today.year, today.month, 1);
    f.daysInMonth = daysInMonth(today.year, today.month);
    f.daysElapsed = today.day;
    f.secondsSoFar = secondsSoFar;
    // Today counts as elapsed, so on day 1 the divisor is 1.
    f.meanSecondsPerDay = roundedDivision(secondsSoFar, f.daysElapsed);
    // Multiplying before dividing keeps the mean's rounding out of the projection: 36000 s over 10
    // days in a 30-day month gives 108000 s.
    f.projectedSeconds = roundedDivision(secondsSoFar * f.daysInMonth, f.daysElapsed);
    if (!limitHours) return f;
    f.limitHours = *limitHours;
    const std::int64_t limit = *limitHours * kSecondsPerHour;
    if (secondsSoFar >= limit) {
        f.limit = MonthForecast::Limit::AlreadyReached;
        return f;
    }
    f.limit = MonthForecast::Limit::NotReached;
    // No time at all gives no pace, so the month stays NotReached. This return also keeps the
    // division below from dividing by zero.
    if (secondsSoFar == 0) return f;
    // The first day d whose end reaches the limit at the mean so far:
    // secondsSoFar / daysElapsed * d >= limit, in whole numbers.
    const std::int64_t day = (limit * f.daysElapsed + secondsSoFar - 1) / secondsSoFar;
    // For example, a 10 h limit (36000 s) with 9000 s in 5 days gives (180000 + 8999) / 9000 = 20,
    // so day 20. A day past the month's end leaves NotReached.
    if (day <= f.daysInMonth) {
        f.limit = MonthForecast::Limit::ReachedOn;
        // firstDay is day 1, so day d lies d - 1 whole days after it.
        f.limitDay = f.firstDay + static_cast<double>(day - 1);
    }
    return f;
}

std::int64_t monthSecondsSoFar(Query& query, DateTime now) {
    // Closing first frees any earlier result before the statement and its parameter are replaced.
    query.close();
    query.setStatement(Stmt::S5);
    query.setText(QStringLiteral("mese"), monthKey(now));
    query.open();
    PeriodSums sums;
    for (const Row& row : query.rows()) {
        sums.add(row.dateTime(QStringLiteral("TSTART")), row.dateTime(QStringLiteral("TSTOP")),
                 row.dateTime(QStringLiteral("TCONNECTION")));
    }
    query.close();
    // Joins the hours, minutes and seconds that PeriodSums keeps apart back into whole seconds.
    return sums.hours() * kSecondsPerHour + sums.minutes() * 60 + sums.seconds();
}

MonthPace monthPace(Query& query, DateTime now, const TimeOfDay& openCall) {
    // The open call's time of day is turned into seconds: 1:02:03 adds 3723.
    return {now, monthSecondsSoFar(query, now) + (openCall.hour * 60 + openCall.minute) * 60 +
                     openCall.second};
}

QStringList forecastLines(const MonthForecast& f) {
    // With the limit off, the title carries no hours and the outcome reads as not active.
    const QString limit =
        f.limit == MonthForecast::Limit::Off
            ? QCoreApplication::translate("uForecast", "Limite mensile")
            : QCoreApplication::translate("uForecast", "Limite mensile di %1 %2")
                  .arg(f.limitHours)
                  .arg(f.limitHours == 1 ? QCoreApplication::translate("uForecast", "ora")
                                         : QCoreApplication::translate("uForecast", "ore"));
    return {QCoreApplication::translate("uForecast", "Mese:  %1").arg(monthKey(f.firstDay)),
            QCoreApplication::translate("uForecast", "Internet finora:  %1 in %2 %3")
                .arg(hoursText(f.secondsSoFar))
                .arg(f.daysElapsed)
                .arg(f.daysElapsed == 1 ? QCoreApplication::translate("uForecast", "giorno")
                                        : QCoreApplication::translate("uForecast", "giorni")),
            QCoreApplication::translate("uForecast", "Media al giorno:  %1")
                .arg(hoursText(f.meanSecondsPerDay)),
            QCoreApplication::translate("uForecast", "Previsione del mese:  %1")
                .arg(hoursText(f.projectedSeconds)),
            limit + QStringLiteral(":  ") + limitOutcome(f, true)};
}

QString forecastLine(const MonthForecast& f) {
    QString line = QCoreApplication::translate("uForecast", "Previsione del mese: %1")
                       .arg(hoursText(f.projectedSeconds));
    if (f.limit != MonthForecast::Limit::Off) {
        line += QCoreApplication::translate("uForecast", ", limite ") + limitOutcome(f, false);
    }
    return line;
}

QString widestForecastLine() {
    // A month holds at most 744 hours; every day and month has two digits.
    MonthForecast f;
    // One second short of 744 hours renders as 743 h 59 m 59 s, the longest text a month can
    // reach.
    f.projectedSeconds = 744 * kSecondsPerHour - 1;
    f.limit = MonthForecast::Limit::ReachedOn;
    f.limitDay = encodeDate(2004, 12, 28);
    return forecastLine(f);
}

}  // namespace telmora
