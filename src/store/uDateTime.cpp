/*
 * Converts between a DateTime and calendar dates, times, Qt date-times and the texts shown to the
 * user. A DateTime counts days since 1899-12-30, and its fraction is the time of day. Every
 * decoding first rounds the value to whole milliseconds with totalMs, then floors it by the day's
 * length. Values before the epoch therefore still split into a day plus a time counted forward
 * from that day's midnight. The text forms are dd/mm/yyyy, yyyy/mm, hh.mm.ss and a date with a
 * time, and each parse function accepts the form its text function writes while refusing
 * impossible dates and times.
 */
#include "uDateTime.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace telmora {
namespace {

// 1899-12-30 counted from 1970-01-01.
constexpr std::int64_t kEpochOffset = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil calendar algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so that a leap day falls last in the year. January and February
    // count as months of the previous year.
    y -= m <= 2;
    // The division is floored so that negative years fall into the 400-year era before them.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // This is the day of the year counted from March 1. March gives 0, and January (m + 9 = 10)
    // gives (1530 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Tracing 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306 and doe = 135080, so 4 * 146097
    // + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// This inverts daysFromCivil, moving to March-based years the same way. civilFromDays(0) gives
// 1970-01-01.
CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

// Whole milliseconds since 1899-12-30 00:00, rounded to the nearest.
std::int64_t totalMs(DateTime value) {
    // A value a hair below a whole day rounds up to it. It then decodes as the next day at
    // 00.00.00 rather than 23.59.59 of the day before.
    return static_cast<std::int64_t>(std::llround(value * static_cast<double>(kMsPerDay)));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // This rounds toward minus infinity where C++ division truncates toward zero, so floorDiv(-1,
    // 7) is -1, not 0.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The names of the clock line, in the user's language; the forms of dates and times stay the same
// in every language.
const char* const kDayNames[] = {
    QT_TRANSLATE_NOOP("uDateTime", "domenica"), QT_TRANSLATE_NOOP("uDateTime", "lunedì"),
    QT_TRANSLATE_NOOP("uDateTime", "martedì"),  QT_TRANSLATE_NOOP("uDateTime", "mercoledì"),
    QT_TRANSLATE_NOOP("uDateTime", "giovedì"),  QT_TRANSLATE_NOOP("uDateTime", "venerdì"),
    QT_TRANSLATE_NOOP("uDateTime", "sabato")};
const char* const kMonthNames[] = {
    QT_TRANSLATE_NOOP("uDateTime", "gennaio"),   QT_TRANSLATE_NOOP("uDateTime", "febbraio"),
    QT_TRANSLATE_NOOP("uDateTime", "marzo"),     QT_TRANSLATE_NOOP("uDateTime", "aprile"),
    QT_TRANSLATE_NOOP("uDateTime", "maggio"),    QT_TRANSLATE_NOOP("uDateTime", "giugno"),
    QT_TRANSLATE_NOOP("uDateTime", "luglio"),    QT_TRANSLATE_NOOP("uDateTime", "agosto"),
    QT_TRANSLATE_NOOP("uDateTime", "settembre"), QT_TRANSLATE_NOOP("uDateTime", "ottobre"),
    QT_TRANSLATE_NOOP("uDateTime", "novembre"),  QT_TRANSLATE_NOOP("uDateTime", "dicembre")};

bool validDate(int y, int m, int d) {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

}  // namespace

DateTime encodeDate(int year, int month, int day) {
    // encodeDate(1970, 1, 1) is 0 + 25569 = 25569, and encodeDate(1899, 12, 30) is 0. The date is
    // not checked here; the parse functions check it with validDate first.
    return static_cast<DateTime>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochOffset);
}

DateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
    const std::int64_t ms = ((hour * 60LL + minute) * 60LL + second) * 1000LL + msec;
    return encodeDate(year, month, day) + static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

CivilDate decodeDate(DateTime value) {
    return civilFromDays(floorDiv(totalMs(value), kMsPerDay) - kEpochOffset);
}

TimeOfDay decodeTime(DateTime value) {
    // After flooring, the remainder lies in [0, one day). For -0.25 the day is -1 and the time is
    // three quarters of a day, 18.00.00.
    std::int64_t ms = totalMs(value) - floorDiv(totalMs(value), kMsPerDay) * kMsPerDay;
    TimeOfDay t;
    t.msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    t.second = static_cast<int>(ms % 60);
    ms /= 60;
    t.minute = static_cast<int>(ms % 60);
    t.hour = static_cast<int>(ms / 60);
    return t;
}

DateTime datePart(DateTime value) {
    // This floors rather than truncates, so -0.25 gives -1, the day that the moment belongs to.
    return static_cast<DateTime>(floorDiv(totalMs(value), kMsPerDay));
}

int daysInMonth(int year, int month) {
    // month must lie between 1 and 12 because it indexes this table directly.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int dayOfWeek(DateTime value) {
    // 1899-12-30 was a Saturday.
    const std::int64_t days = floorDiv(totalMs(value), kMsPerDay);
    // Day 0 gives (0 + 6) % 7 = 6, and the result indexes kDayNames from Sunday 0 to Saturday 6.
    // Adding 7 and taking the remainder again keeps earlier days in range, so day -1 gives 5, a
    // Friday.
    return static_cast<int>(((days + 6) % 7 + 7) % 7);
}

DateTime fromQDateTime(const QDateTime& local) {
    // The value is stored as local wall-clock time with no zone. toQDateTime reads it back as
    // local time too.
    const QDateTime l = local.toLocalTime();
    const QDate d = l.date();
    const QTime t = l.time();
    return encodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTime(DateTime value) {
    const CivilDate d = decodeDate(value);
    const TimeOfDay t = decodeTime(value);
    return QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second, t.msec));
}

