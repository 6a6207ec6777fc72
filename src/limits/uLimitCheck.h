#pragma once
// One limit check: today's and this month's connection time from table ETIME plus the time of
// the connection still open, compared in whole hours with the limits of the snapshot.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "uDateTime.h"
#include "uLimitSettings.h"
#include "uQuota.h"

namespace telmora {

class Query;
class ILimitHost;

// Quota: the quota check's decision (in the snapshot) is to be carried out.
enum class LimitKind { Day, Month, Quota };

// What a check works on, taken from the running program when the check starts; the notices of
// the check update the two flags and the total text.
struct LimitSnapshot {
    LimitSettings limits;
    bool dayNoticeGiven = false;
    bool monthNoticeGiven = false;
    DateTime netStart = 0;
    QString totalText;  // of the last sum, shown in the notice without hang-up
    // The quota's notices given in their billing month, the open call's bytes so far, and what
    // the quota check found and decided.
    QuotaState quotaState;
    std::optional<CallBytes> openCallBytes;
    QuotaUse quotaUse;
    QuotaDecision quotaDecision;

    // Whether a notice that is switched on has not been given yet. The quota is watched as long
    // as it is on: a new billing month may begin, and a call over it is hung up when asked.
    bool noticePending() const {
        return (limits.daylimit && !dayNoticeGiven) || (limits.monthlimit && !monthNoticeGiven) ||
               limits.quota.mblimit;
    }
};

LimitSnapshot takeSnapshot(const ILimitHost& host);

// What one check found, handed from the worker to the main thread: the snapshot as the check
// left it (its total text is that of the last sum) and the notices due, in the order they are
// to be given. The main thread gives them, marking them given, then re-arms the timer.
struct LimitCheckResult {
    LimitSnapshot snapshot;
    std::vector<LimitKind> notices;
};

// Whole hours, and the minutes and seconds beyond them. Each duration adds its hours to the
// count and its minutes and seconds to the accumulator, whose whole hour (there is at most one)
// is carried into the count.
class HourTally {
public:
    void add(const TimeOfDay& duration);  // milliseconds are dropped

    std::int64_t hours() const { return hours_; }
    int minutes() const { return minuteSeconds_ / 60; }
    int seconds() const { return minuteSeconds_ % 60; }
    // (3.05.09) for 3 hours, 5 minutes and 9 seconds.
    QString totalText() const;

private:
    std::int64_t hours_ = 0;
    int minuteSeconds_ = 0;  // always below one hour
};

// The time of the open connection: now - netStart as a time of day, whole days and milliseconds
// dropped. A start later than now (the clock set back) counts as no time at all.
TimeOfDay openConnectionTime(DateTime now, DateTime netStart);

// The rows of today (kind Day) or of this month (kind Month) summed with the open connection.
HourTally sumConnections(Query& query, LimitKind kind, DateTime now, const TimeOfDay& open);

// The billing month's traffic with the open call's bytes, and what to do about it.
void checkQuota(Query& query, DateTime now, LimitSnapshot& snapshot);

// The daily check, then the monthly one unless the daily notice went out in this run (it waits
// for the next run), then the quota. notice is called for each limit reached; for the quota, when
// a notice or a hang-up is due. A failing statement throws and ends the run.
void runLimitChecks(Query& query, DateTime now, LimitSnapshot& snapshot,
                    const std::function<void(LimitKind)>& notice);

}  // namespace telmora
