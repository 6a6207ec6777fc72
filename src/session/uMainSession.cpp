#include "uMainSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

#include "uTickSchedule.h"

namespace telmora {

MainSession::MainSession(Platform& platform, TDataModule1& data, ConnectionList& connections,
                         const SessionParts& parts, QString programFile, ReportError& reportError,
                         ITrayNotices& tray, QObject* parent)
    : QObject(parent),
      platform_(platform),
      data_(data),
      options_(parts.options),
      recorder_(parts.recorder),
      identity_(parts.identity),
      recovery_(parts.recovery),
      programFile_(std::move(programFile)),
      reportError_(reportError),
      tray_(tray),
      ras_(connections, *platform.host, this) {
    timercambiodata_.setInterval(1000);
    // The clock line and the midnight split keep to the second: no coarse timer slack.
    timercambiodata_.setTimerType(Qt::PreciseTimer);
    connect(&timercambiodata_, &QTimer::timeout, this, &MainSession::runTick);
    ras_.setPollInterval(1000);
    connect(&ras_, &TRasMonitor::OnRasConnected, this,
            [this](TRasConnectionDetails d) { tryStep([&] { rasRasConnected(d); }); });
    connect(&ras_, &TRasMonitor::OnRasDisconnected, this,
            [this](TRasConnectionDetails d) { tryStep([&] { rasRasDisconnected(d); }); });
    waitBlocking_ = [](int ms) {
        // Only timers and system events run meanwhile: the user cannot start anything.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
}

void MainSession::report(const Error& error) {
    if (deferredErrors_) {
        reportError_.log(error);
        deferredErrors_->push_back(error);
    } else {
        reportError_(error);
    }
}

bool MainSession::tryStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const Error& e) {
        report(e);
    } catch (const std::exception& e) {
        report(Error(errorSource(), QString::fromLocal8Bit(e.what())));
    }
    return false;
}

void MainSession::startUp() {
    // A logoff during the start-up's compaction box has ended the program already.
    if (finished_) return;
    started_ = true;
    std::vector<Error> errors;
    deferredErrors_ = &errors;
    tryStep([this] { platform_.process->setIdlePriority(); });
    closingAllowed_ = false;
    dayNoticeGiven_ = false;
    monthNoticeGiven_ = false;
    recorder_.startPc(now());
    markTick();
    // The first tick brings the clock line within a second.
    lastClockLine_ = now();
    // The PC session is open from here: a run that dies from now on is written at the next start.
    keepOpenSessionsFile(true);
    tryStep([this] { ras_.setEnabled(true); });
    tryStep([this] {
        if (!platform_.autostart->exists()) platform_.autostart->write(programFile_);
    });
    emit todayChosen(datePart(now()));
    options_.reload();
    tryStep([this] { options_.countAbnormalStop(); });
    tryStep([this] { options_.settings().writeFirstStartOnce(displayText(now())); });
    // Where the system announces a LAN coming and going, the tick need not look for one.
    internetAnnounces_ = platform_.internet->watchChanges([self = QPointer<MainSession>(this)] {
        if (self) self->onNetworkChanged();
    });
    timercambiodata_.start();
    deferredErrors_ = nullptr;
    // Each box is shown only while the program still runs: a logoff during one ends it.
    for (const Error& e : errors) {
        if (finished_) break;
        reportError_.show(e);
    }
}

void MainSession::stopTimers() {
    timercambiodata_.stop();
    emit stopping();
}

void MainSession::recoverOpenSessions() {
    tryStep([this] { recovery_.recover(); });
}

void MainSession::keepOpenSessionsFile(bool force) {
    if (finished_ || dateChangeExit_) return;
    recovery_.keep(recorder_.openSessions(ras_.Online()), force);
}

void MainSession::finish() {
    finished_ = true;
    emit finished();
}

// The rows of the open sessions end now and the sessions go on from the same instant.
void MainSession::writeSessionsUpToNow() {
    recorder_.writeUpTo(now(), ras_.Online());
}

