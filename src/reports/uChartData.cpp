/*
 * Turns a picked month or year into a chart frame and reads the minutes of each point from the
 * database. monthPeriod and yearPeriod parse the text and build the labels, the foot and
 * chargedCount from the clock. series then reads minutes for the first chargedCount points, either
 * through one statement per point or through one grouped statement per series, and leaves the
 * later points null. Both readers use the data module's shared query, closing it before and after.
 * chartMarkText turns a rendered minute count into the "h.mm" text of a mark.
 */
#include "uChartData.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>

#include "uError.h"
#include "uPeriodSums.h"

namespace telmora {
namespace {

const QString kSource = QStringLiteral("ChartData");
const QString kLineBreak = QStringLiteral("\n");
constexpr int kDayLabelStep = 30;
constexpr int kMonthLabelStep = 60;

struct Columns {
    QString start;
    QString duration;
};

Columns columnsOf(Activity activity) {
    if (activity == Activity::Pc) return {QStringLiteral("PCSTART"), QStringLiteral("TPC")};
    return {QStringLiteral("TSTART"), QStringLiteral("TCONNECTION")};
}

// Whole hours plus the minutes and seconds below the hour, the seconds dropped at the end.
int minutesOf(const PeriodSums& sums) {
    // For 2 h 5 m 40 s this gives 2 * 60 + 5 = 125.
    return static_cast<int>(sums.hours() * 60 + sums.minutes());
}

// The short names of the axis, in the user's language, looked up at each use.
QStringList translated(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* name : names) out << QCoreApplication::translate("uChartData", name);
    return out;
}

}  // namespace

QStringList ChartData::monthLabels() {
    // The macros only mark the names for translation; translated looks them up when called. Index
    // m - 1 is month m.
    return translated(
        {QT_TRANSLATE_NOOP("uChartData", "GEN"), QT_TRANSLATE_NOOP("uChartData", "FEB"),
         QT_TRANSLATE_NOOP("uChartData", "MAR"), QT_TRANSLATE_NOOP("uChartData", "APR"),
         QT_TRANSLATE_NOOP("uChartData", "MAG"), QT_TRANSLATE_NOOP("uChartData", "GIU"),
         QT_TRANSLATE_NOOP("uChartData", "LUG"), QT_TRANSLATE_NOOP("uChartData", "AGO"),
         QT_TRANSLATE_NOOP("uChartData", "SET"), QT_TRANSLATE_NOOP("uChartData", "OTT"),
         QT_TRANSLATE_NOOP("uChartData", "NOV"), QT_TRANSLATE_NOOP("uChartData", "DIC")});
}

QStringList ChartData::dayLabels() {
    // Monday first: monthPeriod maps its 0 = Sunday weekday with (weekday + 6) % 7, so Sunday
    // gives 6 (DO) and Monday 0 (LU).
    return translated({QT_TRANSLATE_NOOP("uChartData", "LU"), QT_TRANSLATE_NOOP("uChartData", "MA"),
                       QT_TRANSLATE_NOOP("uChartData", "ME"), QT_TRANSLATE_NOOP("uChartData", "GI"),
                       QT_TRANSLATE_NOOP("uChartData", "VE"), QT_TRANSLATE_NOOP("uChartData", "SA"),
                       QT_TRANSLATE_NOOP("uChartData", "DO")});
}

ChartPeriod ChartData::monthPeriod(const QString& monthKey) const {
    const QString key = monthKey.trimmed();
    const std::optional<DateTime> first = parseMonthKey(key);
    if (!first) {
        // The message quotes the text as given, spaces and all.
        throw Error(kSource, QCoreApplication::translate("uChartData",
                                                         "Mese non valido: \"%1\" (atteso aaaa/mm)")
                                 .arg(monthKey));
    }
    const CivilDate date = decodeDate(*first);
    ChartPeriod period;
    period.mode = ChartMode::Days;
    period.value = key;
    period.year = date.year;
    period.month = date.month;
    period.labelStep = kDayLabelStep;
    // The foot starts with a line break; month 3 of 2004 gives a break and then "MAR 2004".
    period.foot =
        kLineBreak + monthLabels()[date.month - 1] + QLatin1Char(' ') + QString::number(date.year);
    // Today without its time, so every day up to and including today is charted.
    const DateTime today = datePart(clock_.now());
    const int days = daysInMonth(date.year, date.month);
    for (int d = 1; d <= days; ++d) {
        const DateTime day = encodeDate(date.year, date.month, d);
        const int weekday = dayOfWeek(day);  // 0 = Sunday
        period.labels << QString::number(d) + kLineBreak + dayLabels()[(weekday + 6) % 7];
        // Days run upwards, so chargedCount ends at the last day not after today: all days of a
        // past month, today's number in the current month (10 on the tenth), and 0 for a month
        // still to come.
        if (day <= today) period.chargedCount = d;
    }
    return period;
}

ChartPeriod ChartData::yearPeriod(const QString& yearText) const {
    const QString text = yearText.trimmed();
    const std::optional<int> year = parseYearText(text);
    if (!year) {
        throw Error(kSource, QCoreApplication::translate("uChartData",
                                                         "Anno non valido: \"%1\" (atteso aaaa)")
                                 .arg(yearText));
    }
    ChartPeriod period;
    period.mode = ChartMode::Months;
    period.value = text;
    period.year = *year;
    period.labelStep = kMonthLabelStep;
    period.foot = text;
    period.labels = monthLabels();
    const CivilDate now = decodeDate(clock_.now());
    // Year and month as one number (May 2004 is 200405), so a year's months compare in order
    // against the current month.
    const int current = now.year * 100 + now.month;
    for (int m = 1; m <= 12; ++m) {
        // For 2004 with now in May 2004, months 1 to 5 pass and chargedCount is 5; a past year
        // gives 12, a later year 0.
        if (*year * 100 + m <= current) period.chargedCount = m;
    }
    return period;
}

