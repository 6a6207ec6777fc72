#pragma once
// The limit watch: the timer timerAvvisi, which runs one TThreadNotify check a minute off the
// main thread while a dial-up connection is up and a limit is on, and the main-thread steps
// that follow each check's result (the notices and the re-arming of the timer).
//
// The program connects it to the connection coming up and going away, to the exit and to a
// change of the system date; the limits window calls settingsWindowClosed().

#include <QObject>
#include <QTimer>

#include "uLimitCheck.h"
#include "uWorkQueue.h"

namespace telmora {

class ConnectionCommands;
class IClock;
class ILimitHost;
class ITrayNotices;
class ReportError;
class TDataModule1;

class LimitWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 60000;
    // How long the exit and the date change wait for a check under way.
    static constexpr int kFinishWaitMs = 5000;

    LimitWatch(ILimitHost& host, TDataModule1& data, const IClock& clock, ReportError& reportError,
               ITrayNotices& tray, ConnectionCommands& commands, QObject* parent = nullptr);
    // Waits for every check still under way (their results go unheard): a check never
    // outlives the data module and the error handler it uses.
    ~LimitWatch() override;

    // Starts timerAvvisi; a timer that already runs keeps its countdown.
    void start();
    void stop();
    bool active() const { return timerAvvisi.isActive(); }
    int remainingTimeMs() const { return timerAvvisi.remainingTime(); }

    // A dial-up connection came up: with a limit on, both notices are cleared and the watch
    // starts; its first check comes a minute later.
    void connectionUp();
    // The connection went away (whether or not its row could be written).
    void connectionDown();
    // The exit steps and the system date change (both announced by the session's stopping()):
    // the watch stops and a check under way is given a few seconds to end, so that it does not
    // outlive the database connection.
    void exiting();

    // The limits window closed with the settings it stored: while online, a limit on clears both
    // notices and starts the watch, both limits off stop it. Offline the timer is left alone.
    void settingsWindowClosed();

    // One tick of timerAvvisi: the timer stops and a check starts off the main thread.
    void timerAvvisiTimer();

    // Main-thread steps that follow a check's result.
    void giveNotice(LimitKind kind, LimitSnapshot& snapshot);
    // Starts the timer again while a notice is still due, the connection is up and the program
    // is not ending.
    void rearm(const LimitSnapshot& snapshot);

    // Waits up to timeoutMs (negative: without limit) for the checks under way and takes in,
    // here and now, the results that are ready; true when none is left.
    bool waitForChecks(int timeoutMs);
    int checksUnderWay() const { return checks_.pending(); }

signals:
    // A check ended (on the main thread, after its re-arm step).
    void checkFinished();

private:
    void checkEnded(LimitCheckResult result);

    ILimitHost& host_;
    TDataModule1& data_;
    const IClock& clock_;
    ReportError& reportError_;
    ITrayNotices& tray_;
    ConnectionCommands& commands_;
    QTimer timerAvvisi{this};
    // Checks that overlap (one outlasting the minute) run in turn, one query object for all.
    WorkQueue<LimitCheckResult> checks_;
};

}  // namespace telmora
