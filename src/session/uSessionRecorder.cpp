// The session recorder, and the session's side of it: the monitor's events and the tick that
// drive it. Every dial-up connection becomes ETIME rows, every run PCTIME rows, both split at
// the first tick of a new day.

#include "uSessionRecorder.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "uMainSession.h"
#include "uTickSchedule.h"

namespace telmora {

void MainSession::rasRasConnected(const TRasConnectionDetails& details) {
    identity_.forgetLan();
    recorder_.startCall(now(), details.RasConn, details.entryName());
    identity_.showDialUp(ras_);
    emit connectionStateChanged();
    if (options_.options().daylimit || options_.options().monthlimit) {
        dayNoticeGiven_ = false;
        monthNoticeGiven_ = false;
    }
    linkUp(LinkKind::DialUp);
    keepOpenSessionsFile();
    // The call's bytes are sampled and its figures move each second from now on.
    rearmTick();
}

void MainSession::rasRasDisconnected(const TRasConnectionDetails&) {
    std::exception_ptr failure;
    try {
        recorder_.endCall(now());
    } catch (...) {
        failure = std::current_exception();
    }
    // The link is gone whatever the write did: the lines, the capture, the watch and the
    // animation follow it, and only then is a failure reported.
    identity_.clear();
    emit connectionStateChanged();
    lastUrl_.clear();
    linkDown(LinkKind::DialUp);
    if (failure) std::rethrow_exception(failure);
    keepOpenSessionsFile();
    recorder_.writeUnwrittenCalls();
}

void MainSession::linkUp(LinkKind kind) {
    linkAnnounced_ = true;
    emit connectionUp(kind);
}

void MainSession::linkDown(LinkKind kind) {
    if (!linkAnnounced_) return;
    linkAnnounced_ = false;
    emit connectionDown(kind);
}

void MainSession::refreshIdentityLines() {
    const bool wasShown = identity_.lanShown() || linkAnnounced_;
    switch (identity_.refresh(ras_)) {
        case IdentityLines::Found::OtherLink:
        case IdentityLines::Found::LanOrProxy:
            return;
        case IdentityLines::Found::NewLanOrProxy:
            emit connectionStateChanged();
            linkUp(LinkKind::LanOrProxy);
            return;
        case IdentityLines::Found::Nothing:
            break;
    }
    // No connection: the lines stay empty and whatever followed a link stops.
    lastUrl_.clear();
    if (!wasShown) return;
    identity_.clear();
    emit connectionStateChanged();
    linkDown(LinkKind::LanOrProxy);
}

// The timer's own handler: a failure that repeats every second shows one box at a time and
// is logged once, until a tick gets through.
void MainSession::runTick() {
    // Whatever the tick did, the side file follows the sessions: a new start after the midnight
    // split, or the minute's write. The tick is then armed for the file's next write.
    struct KeepFile {
        MainSession& s;
        ~KeepFile() {
            s.keepOpenSessionsFile();
            s.rearmTick();
        }
    } keepFile{*this};
    try {
        timercambiodataTimer();
        lastTickFailure_.clear();
        return;
    } catch (const Error& e) {
        const bool repeated = e.message() == lastTickFailure_;
        lastTickFailure_ = e.message();
        if (!repeated) reportError_.log(e);
        if (tickBoxOpen_) return;
        tickBoxOpen_ = true;
        reportError_.show(e);
        tickBoxOpen_ = false;
    } catch (const std::exception& e) {
        report(Error(errorSource(), QString::fromLocal8Bit(e.what())));
    }
}

MainSession::TickGap MainSession::sinceLastTick() const {
    const std::optional<Uptime> up = platform_.clock->uptime();
    if (!up || !lastTick_) return TickGap::Running;
    // More than a few seconds apart is no uneven tick: a tick late on a busy machine is late on
    // every clock alike.
    constexpr std::int64_t kSlackMs = 3000;
    const std::int64_t elapsed = up->sinceBootMs - lastTick_->up.sinceBootMs;
    const std::int64_t awake = up->awakeMs - lastTick_->up.awakeMs;
    const double wall = (now() - lastTick_->wall) * kMsPerDay;
    if (std::abs(wall - static_cast<double>(elapsed)) > kSlackMs) return TickGap::ClockSet;
    if (elapsed - awake > kSlackMs) return TickGap::Slept;
    return TickGap::Running;
}

void MainSession::markTick() {
    if (const std::optional<Uptime> up = platform_.clock->uptime()) {
        lastTick_ = TickMark{now(), *up};
    }
}

// The sessions end where the machine went to sleep and new ones begin now. The last tick may
// be a minute before the sleep: the time the machine was awake since then is added to it.
void MainSession::resumeAfterSleep() {
    const DateTime awake = now();
    DateTime asleep = lastTick_->wall;
    if (const std::optional<Uptime> up = platform_.clock->uptime()) {
        const std::int64_t awakeSince = up->awakeMs - lastTick_->up.awakeMs;
        asleep += static_cast<double>(std::max<std::int64_t>(awakeSince, 0)) / kMsPerDay;
    }
    asleep = std::min(asleep, awake);
    // The PC row goes first: if it fails, nothing moves and the next tick tries again.
    recorder_.endPcForSleep(asleep, awake);
    if (!ras_.Online()) return;
    try {
        recorder_.endCallPartForSleep(asleep, awake);
    } catch (const Error&) {
        // The part before the sleep waits for the next write: the sleep is over all the same.
        markTick();
        throw;
    }
}

TickNeeds MainSession::tickNeeds() const {
    TickNeeds needs;
    // Each second while the clock line shows, a call's bytes are sampled, a LAN can only be
    // found by looking, a call's rows wait to be tried again or a split failed.
    needs.everySecond = clockShown_ || ras_.Online() || !internetAnnounces_ ||
                        recorder_.callsWaiting() || datePart(now()) != recorder_.currentDay();
    needs.fileWrite = recovery_.nextWriteDue();
    return needs;
}

void MainSession::rearmTick() {
    if (closingAllowed_ || !timercambiodata_.isActive()) return;
    timercambiodata_.start(nextTickDelayMs(now(), tickNeeds()));
}

void MainSession::timercambiodataTimer() {
    emitClockLine();
    timercambiodata_.stop();
    // The tick re-arms itself whatever fails below, unless the program is ending. It comes back
    // just after a whole second of the clock (the next one, or the one where something is due),
    // so the clock line never lags and the midnight split falls within the first second of the
    // new day.
    struct Rearm {
        MainSession& s;
        ~Rearm() {
            if (s.closingAllowed_) return;
            s.timercambiodata_.start(nextTickDelayMs(s.now(), s.tickNeeds()));
        }
    } rearm{*this};
    if (ras_.Online()) recorder_.sampleCall();
    refreshIdentityLines();
    // A clock that was set, or a machine that slept, is no midnight.
    switch (sinceLastTick()) {
        case TickGap::ClockSet:
            onClockChanged();
            if (dateChangeExit_) return;
            break;
        case TickGap::Slept:
            resumeAfterSleep();
            break;
        case TickGap::Running:
            break;
    }
    markTick();
    if (datePart(now()) == recorder_.currentDay()) {
        recorder_.retryUnwrittenCalls(now());
        return;
    }
    recorder_.splitDay(now(), ras_.Online());
}

SessionRecorder::SessionRecorder(TDataModule1& data, ILinkCounters* counters)
    : data_(data),
      traffic_(counters),
      adoquerytraffico_(data, QStringLiteral("adoquerytraffico")) {}

void SessionRecorder::startPc(DateTime t) {
    pcStart_ = t;
    currentDay_ = datePart(t);
}

void SessionRecorder::startCall(DateTime t, std::uint32_t handle, const QString& name) {
    netStart_ = t;
    callBegan_ = t;
    traffic_.start(handle);
    connName_ = name;
}

void SessionRecorder::endCall(DateTime t) {
    // The link is gone by now: its bytes end at the last sample read while it was up.
    const std::optional<CallBytes> bytes = traffic_.part();
    traffic_.stop();
    try {
        writeCallPart(t, bytes);
    } catch (...) {
        // The connection is over: its row waits for the next write instead of being lost.
        unwrittenCalls_.push_back(Call{netStart_, t, connName_, bytes});
        throw;
    }
}

void SessionRecorder::writeUpTo(DateTime t, bool callOpen) {
    writeUnwrittenCalls();
    insertPcSession(pcStart_, t);
    pcStart_ = t;
    if (callOpen) writeCallPartUpTo(t);
}

void SessionRecorder::splitDay(DateTime t, bool callOpen) {
    // The PC row goes first: if it fails, nothing moves and the whole split is tried again.
    insertPcSession(pcStart_, t);
    startPc(t);
    if (callOpen) writeCallPartUpTo(t);
    writeUnwrittenCalls();
}

void SessionRecorder::endPcForSleep(DateTime asleep, DateTime awake) {
    insertPcSession(pcStart_, asleep);
    startPc(awake);
}

void SessionRecorder::endCallPartForSleep(DateTime asleep, DateTime awake) {
    const std::optional<CallBytes> bytes = traffic_.part();
    traffic_.nextPart();
    const DateTime callStart = netStart_;
    netStart_ = awake;
    try {
        insertCall(callStart, asleep, connName_, bytes);
    } catch (const Error&) {
        // The part before the sleep is over: it waits for the next write instead of being lost.
        unwrittenCalls_.push_back(Call{callStart, asleep, connName_, bytes});
        throw;
    }
}

void SessionRecorder::writeCallPart(DateTime stop, const std::optional<CallBytes>& bytes) {
    insertCall(netStart_, stop, connName_, bytes);
}

void SessionRecorder::writeCallPartUpTo(DateTime stop) {
    writeCallPart(stop, traffic_.part());
    // Only a written part moves on: after a failure the bytes stay with the part, which is
    // later written whole from its unmoved start.
    traffic_.nextPart();
    netStart_ = stop;
}

void SessionRecorder::insertPcSession(DateTime start, DateTime stop) {
    Query& q = data_.adoqueryconnessione;
    q.setStatement(Stmt::S1);
    q.setDateTime(QStringLiteral("pcstart"), start);
    q.setDateTime(QStringLiteral("pcstop"), stop);
    q.setText(QStringLiteral("pcdelta"), durationText(start, stop));
    q.execute();
}

void SessionRecorder::insertCall(DateTime start, DateTime stop, const QString& name,
                                 const std::optional<CallBytes>& bytes) {
    Query& q = data_.adoqueryconnessione;
    q.setStatement(Stmt::S2);
    q.setDateTime(QStringLiteral("tstart"), start);
    q.setDateTime(QStringLiteral("tstop"), stop);
    q.setText(QStringLiteral("diff"), durationText(start, stop));
    q.setText(QStringLiteral("conn"), name);
    if (!bytes) {
        q.execute();
        return;
    }
    setTrafficRow(adoquerytraffico_, start, *bytes);
    data_.executeTogether({&q, &adoquerytraffico_});
}

void SessionRecorder::writeUnwrittenCalls() {
    while (!unwrittenCalls_.empty()) {
        const Call& c = unwrittenCalls_.front();
        insertCall(c.start, c.stop, c.name, c.bytes);
        unwrittenCalls_.erase(unwrittenCalls_.begin());
    }
}

void SessionRecorder::retryUnwrittenCalls(DateTime now) {
    constexpr double kRetryDays = 10.0 / 86400;
    if (unwrittenCalls_.empty()) {
        nextCallRetry_ = 0;
        return;
    }
    if (nextCallRetry_ == 0) nextCallRetry_ = now + kRetryDays;
    if (now < nextCallRetry_) return;
    nextCallRetry_ = now + kRetryDays;
    writeUnwrittenCalls();
}

OpenSessions SessionRecorder::openSessions(bool callOpen) const {
    OpenSessions sessions;
    sessions.pcStart = pcStart_;
    if (callOpen) {
        sessions.callStart = netStart_;
        sessions.callName = connName_;
    }
    return sessions;
}

}  // namespace telmora
