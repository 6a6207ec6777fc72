#pragma once
// The session recorder: every run becomes PCTIME rows and every dial-up call ETIME rows (with
// the call's traffic beside them), each split at the first tick of a new day and wherever the
// session asks. Rows the database refused when a call ended wait here and are written with the
// next ones. The session tells it the instants; it knows no clock and no monitor.

#include <optional>
#include <vector>

#include "uCallTraffic.h"
#include "uDataModule.h"
#include "uOpenSessions.h"

namespace telmora {

class SessionRecorder {
public:
    // counters may be null: calls are then written without traffic.
    SessionRecorder(TDataModule1& data, ILinkCounters* counters);

    // The PC session begins at t, on t's day.
    void startPc(DateTime t);
    // A call came up at t on the link behind handle.
    void startCall(DateTime t, std::uint32_t handle, const QString& name);
    // The call ended at t: its last part is written. When the database refuses it, the row
    // waits for the next write and the error is thrown.
    void endCall(DateTime t);
    // A sample of the open call's counters.
    void sampleCall() { traffic_.sample(); }
    // The bytes of the open call's part so far (see CallTraffic::part).
    std::optional<CallBytes> callBytes() { return traffic_.part(); }
    // The bytes of the whole open call, its parts before the midnight splits included, as of the
    // last sample (callBytes() takes one).
    std::optional<CallBytes> wholeCallBytes() const { return traffic_.whole(); }

    // The rows of the open sessions end at t and the sessions go on from the same instant;
    // the rows waiting are written first.
    void writeUpTo(DateTime t, bool callOpen);
    // The first tick of a new day: the rows end at t and the day is t's.
    void splitDay(DateTime t, bool callOpen);
    // After a sleep: the PC row ends where the machine went to sleep and a new one begins when
    // it woke. If it fails, nothing moves.
    void endPcForSleep(DateTime asleep, DateTime awake);
    // After a sleep: the call's part ends where the machine went to sleep and the next begins
    // when it woke. When the database refuses it, the row waits and the error is thrown.
    void endCallPartForSleep(DateTime asleep, DateTime awake);
    // The rows waiting, oldest first; throws on the first that fails (it keeps waiting).
    void writeUnwrittenCalls();
    // A row that a busy database (another program reading it) or a missing one refused is
    // tried again every few seconds, so that it does not wait for the next call's end or the
    // exit.
    void retryUnwrittenCalls(DateTime now);
    bool callsWaiting() const { return !unwrittenCalls_.empty(); }

    void insertPcSession(DateTime start, DateTime stop);
    // The call's row and its traffic row go in one transaction: never one without the other.
    void insertCall(DateTime start, DateTime stop, const QString& name,
                    const std::optional<CallBytes>& bytes);

    DateTime callStart() const { return netStart_; }
    // When the open call came up, whatever parts it was written in since.
    DateTime callBegan() const { return callBegan_; }
    // The day the rows are split at.
    DateTime currentDay() const { return currentDay_; }
    void setCurrentDay(DateTime day) { currentDay_ = day; }
    // What the side file of the open sessions is to hold now.
    OpenSessions openSessions(bool callOpen) const;

private:
    // The open call's row from netStart_ to stop, with the bytes of that part.
    void writeCallPart(DateTime stop, const std::optional<CallBytes>& bytes);
    // The part of the call since netStart_ ends at stop and the next part begins there.
    void writeCallPartUpTo(DateTime stop);

    TDataModule1& data_;
    // The bytes of the open call, and the query object that writes them beside its rows.
    CallTraffic traffic_;
    Query adoquerytraffico_;
    DateTime pcStart_ = 0;
    DateTime currentDay_ = 0;
    DateTime netStart_ = 0;
    DateTime callBegan_ = 0;
    QString connName_;

    // Calls whose rows could not be written when they ended: kept and written with the next
    // rows (the next call's end, the midnight split, the exit) or at a tick a few seconds later,
    // instead of being lost.
    struct Call {
        DateTime start, stop;
        QString name;
        std::optional<CallBytes> bytes;
    };
    std::vector<Call> unwrittenCalls_;
    DateTime nextCallRetry_ = 0;
};

}  // namespace telmora
