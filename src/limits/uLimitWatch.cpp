/*
 * Drives the limit checks: a precise one-minute QTimer is stopped at each timeout and starts a
 * check on checks_ with a fresh snapshot of the host. checkEnded, on the main thread, gives the
 * notices in order and restarts the timer only when a notice is still pending, the program is
 * online and closing is not allowed. connectionUp and settingsWindowClosed clear both notice flags
 * before starting, so the day and month notices can be given again.
 */
#include "uLimitWatch.h"

#include "ILimitHost.h"
#include "uLimitNotice.h"
#include "uThreadNotify.h"

namespace telmora {

LimitWatch::LimitWatch(ILimitHost& host, TDataModule1& data, const IClock& clock,
                       ReportError& reportError, ITrayNotices& tray, ConnectionCommands& commands,
                       QObject* parent)
    : QObject(parent),
      host_(host),
      data_(data),
      clock_(clock),
      reportError_(reportError),
      tray_(tray),
      commands_(commands) {
    timerAvvisi.setObjectName(QStringLiteral("timerAvvisi"));
    timerAvvisi.setInterval(kIntervalMs);
    // A minute into the call, not up to three seconds before it, as a coarse timer may fire;
    // one wake a minute, and only while online.
    timerAvvisi.setTimerType(Qt::PreciseTimer);
    connect(&timerAvvisi, &QTimer::timeout, this, &LimitWatch::timerAvvisiTimer);
}

LimitWatch::~LimitWatch() {
    timerAvvisi.stop();
}

void LimitWatch::start() {
    // An active timer is left alone, since restarting it would push the next check back by a full
    // interval.
    if (!timerAvvisi.isActive()) timerAvvisi.start();
}

void LimitWatch::stop() {
    timerAvvisi.stop();
}

void LimitWatch::connectionUp() {
    // With no limit on, the timer stays stopped and the flags are left as they are.
    if (!host_.limitSettings().anyLimit()) return;
    host_.setDayNoticeGiven(false);
    host_.setMonthNoticeGiven(false);
    start();
}

void LimitWatch::connectionDown() {
    stop();
}

void LimitWatch::exiting() {
    stop();
    waitForChecks(kFinishWaitMs);
}

void LimitWatch::settingsWindowClosed() {
    if (!host_.online()) return;
    if (host_.limitSettings().anyLimit()) {
        host_.setDayNoticeGiven(false);
        host_.setMonthNoticeGiven(false);
        start();
    } else {
        stop();
    }
}

void LimitWatch::timerAvvisiTimer() {
    // Stopped so that no second check starts while this one runs; rearm starts it again.
    timerAvvisi.stop();
    TThreadNotify check(data_, clock_, reportError_, takeSnapshot(host_));
    // The check is captured by copy, and mutable lets Execute run on the lambda's own copy; the
    // second callback delivers the result to checkEnded.
    checks_.start([check]() mutable { return check.Execute(); },
                  [this](LimitCheckResult result) { checkEnded(std::move(result)); });
}

void LimitWatch::giveNotice(LimitKind kind, LimitSnapshot& snapshot) {
    giveLimitNotice(kind, snapshot, tray_, commands_, host_);
}

void LimitWatch::rearm(const LimitSnapshot& snapshot) {
    // Restarts only when a notice is still pending, the connection is up and the program is not
    // closing.
    if (snapshot.noticePending() && host_.online() && !host_.closingAllowed()) start();
}

void LimitWatch::checkEnded(LimitCheckResult result) {
    // Each notice updates result.snapshot, so rearm sees the flags as the notices left them.
    for (LimitKind kind : result.notices) giveNotice(kind, result.snapshot);
    rearm(result.snapshot);
    emit checkFinished();
}

bool LimitWatch::waitForChecks(int timeoutMs) {
    return checks_.finishWithin(timeoutMs);
}

}  // namespace telmora
