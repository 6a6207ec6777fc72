/*
 * Builds the texts of the tray tooltip and the status hint from figures that refresh() caches:
 * today's stored Internet time and the billing month's stored bytes, kept with the day, the month
 * and the moment they were read. connectionLine() and monthLine() add what the LiveState passed in
 * tells about the open call on every call, without a query, and tooltip() joins their two lines.
 */
#include "uLiveFigures.h"

#include <QCoreApplication>
#include <cmath>

#include "uTrafficReport.h"

namespace telmora {
namespace {

constexpr int kTipMax = 127;

// 3.05.09 for 3 hours, 5 minutes and 9 seconds.
QString hoursText(const HourTally& tally) {
    // Drops the first and the last character of the tally's total text.
    return tally.totalText().mid(1).chopped(1);
}

}  // namespace

void LiveFigures::refresh(Query& query, DateTime now, const QuotaSettings& quota) {
    const BillingMonth month = billingMonthOf(now, quota.giornoinizio);
    // The now >= readAt_ test makes the figures be read again when the clock was set back, instead
    // of keeping a read that lies in the future.
    const bool fresh = readAt_ && now >= *readAt_ && now - *readAt_ < kRereadDays &&
                       datePart(now) == day_ && month == month_;
    if (fresh) return;
    const HourTally today = sumConnections(query, LimitKind::Day, now, TimeOfDay{});
    query.close();
    const std::int64_t bytes = billingMonthBytes(query, month);
    // Both reads happen before any member changes, so a statement that throws leaves the earlier
    // figures whole.
    today_ = today;
    monthBytes_ = bytes;
    month_ = month;
    day_ = datePart(now);
    readAt_ = now;
}

QString LiveFigures::connectionLine(const LiveState& state) const {
    if (state.online) {
        HourTally open;
        TimeOfDay time = openConnectionTime(state.now, state.callBegan);
        // A call longer than a day keeps its whole days, as hours.
        if (state.now > state.callBegan) {
            // Whole days come from the floor of the elapsed days: a call begun 1,5 days ago adds
            // 24 hours.
            time.hour += static_cast<int>(std::floor(state.now - state.callBegan)) * 24;
        }
        open.add(time);
        return QCoreApplication::translate("uLiveFigures", "In linea da %1, %2")
            .arg(hoursText(open), byteText(totalBytes(state.wholeCall)));
    }
    return QCoreApplication::translate("uLiveFigures", "Oggi su Internet: %1")
        .arg(hoursText(today_));
}

QString LiveFigures::monthLine(const LiveState& state, const QuotaSettings& quota) const {
    const std::int64_t used = monthBytes_ + (state.online ? totalBytes(state.openCall) : 0);
    if (quota.mblimit) return quotaUseLine({month_, used, quota.limitBytes()});
    return QCoreApplication::translate("uLiveFigures", "Traffico dal %1: %2")
        .arg(dayText(month_.first), byteText(used));
}

QString LiveFigures::tooltip(const LiveState& state, const QuotaSettings& quota) const {
    return (QCoreApplication::translate("uLiveFigures", "Telmora\n") + connectionLine(state) +
            u'\n' + monthLine(state, quota))
        .left(kTipMax);
}

}  // namespace telmora
