/*
 * Shows byte counts as KB, MB or GB with a decimal comma, and turns a day, month or year into a
 * half-open range of day values [from, to) whose traffic the shared query totals.
 */
#include "uTrafficReport.h"

#include <QCoreApplication>
#include <array>
#include <cmath>

namespace telmora {

QString byteText(std::int64_t bytes) {
    static constexpr std::array<const char*, 3> kUnits{"KB", "MB", "GB"};
    // A negative count is shown as 0,0 KB.
    double value = static_cast<double>(bytes < 0 ? 0 : bytes) / 1024.0;
    size_t unit = 0;
    // Tenths are counted whole, so 1023,96 KB shows as 1,0 MB and never as 1024,0 KB.
    double tenths = std::round(value * 10.0);
    // The loop stops at GB, so past 1024 GB the value keeps growing in GB.
    while (tenths >= 10240.0 && unit + 1 < kUnits.size()) {
        value /= 1024.0;
        ++unit;
        tenths = std::round(value * 10.0);
    }
    // For example, 10239 tenths split into 1023 and 9 and show as 1023,9.
    const auto whole = static_cast<long long>(tenths / 10.0);
    const auto tenth = static_cast<int>(tenths - static_cast<double>(whole) * 10.0);
    return QStringLiteral("%1,%2 %3").arg(whole).arg(tenth).arg(QString::fromLatin1(kUnits[unit]));
}

QString trafficLine(const CallBytes& bytes) {
    return QCoreApplication::translate("uTrafficReport", "Traffico:  ricevuti %1, inviati %2")
        .arg(byteText(bytes.received), byteText(bytes.sent));
}

std::optional<CallBytes> periodTraffic(TDataModule1& module, PeriodKind kind,
                                       const QString& value) {
    const QString period = checkedPeriod(kind, value);
    DateTime from = 0, to = 0;
    switch (kind) {
        case PeriodKind::Day:
            // The dereferences rely on checkedPeriod having accepted the text.
            from = *parseDayText(period);
            to = from + 1;
            break;
        case PeriodKind::Month: {
            from = *parseMonthKey(period);
            const CivilDate first = decodeDate(from);
            // The month runs from its first day to the first day of the next, counted with the
            // month's length.
            to = from + daysInMonth(first.year, first.month);
            break;
        }
        case PeriodKind::Year: {
            const int year = *parseYearText(period);
            from = encodeDate(year, 1, 1);
            to = encodeDate(year + 1, 1, 1);
            break;
        }
    }
    Query& query = module.adoquery;
    query.close();
    return trafficTotal(query, from, to);
}

}  // namespace telmora
