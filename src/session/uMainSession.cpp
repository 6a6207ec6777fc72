#include "uMainSession.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace telmora {

namespace {

std::vector<IConnectionSource*> sourcesOf(const Platform& platform) {
    std::vector<IConnectionSource*> sources;
    for (const auto& source : platform.connectionSources) sources.push_back(source.get());
    return sources;
}

}  // namespace

MainSession::MainSession(Platform& platform, TDataModule1& data, const SessionPaths& paths,
                         ReportError& reportError, ITrayNotices& tray, QObject* parent)
    : QObject(parent),
      platform_(platform),
      data_(data),
      paths_(paths),
      settings_(paths.settingsFile),
      reportError_(reportError),
      tray_(tray),
      connections_(sourcesOf(platform)),
      ras_(connections_, *platform.host, this),
      traffic_(&connections_),
      adoquerytraffico_(data, QStringLiteral("adoquerytraffico")),
      openFile_(paths.openSessionsFile) {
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
        report(Error(QStringLiteral("TMainForm"), QString::fromLocal8Bit(e.what())));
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
    pcStart_ = now();
    currentDay_ = datePart(pcStart_);
    markTick();
    // The PC session is open from here: a run that dies from now on is written at the next start.
    keepOpenSessionsFile(true);
    tryStep([this] { ras_.setEnabled(true); });
    tryStep([this] {
        if (!platform_.autostart->exists()) platform_.autostart->write(paths_.programFile);
    });
    emit todayChosen(datePart(now()));
    setOptions(settings_.loadOptions());
    abnormalStops_ = settings_.abnormalStops();
    tryStep([this] { abnormalStops_ = settings_.countAbnormalStop(); });
    tryStep([this] { settings_.writeFirstStartOnce(displayText(now())); });
    timercambiodata_.start();
    deferredErrors_ = nullptr;
    // Each box is shown only while the program still runs: a logoff during one ends it.
    for (const Error& e : errors) {
        if (finished_) break;
        reportError_.show(e);
    }
}

void MainSession::setOptions(const Options& options) {
    options_ = options;
    emit optionsChanged(options_);
}

void MainSession::setTracciaweb(bool on) {
    if (options_.tracciaweb == on) return;
    Options o = options_;
    o.tracciaweb = on;
    setOptions(o);
}

void MainSession::setRg(int index) {
    if (options_.rg == index) return;
    Options o = options_;
    o.rg = index;
    setOptions(o);
}

void MainSession::reloadSettings() {
    setOptions(settings_.loadOptions());
    abnormalStops_ = settings_.abnormalStops();
}

void MainSession::stopTimers() {
    timercambiodata_.stop();
    emit stopping();
}

void MainSession::writePcSession() {
    insertPcSession(pcStart_, pcStop_);
}

void MainSession::insertPcSession(DateTime start, DateTime stop) {
    Query& q = data_.adoqueryconnessione;
    q.setStatement(Stmt::S1);
    q.setDateTime(QStringLiteral("pcstart"), start);
    q.setDateTime(QStringLiteral("pcstop"), stop);
    q.setText(QStringLiteral("pcdelta"), durationText(start, stop));
    q.execute();
}

void MainSession::writeInternetSession(const std::optional<CallBytes>& bytes) {
    insertCall(netStart_, netStop_, durationText(netStart_, netStop_), connName_, bytes);
}

void MainSession::writeInternetSessionUpToStop() {
    writeInternetSession(traffic_.part());
    // Only a written part moves on: after a failure the bytes stay with the part, which is
    // later written whole from its unmoved start.
    traffic_.nextPart();
    netStart_ = netStop_;
}

// The call's row and its traffic row go in one transaction: never one without the other.
void MainSession::insertCall(DateTime start, DateTime stop, const QString& duration,
                             const QString& name, const std::optional<CallBytes>& bytes) {
    Query& q = data_.adoqueryconnessione;
    q.setStatement(Stmt::S2);
    q.setDateTime(QStringLiteral("tstart"), start);
    q.setDateTime(QStringLiteral("tstop"), stop);
    q.setText(QStringLiteral("diff"), duration);
    q.setText(QStringLiteral("conn"), name);
    if (!bytes) {
        q.execute();
        return;
    }
    setTrafficRow(adoquerytraffico_, start, *bytes);
    data_.executeTogether({&q, &adoquerytraffico_});
}

void MainSession::writeUnwrittenCalls() {
    while (!unwrittenCalls_.empty()) {
        const Call& c = unwrittenCalls_.front();
        insertCall(c.start, c.stop, durationText(c.start, c.stop), c.name, c.bytes);
        unwrittenCalls_.erase(unwrittenCalls_.begin());
    }
}

void MainSession::saveSettingsAtExit() {
    settings_.saveOptions(options_);
    settings_.markOrderlyExit();
}

void MainSession::finish() {
    finished_ = true;
    emit finished();
}

// The rows of the open sessions end now and the sessions go on from the same instant.
void MainSession::writeSessionsUpToNow() {
    writeUnwrittenCalls();
    pcStop_ = now();
    writePcSession();
    pcStart_ = pcStop_;
    if (ras_.Online()) {
        netStop_ = pcStop_;
        writeInternetSessionUpToStop();
    }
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
        dropOpenSessionsFile();
        data_.closeConnection();
        saveSettingsAtExit();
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
            dropOpenSessionsFile();
        } catch (const Error& e) {
            reportError_.log(e);
            keepOpenSessionsFile(true);
        }
    }
    data_.closeConnection();
    if (started_) {
        try {
            saveSettingsAtExit();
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
        settings_.saveOptions(options_);
    });
}

void MainSession::onClockChanged() {
    if (finished_ || dateChangeExit_) return;
    if (datePart(now()) == currentDay_) return;
    stopTimers();
    currentDay_ = datePart(now());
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
    tryStep([this] { writeUnwrittenCalls(); });
    // The open sessions go unrecorded on this path: no later start may write them either.
    dropOpenSessionsFile();
    data_.closeConnection();
    // A failed save is reported; the program still ends, as the new date asks.
    tryStep([this] { saveSettingsAtExit(); });
    waitBlocking_(5000);
    tray_.hideBalloon();
    finish();
}

}  // namespace telmora