ChartSeries ChartData::series(Activity activity, const ChartPeriod& period) {
    // Fastest takes the per-point statements for a year and the grouped one for a month.
    const bool perPointQueries =
        queries_ == ChartQueries::PerPoint ||
        (queries_ == ChartQueries::Fastest && period.mode == ChartMode::Months);
    const std::vector<int> minutes =
        perPointQueries ? perPoint(activity, period) : grouped(activity, period);
    ChartSeries points;
    points.reserve(static_cast<size_t>(period.labels.size()));
    for (qsizetype i = 0; i < period.labels.size(); ++i) {
        ChartPoint point{period.labels[i], std::nullopt};
        // minutes has chargedCount entries; the points after them stay null.
        if (i < period.chargedCount) point.minutes = minutes[static_cast<size_t>(i)];
        points.push_back(std::move(point));
    }
    return points;
}

// One statement per point up to today, as many as there are charted days or months.
std::vector<int> ChartData::perPoint(Activity activity, const ChartPeriod& period) {
    const bool pc = activity == Activity::Pc;
    const bool days = period.mode == ChartMode::Days;
    const Stmt stmt = days ? (pc ? Stmt::S24 : Stmt::S25) : (pc ? Stmt::S26 : Stmt::S27);
    const QString tempo = QStringLiteral("TEMPO");
    Query& query = module_.adoquery;
    std::vector<int> minutes;
    for (int i = 1; i <= period.chargedCount; ++i) {
        // The statement is set afresh for each point, with the day or month number and the period
        // text as parameters.
        query.close();
        query.setStatement(stmt);
        if (days) {
            query.setInteger(QStringLiteral("giorno"), i);
            query.setText(QStringLiteral("mese"), period.value);
        } else {
            query.setInteger(QStringLiteral("mese"), i);
            query.setText(QStringLiteral("anno"), period.value);
        }
        query.open();
        PeriodSums sums;
        // Each row's TEMPO is added to the point's sums.
        for (const Row& row : query.rows()) sums.add(0, 0, row.dateTime(tempo));
        query.close();
        minutes.push_back(minutesOf(sums));
    }
    return minutes;
}

// The rows of the whole month (year) in one statement, each counted on the day (month) its start
// falls in; rows of days still to come are left out, as the per-point statements never ask
// for them.
std::vector<int> ChartData::grouped(Activity activity, const ChartPeriod& period) {
    const bool pc = activity == Activity::Pc;
    const bool days = period.mode == ChartMode::Days;
    const Columns columns = columnsOf(activity);
    // The first instant of every point and of the one after the last.
    std::vector<DateTime> bounds;
    if (days) {
        const int count = daysInMonth(period.year, period.month);
        for (int d = 1; d <= count + 1; ++d)
            bounds.push_back(encodeDate(period.year, period.month, 1) + d - 1);
    } else {
        // Twelve month starts and the next January 1 make 13 bounds.
        for (int m = 1; m <= 12; ++m) bounds.push_back(encodeDate(period.year, m, 1));
        bounds.push_back(encodeDate(period.year + 1, 1, 1));
    }

    Query& query = module_.adoquery;
    query.close();
    query.setStatement(days ? (pc ? Stmt::S8 : Stmt::S5) : (pc ? Stmt::S7 : Stmt::S4));
    query.setText(days ? QStringLiteral("mese") : QStringLiteral("anno"), period.value);
    query.open();
    // One sum per charted point; rows of later points find no slot.
    std::vector<PeriodSums> sums(static_cast<size_t>(period.chargedCount));
    for (const Row& row : query.rows()) {
        const DateTime start = row.dateTime(columns.start);
        // The first bound after the start; the one before it opens the row's point. A start on 5
        // March at 10:00 finds 6 March, so index 4, the fifth day.
        const auto next = std::upper_bound(bounds.begin(), bounds.end(), start);
        // Rows starting before the first bound, or on or after the last one, lie outside the
        // period.
        if (next == bounds.begin() || next == bounds.end()) continue;
        const auto index = static_cast<size_t>(next - bounds.begin() - 1);
        if (index < sums.size()) sums[index].add(0, 0, row.dateTime(columns.duration));
    }
    query.close();
    std::vector<int> minutes;
    minutes.reserve(sums.size());
    for (const PeriodSums& s : sums) minutes.push_back(minutesOf(s));
    return minutes;
}

QStringList ChartData::monthList() {
    // Both lists come from the PC totals, so a period with only Internet rows is not offered.
    return PeriodTotals(module_).monthList(Activity::Pc);
}

QStringList ChartData::yearList() {
    return PeriodTotals(module_).yearList(Activity::Pc);
}

QString chartMarkText(const QString& renderedValue) {
    constexpr qint64 kCap = 1'000'000'000'000LL;  // far beyond any count of minutes
    qint64 minutes = 0;
    for (const QChar c : renderedValue) {
        // Only digits count, so thousands separators and any other characters are skipped: "1.234"
        // reads as 1234.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) continue;
        // The cap keeps a long run of digits from overflowing.
        minutes = std::min(kCap, minutes * 10 + (c.unicode() - '0'));
    }
    // Zero minutes give no mark.
    if (minutes == 0) return {};
    // Hours, a dot and the minutes on two digits: 1234 gives "20.34", 65 gives "1.05".
    return QStringLiteral("%1.%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace telmora