bool MainSession::requestExit() {
    if (finished_) return true;
    closingAllowed_ = true;
    // The date-change exit has saved the settings and ends the program on its own; the open
    // sessions are not recorded on that path, whatever asks for an exit meanwhile.
    if (dateChangeExit_) return false;
    stopTimers();
    const bool done = tryStep([this] {
        // Once written, the time up to now is on record: should a later step fail and the exit
        // be taken again, only the time since then is written, never the same span twice.
        writeSessionsUpToNow();
        recovery_.drop();
        data_.closeConnection();
        options_.saveAtExit();
    });
    if (done) {
        finish();
        return true;
    }
    // The box has been answered and the program stays: it goes on recording, unless a logoff
    // ended it while the box was open.
    if (!finished_ && !dateChangeExit_) {
        closingAllowed_ = false;
        timercambiodata_.start();
        emit resumed();
    }
    return false;
}

// A logoff ends the program whatever the database does and whatever box is open: what cannot
// be stored stays in the side file for the next start, failures go to the log only.
void MainSession::onSessionEnding() {
    if (finished_ || dateChangeExit_) return;
    closingAllowed_ = true;
    stopTimers();
    // Before the start-up nothing was recorded and the settings were not read: nothing to keep.
    if (started_) {
        try {
            writeSessionsUpToNow();
            recovery_.drop();
        } catch (const Error& e) {
            reportError_.log(e);
            keepOpenSessionsFile(true);
        }
    }
    data_.closeConnection();
    if (started_) {
        try {
            options_.saveAtExit();
        } catch (const Error& e) {
            reportError_.log(e);
        }
    }
    finish();
}

void MainSession::onSessionCheckpoint() {
    if (closingAllowed_ || finished_) return;
    tryStep([this] {
        writeSessionsUpToNow();
        keepOpenSessionsFile();
        options_.save();
    });
}

void MainSession::onClockChanged() {
    if (finished_ || dateChangeExit_) return;
    if (datePart(now()) == recorder_.currentDay()) {
        // The tick may be waiting for a midnight or a write by the old clock: it runs now and
        // takes its measures again. From within the tick its own re-arm does that.
        if (timercambiodata_.isActive()) timercambiodata_.start(0);
        return;
    }
    stopTimers();
    recorder_.setCurrentDay(datePart(now()));
    // Nothing may start or re-arm while the program waits to end.
    closingAllowed_ = true;
    dateChangeExit_ = true;
    if (ras_.RasApiLoaded()) ras_.setEnabled(false);
    showBalloonTip(
        tray_, QCoreApplication::translate("uMainSession", "Telmora. Arresto programma"),
        QCoreApplication::translate("uMainSession",
                                    "E' stata modificata la data di sistema\rChiusura di "
                                    "Telmora in corso..."),
        BalloonIcon::Warning, 10);
    // Calls that ended earlier and wait for their rows are closed calls, not open sessions.
    tryStep([this] { recorder_.writeUnwrittenCalls(); });
    // The open sessions go unrecorded on this path: no later start may write them either.
    recovery_.drop();
    data_.closeConnection();
    // A failed save is reported; the program still ends, as the new date asks.
    tryStep([this] { options_.saveAtExit(); });
    waitBlocking_(5000);
    tray_.hideBalloon();
    finish();
}

void MainSession::onResumed() {
    if (timercambiodata_.isActive()) timercambiodata_.start(0);
}

void MainSession::setClockShown(bool shown) {
    clockShown_ = shown;
    if (!shown || !timercambiodata_.isActive()) return;
    // The line the hidden window last got may be a minute old; one of this second stands.
    constexpr DateTime kSecond = 1.0 / 86400;
    if (now() - lastClockLine_ >= kSecond) emitClockLine();
    rearmTick();
}

void MainSession::emitClockLine() {
    lastClockLine_ = now();
    emit clockLineChanged(clockLineText(lastClockLine_));
}

void MainSession::onNetworkChanged() {
    if (!started_ || finished_ || closingAllowed_ || dateChangeExit_) return;
    tryStep([this] { refreshIdentityLines(); });
}

}  // namespace telmora