QString dayText(DateTime value) {
    const CivilDate d = decodeDate(value);
    return QStringLiteral("%1/%2/%3")
        .arg(two(d.day), two(d.month))
        .arg(d.year, 4, 10, QLatin1Char('0'));
}

QString monthKey(DateTime value) {
    const CivilDate d = decodeDate(value);
    // The year comes first, so month keys sort as text in time order.
    return QStringLiteral("%1/%2").arg(d.year, 4, 10, QLatin1Char('0')).arg(two(d.month));
}

QString timeText(DateTime value) {
    const TimeOfDay t = decodeTime(value);
    // Milliseconds are dropped, not rounded, when the time is shown.
    return QStringLiteral("%1.%2.%3").arg(two(t.hour), two(t.minute), two(t.second));
}

QString displayText(DateTime value) {
    return dayText(value) + QLatin1Char(' ') + timeText(value);
}

QString clockLineText(DateTime value) {
    const CivilDate d = decodeDate(value);
    // The line holds the day name, the padded day, the month name, the year, two spaces and the
    // time. Value 0 reads "sabato 30 dicembre 1899  00.00.00" with untranslated names.
    return QStringLiteral("%1 %2 %3 %4  %5")
        .arg(QCoreApplication::translate("uDateTime", kDayNames[dayOfWeek(value)]), two(d.day),
             QCoreApplication::translate("uDateTime", kMonthNames[d.month - 1]))
        .arg(d.year)
        .arg(timeText(value));
}

QString durationText(DateTime start, DateTime stop) {
    // The order of start and stop does not matter: half a day either way reads 12.00.00.
    const double diff = std::fabs(stop - start);
    // 24 whole hours or more cannot be told as a time of day; nor can a remainder that rounds up
    // to midnight, which would otherwise read 00.00.00.
    if (std::trunc(diff * 24.0) >= 24.0 || totalMs(diff) >= kMsPerDay) {
        return QStringLiteral("23.59.59");
    }
    return timeText(diff);
}

std::optional<DateTime> parseDayText(const QString& text) {
    // Day and month may have one or two digits, and the year exactly four; blanks around the text
    // are allowed. validDate then refuses a day the month lacks, such as 29/02 in a year that is
    // not leap.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
    if (!validDate(y, mo, d)) return std::nullopt;
    return encodeDate(y, mo, d);
}

std::optional<DateTime> parseMonthKey(const QString& text) {
    // Here the month needs exactly two digits, as monthKey writes it.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})/(\\d{2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int y = m.captured(1).toInt(), mo = m.captured(2).toInt();
    if (!validDate(y, mo, 1)) return std::nullopt;
    return encodeDate(y, mo, 1);
}

std::optional<int> parseYearText(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int y = m.captured(1).toInt();
    // A year of 0000 matches the pattern but is refused.
    if (y < 1) return std::nullopt;
    return y;
}

std::optional<DateTime> parseDurationText(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{2})\\.(\\d{2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(1).toInt(), mi = m.captured(2).toInt(), s = m.captured(3).toInt();
    // Hours may have one or two digits, up to 23. So 7.05.00 is 25500 seconds, returned as a
    // fraction of a day.
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return static_cast<double>((h * 3600 + mi * 60 + s) * 1000LL) / static_cast<double>(kMsPerDay);
}

std::optional<DateTime> parseDisplayText(const QString& text) {
    // The text must be exactly one date and one time separated by blanks. Their sum inverts
    // displayText.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2) return std::nullopt;
    const auto day = parseDayText(parts[0]);
    const auto time = parseDurationText(parts[1]);
    if (!day || !time) return std::nullopt;
    return *day + *time;
}

}  // namespace telmora
