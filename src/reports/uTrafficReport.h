#pragma once
// The traffic of the calls as the reports show it: bytes in KB, MB or GB with one decimal and
// the Italian decimal comma (1 KB = 1024 bytes, 1 MB = 1024 KB, 1 GB = 1024 MB), and the
// traffic of a day, month or year.

#include <QString>
#include <optional>

#include "uPeriodTotals.h"
#include "uTrafficStore.h"

namespace telmora {

// 12,3 MB: the largest unit in which the rounded value stays under 1024, from KB to GB
// (0,4 KB for 400 bytes).
QString byteText(std::int64_t bytes);

// "Traffico:  ricevuti 12,3 MB, inviati 1,1 MB"
QString trafficLine(const CallBytes& bytes);

// The bytes of the Internet calls that start in the period (the day text, month key or year,
// blanks around it ignored); nothing when none of them has a traffic row. A malformed period or
// a failing statement raises Error.
std::optional<CallBytes> periodTraffic(TDataModule1& module, PeriodKind kind, const QString& value);

}  // namespace telmora
