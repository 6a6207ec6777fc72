#pragma once
// The data quota of the billing month: its settings, where the billing month begins and ends,
// the month's traffic, and what a check makes of it (the early warning, the quota reached, the
// hang-up). No widgets, no files: the settings and the notices given live in uQuotaStore.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "uDateTime.h"
#include "uQuotaSettings.h"
#include "uTrafficStore.h"

namespace telmora {

class Query;

// From its first day at 00.00.00 (included) to the next first day (not included). A month
// without the first day (the 31st in April) starts its billing month on its last day.
struct BillingMonth {
    DateTime first = 0;
    DateTime next = 0;
    bool operator==(const BillingMonth&) const = default;
};
BillingMonth billingMonthOf(DateTime now, int firstDay);

// The received plus sent bytes of the calls that start in the billing month, by a search of the
// traffic table's key. A failing statement raises Error.
std::int64_t billingMonthBytes(Query& query, const BillingMonth& month);
std::int64_t totalBytes(const std::optional<CallBytes>& bytes);

// The notices of a billing month, in the order they come. Kept in the settings file, so that a
// restart in the same billing month does not give them again.
enum class QuotaLevel { None = 0, Warning = 1, Reached = 2 };
struct QuotaState {
    DateTime monthFirst = 0;  // the billing month the notices belong to
    QuotaLevel given = QuotaLevel::None;
    bool operator==(const QuotaState&) const = default;
};

// Where the month stands: the bytes used against the quota.
struct QuotaUse {
    BillingMonth month;
    std::int64_t used = 0;
    std::int64_t limit = 0;
    // Whole percent, rounded down (99,9 % of the quota shows 99).
    int percent() const;
};

// What one check does. The notice of a level is given once per billing month; when the quota
// is reached before the early warning went out, only the second notice is given. With the
// hang-up asked for, every check that finds the quota reached hangs up, also on a later
// connection of the same month, when no notice comes any more.
struct QuotaDecision {
    QuotaLevel notice = QuotaLevel::None;  // the notice to give now, if any
    bool hangUp = false;
    QuotaState state;  // the notices given once this check is done
};
// Where the billing month of now stands, the open call's bytes included. A failing statement
// raises Error.
QuotaUse quotaUseAt(Query& query, DateTime now, const QuotaSettings& settings,
                    const std::optional<CallBytes>& openCall);

QuotaDecision decideQuota(const QuotaSettings& settings, const QuotaState& state,
                          const QuotaUse& use);

// "Usati 8,5 MB di 10,0 MB (85 %) dal 15/03/2004"
QString quotaUseLine(const QuotaUse& use);

// The billing month's pace: the traffic so far, its mean per day elapsed (today counted), the
// month projected at that pace and, with the quota on, the day at whose end the pace reaches it.
struct QuotaForecast {
    BillingMonth month;
    int days = 0;         // of the billing month
    int daysElapsed = 0;  // today counted as elapsed
    std::int64_t used = 0;
    std::int64_t meanPerDay = 0;  // rounded to the nearest byte
    std::int64_t projected = 0;   // over the whole billing month, rounded likewise

    enum class Limit { Off, AlreadyReached, ReachedOn, NotReached };
    Limit limit = Limit::Off;
    std::int64_t limitBytes = 0;
    DateTime limitDay = 0;  // with ReachedOn
};
QuotaForecast quotaForecastFrom(DateTime now, std::int64_t used, const QuotaSettings& settings);
// The report's lines: billing month, traffic so far, mean per day, projection, quota.
QStringList quotaForecastLines(const QuotaForecast& forecast);

struct QuotaNotice {
    QString title;
    QString text;
};
QuotaNotice quotaNotice(QuotaLevel level, const QuotaUse& use, bool hangUp);

}  // namespace telmora
