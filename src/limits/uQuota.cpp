#include "uQuota.h"

#include <algorithm>
#include <cstdint>

#include "uDataModule.h"
#include "uTrafficReport.h"

namespace telmora {
namespace {

// The first day of the billing month that starts in the calendar month (year, month).
DateTime firstDayIn(int year, int month, int firstDay) {
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    return encodeDate(year, month, std::min(firstDay, daysInMonth(year, month)));
}

// The quota as it was set: whole megabytes, or whole gigabytes when it is a number of them.
QString quotaText(std::int64_t limit) {
    constexpr std::int64_t kMb = 1024 * 1024, kGb = 1024 * kMb;
    if (limit >= kGb && limit % kGb == 0) return QStringLiteral("%1 GB").arg(limit / kGb);
    return QStringLiteral("%1 MB").arg(limit / kMb);
}

QString useFigures(const QuotaUse& use) {
    return QStringLiteral("%1 di %2 (%3 %)")
        .arg(byteText(use.used), quotaText(use.limit))
        .arg(use.percent());
}

}  // namespace

QuotaSettings QuotaSettings::clamped() const {
    QuotaSettings s = *this;
    s.hmblimit = std::clamp(hmblimit, kMegabytesMin, kMegabytesMax);
    s.giornoinizio = std::clamp(giornoinizio, kFirstDayMin, kFirstDayMax);
    s.percavviso = std::clamp(percavviso, kWarnMin, kWarnMax);
    return s;
}

BillingMonth billingMonthOf(DateTime now, int firstDay) {
    firstDay = std::clamp(firstDay, QuotaSettings::kFirstDayMin, QuotaSettings::kFirstDayMax);
    const CivilDate today = decodeDate(now);
    const DateTime thisMonths = firstDayIn(today.year, today.month, firstDay);
    if (datePart(now) >= thisMonths) {
        return {thisMonths, firstDayIn(today.year, today.month + 1, firstDay)};
    }
    return {firstDayIn(today.year, today.month - 1, firstDay), thisMonths};
}

std::int64_t totalBytes(const std::optional<CallBytes>& bytes) {
    return bytes ? bytes->received + bytes->sent : 0;
}

std::int64_t billingMonthBytes(Query& query, const BillingMonth& month) {
    return totalBytes(trafficTotal(query, month.first, month.next));
}

int QuotaUse::percent() const {
    if (limit <= 0) return 0;
    // No real month comes near the bytes where the product would overflow.
    if (used >= INT64_MAX / 100) return INT32_MAX;
    const std::int64_t p = used * 100 / limit;
    return p > INT32_MAX ? INT32_MAX : static_cast<int>(p);
}

QuotaUse quotaUseAt(Query& query, DateTime now, const QuotaSettings& settings,
                    const std::optional<CallBytes>& openCall) {
    QuotaUse use;
    use.month = billingMonthOf(now, settings.giornoinizio);
    use.limit = settings.limitBytes();
    use.used = billingMonthBytes(query, use.month) + totalBytes(openCall);
    return use;
}

QuotaDecision decideQuota(const QuotaSettings& settings, const QuotaState& state,
                          const QuotaUse& use) {
    QuotaDecision d;
    // Notices of another billing month do not count for this one.
    d.state =
        state.monthFirst == use.month.first ? state : QuotaState{use.month.first, QuotaLevel::None};
    if (!settings.mblimit || use.limit <= 0) return d;
    const bool reached = use.used >= use.limit;
    // percavviso % of the quota, rounded up to a whole byte.
    const std::int64_t warnAt = (use.limit * settings.percavviso + 99) / 100;
    const bool early = !reached && use.used >= warnAt;
    if (reached) {
        if (d.state.given != QuotaLevel::Reached) d.notice = QuotaLevel::Reached;
        d.state.given = QuotaLevel::Reached;
        d.hangUp = settings.disconnectmb;
    } else if (early && d.state.given == QuotaLevel::None) {
        d.notice = QuotaLevel::Warning;
        d.state.given = QuotaLevel::Warning;
    }
    return d;
}

QString quotaUseLine(const QuotaUse& use) {
    return QStringLiteral("Usati %1 dal %2").arg(useFigures(use), dayText(use.month.first));
}

QuotaNotice quotaNotice(QuotaLevel level, const QuotaUse& use, bool hangUp) {
    QuotaNotice n;
    n.title = QStringLiteral("Telmora. Avviso traffico");
    if (level == QuotaLevel::Reached) {
        n.text = QStringLiteral("Il limite di traffico mensile di %1 è stato raggiunto.\rUsati %2")
                     .arg(quotaText(use.limit), useFigures(use));
        if (hangUp) n.text += QStringLiteral("\rDisconnessione automatica in corso...");
    } else {
        n.text = QStringLiteral("Traffico del mese dal %1:\rusati %2")
                     .arg(dayText(use.month.first), useFigures(use));
    }
    return n;
}

}  // namespace telmora
