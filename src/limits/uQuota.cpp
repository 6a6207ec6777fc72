/*
 * Works out the billing month around a moment, the bytes it used, what one check decides, the
 * month's forecast, and the texts of the notices and report lines. The functions form a chain:
 * billingMonthOf() fixes the month, billingMonthBytes() and quotaUseAt() sum its traffic,
 * decideQuota() weighs the QuotaUse against the stored QuotaState, and quotaNotice() and
 * quotaUseLine() turn the outcome into text. Apart from the two that query, each function computes
 * only from its arguments.
 */
#include "uQuota.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

#include "uDataModule.h"
#include "uTrafficReport.h"

namespace telmora {
namespace {

// The first day of the billing month that starts in the calendar month (year, month).
DateTime firstDayIn(int year, int month, int firstDay) {
    // The callers pass month - 1 or month + 1, so month is at most one step outside 1..12: 0
    // becomes December of the year before, and 13 becomes January of the next year.
    if (month < 1) {
        month += 12;
        --year;
    } else if (month > 12) {
        month -= 12;
        ++year;
    }
    // A first day beyond the month's length falls on its last day: 31 in April gives 30 April.
    return encodeDate(year, month, std::min(firstDay, daysInMonth(year, month)));
}

// The quota as it was set: whole megabytes, or whole gigabytes when it is a number of them.
QString quotaText(std::int64_t limit) {
    constexpr std::int64_t kMb = 1024 * 1024, kGb = 1024 * kMb;
    // For example, 2048 MB gives "2 GB", while 1536 MB stays "1536 MB".
    if (limit >= kGb && limit % kGb == 0) return QStringLiteral("%1 GB").arg(limit / kGb);
    return QStringLiteral("%1 MB").arg(limit / kMb);
}

QString useFigures(const QuotaUse& use) {
    return QCoreApplication::translate("uQuota", "%1 di %2 (%3 %)")
        .arg(byteText(use.used), quotaText(use.limit))
        .arg(use.percent());
}

}  // namespace

QuotaSettings QuotaSettings::clamped() const {
    QuotaSettings s = *this;
    // Each number is clamped on its own, and the two flags pass through unchanged.
    s.hmblimit = std::clamp(hmblimit, kMegabytesMin, kMegabytesMax);
    s.giornoinizio = std::clamp(giornoinizio, kFirstDayMin, kFirstDayMax);
    s.percavviso = std::clamp(percavviso, kWarnMin, kWarnMax);
    return s;
}

BillingMonth billingMonthOf(DateTime now, int firstDay) {
    // With firstDay 15, 10 March lies before 15 March, so its billing month runs from 15 February
    // to 15 March; 20 March gives 15 March to 15 April.
    firstDay = std::clamp(firstDay, QuotaSettings::kFirstDayMin, QuotaSettings::kFirstDayMax);
    const CivilDate today = decodeDate(now);
    const DateTime thisMonths = firstDayIn(today.year, today.month, firstDay);
    if (datePart(now) >= thisMonths) {
        return {thisMonths, firstDayIn(today.year, today.month + 1, firstDay)};
    }
    return {firstDayIn(today.year, today.month - 1, firstDay), thisMonths};
}

std::int64_t totalBytes(const std::optional<CallBytes>& bytes) {
    // When no bytes are known, they count as zero.
    return bytes ? bytes->received + bytes->sent : 0;
}

std::int64_t billingMonthBytes(Query& query, const BillingMonth& month) {
    return totalBytes(trafficTotal(query, month.first, month.next));
}

int QuotaUse::percent() const {
    // A zero or negative limit gives 0 instead of a division by it.
    if (limit <= 0) return 0;
    // No real month comes near the bytes where the product would overflow.
    if (used >= INT64_MAX / 100) return INT32_MAX;
    // Integer division rounds down: 8,5 MB of 10 MB gives 85.
    const std::int64_t p = used * 100 / limit;
    return p > INT32_MAX ? INT32_MAX : static_cast<int>(p);
}

QuotaUse quotaUseAt(Query& query, DateTime now, const QuotaSettings& settings,
                    const std::optional<CallBytes>& openCall) {
    QuotaUse use;
    use.month = billingMonthOf(now, settings.giornoinizio);
    use.limit = settings.limitBytes();
    // The open call is not yet among the stored rows, so its bytes are added to theirs.
    use.used = billingMonthBytes(query, use.month) + totalBytes(openCall);
    return use;
}

QuotaDecision decideQuota(const QuotaSettings& settings, const QuotaState& state,
                          const QuotaUse& use) {
    QuotaDecision d;
    // Notices of another billing month do not count for this one.
    d.state =
        state.monthFirst == use.month.first ? state : QuotaState{use.month.first, QuotaLevel::None};
    // With the quota off, the state is still returned with the month checked, so notices of an old
    // month are dropped either way; nothing else is decided.
    if (!settings.mblimit || use.limit <= 0) return d;
    const bool reached = use.used >= use.limit;
    // percavviso % of the quota, rounded up to a whole byte.
    const std::int64_t warnAt = (use.limit * settings.percavviso + 99) / 100;
    // With a limit of 101 bytes and percavviso 80, warnAt is (8080 + 99) / 100 = 81, so 80 bytes
    // give no warning and 81 bytes do.
    const bool early = !reached && use.used >= warnAt;
    // Reached comes before the warning: a state of None that reaches the quota gets only the
    // Reached notice. hangUp follows the setting on every check that finds the quota reached, even
    // when the notice was given already.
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
    return QCoreApplication::translate("uQuota", "Usati %1 dal %2")
        .arg(useFigures(use), dayText(use.month.first));
}

QuotaForecast quotaForecastFrom(DateTime now, std::int64_t used, const QuotaSettings& settings) {
    QuotaForecast f;
    f.month = billingMonthOf(now, settings.giornoinizio);
    // Adding 0,5 before truncating rounds the difference of two dates to whole days. For example,
    // 15 March to 15 April gives 31 days, and on 17 March daysElapsed is 2 + 1 = 3.
    f.days = static_cast<int>(f.month.next - f.month.first + 0.5);
    f.daysElapsed = static_cast<int>(datePart(now) - f.month.first + 0.5) + 1;
    f.used = used < 0 ? 0 : used;
    // Adding half the divisor rounds to the nearest byte: 10 bytes in 3 days give (10 + 1) / 3 =
    // 3.
    f.meanPerDay = (f.used + f.daysElapsed / 2) / f.daysElapsed;
    // Far beyond any real month the product would overflow: the mean times the days is as good.
    f.projected = f.used < INT64_MAX / 32 ? (f.used * f.days + f.daysElapsed / 2) / f.daysElapsed
                                          : f.meanPerDay * f.days;
    // With the quota off, limit stays Off and limitBytes stays 0.
    if (!settings.mblimit) return f;
    f.limitBytes = settings.limitBytes();
    if (f.used >= f.limitBytes) {
        f.limit = QuotaForecast::Limit::AlreadyReached;
        return f;
    }
    f.limit = QuotaForecast::Limit::NotReached;
    // No traffic yet gives no pace to project and would make the division below divide by zero.
    if (f.used == 0) return f;
    // The first day d whose end reaches the quota at the mean so far: used / elapsed * d >= quota.
    const std::int64_t day = (f.limitBytes * f.daysElapsed + f.used - 1) / f.used;
    // With a 10 MB quota and 3 MB used in 3 days, day is ceil(30 / 3) = 10, so limitDay is the
    // first day plus 9. A day past the month's length leaves NotReached.
    if (day <= f.days) {
        f.limit = QuotaForecast::Limit::ReachedOn;
        f.limitDay = f.month.first + static_cast<double>(day - 1);
    }
    return f;
}

QStringList quotaForecastLines(const QuotaForecast& f) {
    // Off keeps this text, and the switch replaces it in the other three cases.
    QString outcome = QCoreApplication::translate("uQuota", "non attivo");
    switch (f.limit) {
        case QuotaForecast::Limit::AlreadyReached:
            outcome = QCoreApplication::translate("uQuota", "già raggiunto");
            break;
        case QuotaForecast::Limit::ReachedOn:
            outcome = QCoreApplication::translate("uQuota", "raggiunto il %1 a questo ritmo")
                          .arg(dayText(f.limitDay));
            break;
        case QuotaForecast::Limit::NotReached:
            outcome = QCoreApplication::translate("uQuota", "non raggiunto a questo ritmo");
            break;
        case QuotaForecast::Limit::Off:
            break;
    }
    const QString quota = f.limit == QuotaForecast::Limit::Off
                              ? QCoreApplication::translate("uQuota", "Limite di traffico")
                              : QCoreApplication::translate("uQuota", "Limite di traffico di %1")
                                    .arg(quotaText(f.limitBytes));
    // next - 1 is the billing month's last day, shown as the end of the range.
    return {QCoreApplication::translate("uQuota", "Mese di fatturazione:  dal %1 al %2")
                .arg(dayText(f.month.first), dayText(f.month.next - 1)),
            QCoreApplication::translate("uQuota", "Traffico finora:  %1 in %2 %3")
                .arg(byteText(f.used))
                .arg(f.daysElapsed)
                .arg(f.daysElapsed == 1 ? QCoreApplication::translate("uQuota", "giorno")
                                        : QCoreApplication::translate("uQuota", "giorni")),
            QCoreApplication::translate("uQuota", "Traffico medio al giorno:  %1")
                .arg(byteText(f.meanPerDay)),
            QCoreApplication::translate("uQuota", "Previsione del traffico:  %1")
                .arg(byteText(f.projected)),
            quota + QStringLiteral(":  ") + outcome};
}

QuotaNotice quotaNotice(QuotaLevel level, const QuotaUse& use, bool hangUp) {
    QuotaNotice n;
    n.title = QCoreApplication::translate("uQuota", "Telmora. Avviso traffico");
    if (level == QuotaLevel::Reached) {
        n.text = QCoreApplication::translate(
                     "uQuota", "Il limite di traffico mensile di %1 è stato raggiunto.\rUsati %2")
                     .arg(quotaText(use.limit), useFigures(use));
        // The hang-up line is added only when this check hangs up.
        if (hangUp)
            n.text +=
                QCoreApplication::translate("uQuota", "\rDisconnessione automatica in corso...");
    } else {
        n.text = QCoreApplication::translate("uQuota", "Traffico del mese dal %1:\rusati %2")
                     .arg(dayText(use.month.first), useFigures(use));
    }
    return n;
}

}  // namespace telmora
