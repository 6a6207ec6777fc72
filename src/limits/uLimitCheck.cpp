/*
 * Runs one limit check on values copied from the host: takeSnapshot reads the host on the main
 * thread, and runLimitChecks then sums connection rows through the query together with the open
 * connection's time, calling notice for each limit reached. checkQuota fills the snapshot's quota
 * use and decision, which the notice side later carries out.
 */
#include "uLimitCheck.h"

#include "ILimitHost.h"
#include "uDataModule.h"

namespace telmora {

LimitSnapshot takeSnapshot(const ILimitHost& host) {
    LimitSnapshot s;
    s.limits = host.limitSettings();
    s.dayNoticeGiven = host.dayNoticeGiven();
    s.monthNoticeGiven = host.monthNoticeGiven();
    s.netStart = host.netStart();
    // The quota state and the open call's bytes are read only when the quota is on; otherwise they
    // keep their defaults.
    if (s.limits.quota.mblimit) {
        s.quotaState = host.quotaState();
        s.openCallBytes = host.openCallBytes();
    }
    return s;
}

void HourTally::add(const TimeOfDay& duration) {
    hours_ += duration.hour;
    minuteSeconds_ += duration.minute * 60 + duration.second;
    // Each added duration's minutes and seconds are below one hour and so is the accumulator, so
    // at most one hour is carried. Adding 0:45:30 gives 2730 s; adding 0:20:00 gives 3930 s, which
    // becomes 1 hour and 330 s (5 min 30 s).
    if (minuteSeconds_ >= 3600) {
        ++hours_;
        minuteSeconds_ -= 3600;
    }
}

QString HourTally::totalText() const {
    return QStringLiteral("(%1.%2.%3)")
        .arg(hours_)
        .arg(minutes(), 2, 10, QLatin1Char('0'))
        .arg(seconds(), 2, 10, QLatin1Char('0'));
}

TimeOfDay openConnectionTime(DateTime now, DateTime netStart) {
    // A default TimeOfDay, so the open connection adds nothing.
    if (now < netStart) return {};
    TimeOfDay t = decodeTime(now - netStart);
    t.msec = 0;
    return t;
}

HourTally sumConnections(Query& query, LimitKind kind, DateTime now, const TimeOfDay& open) {
    // Closed before the statement and its parameter are changed, since the same query serves each
    // sum.
    query.close();
    if (kind == LimitKind::Day) {
        query.setStatement(Stmt::S3);
        query.setText(QStringLiteral("data"), dayText(now));
    } else {
        query.setStatement(Stmt::S5);
        query.setText(QStringLiteral("mese"), monthKey(now));
    }
    query.open();
    HourTally tally;
    const QString duration = QStringLiteral("TCONNECTION");
    for (const Row& row : query.rows()) tally.add(decodeTime(row.dateTime(duration)));
    query.close();
    // The open connection is added after the stored rows, once per sum.
    tally.add(open);
    return tally;
}

void runLimitChecks(Query& query, DateTime now, LimitSnapshot& snapshot,
                    const std::function<void(LimitKind)>& notice) {
    const TimeOfDay open = openConnectionTime(now, snapshot.netStart);
    bool dayNoticeNow = false;
    // dayNoticeNow keeps the monthly sum out of this run when the daily notice fires, so only one
    // hour notice goes out per run.
    if (snapshot.limits.daylimit && !snapshot.dayNoticeGiven) {
        const HourTally day = sumConnections(query, LimitKind::Day, now, open);
        snapshot.totalText = day.totalText();
        if (day.hours() >= snapshot.limits.hdaylimit) {
            notice(LimitKind::Day);
            dayNoticeNow = true;
        }
    }
    if (snapshot.limits.monthlimit && !snapshot.monthNoticeGiven && !dayNoticeNow) {
        const HourTally month = sumConnections(query, LimitKind::Month, now, open);
        snapshot.totalText = month.totalText();
        if (month.hours() >= snapshot.limits.hmonthlimit) notice(LimitKind::Month);
    }
    if (snapshot.limits.quota.mblimit) {
        checkQuota(query, now, snapshot);
        const QuotaDecision& d = snapshot.quotaDecision;
        // A changed state alone also raises the quota notice, so carryOutQuota stores the new
        // state even when no balloon or hang-up is due.
        if (d.notice != QuotaLevel::None || d.hangUp || d.state != snapshot.quotaState) {
            notice(LimitKind::Quota);
        }
    }
}

void checkQuota(Query& query, DateTime now, LimitSnapshot& snapshot) {
    query.close();
    snapshot.quotaUse = quotaUseAt(query, now, snapshot.limits.quota, snapshot.openCallBytes);
    snapshot.quotaDecision =
        decideQuota(snapshot.limits.quota, snapshot.quotaState, snapshot.quotaUse);
}

}  // namespace telmora
