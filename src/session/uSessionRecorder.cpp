// The session recorder: every dial-up connection becomes ETIME rows, every run PCTIME rows,
// both split at the first tick of a new day.

#include <cmath>
#include <exception>

#include "uMainSession.h"

namespace telmora {

void MainSession::rasRasConnected(const TRasConnectionDetails& details) {
    lanShown_ = false;
    netStart_ = now();
    traffic_.start(details.RasConn);
    connName_ = details.entryName();
    showDialUpIdentity();
    emit connectionStateChanged();
    if (options_.daylimit || options_.monthlimit) {
        dayNoticeGiven_ = false;
        monthNoticeGiven_ = false;
    }
    linkUp(LinkKind::DialUp);
    keepOpenSessionsFile();
}

void MainSession::rasRasDisconnected(const TRasConnectionDetails&) {
    netStop_ = now();
    // The link is gone by now: its bytes end at the last sample read while it was up.
    const std::optional<CallBytes> bytes = traffic_.part();
    traffic_.stop();
    std::exception_ptr failure;
    try {
        writeInternetSession(bytes);
    } catch (...) {
        // The connection is over: its row waits for the next write instead of being lost.
        unwrittenCalls_.push_back(Call{netStart_, netStop_, connName_, bytes});
        failure = std::current_exception();
    }
    // The link is gone whatever the write did: the lines, the capture, the watch and the
    // animation follow it, and only then is a failure reported.
    setIdentity({}, {}, {});
    emit connectionStateChanged();
    lastUrl_.clear();
    linkDown(LinkKind::DialUp);
    if (failure) std::rethrow_exception(failure);
    keepOpenSessionsFile();
    writeUnwrittenCalls();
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

// The timer's own handler: a failure that repeats every second shows one box at a time and
// is logged once, until a tick gets through.
void MainSession::runTick() {
    // Whatever the tick did, the side file follows the sessions: a new start after the midnight
    // split, or the minute's write.
    struct KeepFile {
        MainSession& s;
        ~KeepFile() { s.keepOpenSessionsFile(); }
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
        report(Error(QStringLiteral("TMainForm"), QString::fromLocal8Bit(e.what())));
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

// The sessions end where the machine went to sleep (its last tick) and new ones begin now.
void MainSession::resumeAfterSleep() {
    const DateTime asleep = lastTick_->wall;
    const DateTime awake = now();
    pcStop_ = asleep;
    // The PC row goes first: if it fails, nothing moves and the next tick tries again.
    writePcSession();
    pcStart_ = awake;
    currentDay_ = datePart(awake);
    if (!ras_.Online()) return;
    const std::optional<CallBytes> bytes = traffic_.part();
    traffic_.nextPart();
    const DateTime callStart = netStart_;
    netStart_ = awake;
    try {
        insertCall(callStart, asleep, durationText(callStart, asleep), connName_, bytes);
    } catch (const Error&) {
        // The part before the sleep is over: it waits for the next write instead of being lost.
        unwrittenCalls_.push_back(Call{callStart, asleep, connName_, bytes});
        markTick();
        throw;
    }
}

void MainSession::timercambiodataTimer() {
    emit clockLineChanged(clockLineText(now()));
    timercambiodata_.stop();
    // The tick re-arms itself whatever fails below, unless the program is ending. It comes back
    // just after the next whole second of the clock, so the clock line never lags and the
    // midnight split falls within the first second of the new day.
    struct Rearm {
        MainSession& s;
        ~Rearm() {
            if (s.closingAllowed_) return;
            constexpr int kPastTheSecondMs = 5;
            s.timercambiodata_.start(1000 - decodeTime(s.now()).msec + kPastTheSecondMs);
        }
    } rearm{*this};
    if (ras_.Online()) traffic_.sample();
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
    if (datePart(now()) == currentDay_) {
        retryUnwrittenCalls();
        return;
    }
    pcStop_ = now();
    // The PC row goes first: if it fails, nothing moves and the whole split is tried again.
    writePcSession();
    pcStart_ = pcStop_;
    currentDay_ = datePart(pcStart_);
    if (ras_.Online()) {
        netStop_ = pcStop_;
        writeInternetSessionUpToStop();
    }
    writeUnwrittenCalls();
}

// A row that a busy database (another program reading it) or a missing one refused is tried
// again every few seconds, so that it does not wait for the next call's end or the exit.
void MainSession::retryUnwrittenCalls() {
    constexpr double kRetryDays = 10.0 / 86400;
    if (unwrittenCalls_.empty()) {
        nextCallRetry_ = 0;
        return;
    }
    if (nextCallRetry_ == 0) nextCallRetry_ = now() + kRetryDays;
    if (now() < nextCallRetry_) return;
    nextCallRetry_ = now() + kRetryDays;
    writeUnwrittenCalls();
}

}  // namespace telmora
