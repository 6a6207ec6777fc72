#pragma once
// The life of the program behind the main window: the order of the start-up and exit steps,
// the PC and Internet sessions as the monitor and the one-second tick see them, and what
// follows a link coming and going. It owns the connection monitor and the tick, drives the parts
// the composition root gives it (the options, the recorder, the identity lines and the side
// file of the open sessions), knows no window, and says what changed through signals.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "Platform.h"
#include "uDataModule.h"
#include "uIdentityLines.h"
#include "uRasMonitor.h"
#include "uReportError.h"
#include "uSessionOptions.h"
#include "uSessionRecorder.h"
#include "uSessionRecovery.h"
#include "uTickSchedule.h"

namespace telmora {

// The parts the session drives, made and owned by the composition root.
struct SessionParts {
    SessionOptions& options;
    SessionRecorder& recorder;
    IdentityLines& identity;
    SessionRecovery& recovery;
};

// How the PC reaches the Internet while a connection is up.
enum class LinkKind { DialUp, LanOrProxy };

class MainSession : public QObject {
    Q_OBJECT
public:
    // programFile: the full path of the running program, which the desktop starts at login.
    MainSession(Platform& platform, TDataModule1& data, ConnectionList& connections,
                const SessionParts& parts, QString programFile, ReportError& reportError,
                ITrayNotices& tray, QObject* parent = nullptr);

    // ---- start-up and shutdown ----
    // Run first at start, before anything reads the database: the sessions that a run which died
    // left open in the side file are written up to its last write, split at midnight, and the
    // file is removed. A damaged file is logged once and removed; rows that cannot be written
    // are reported, and the file stays until they are.
    void recoverOpenSessions();
    // The creation steps. Every independent step runs even when one before it failed; their
    // errors are logged at once and shown once the program is fully started, so a logoff that
    // comes while such a box is open finds the settings loaded and the run counted.
    void startUp();
    // The exit steps; true when they all ran and finished() was sent. A failed step is reported;
    // once its box is answered the program goes on recording (resumed()), and taking an exit
    // path again repeats the exit.
    bool requestExit();
    // Logoff, shutdown, the end of the desktop session: the program always ends. Failures are
    // logged without a box, and what could not be stored stays in the side file for the next
    // start.
    void onSessionEnding();
    // A desktop session checkpoint: the program goes on, but what it recorded is put on disk.
    void onSessionCheckpoint();
    void onClockChanged();
    // The machine woke from a sleep: the tick runs now, so that the sleep is written where it
    // began and the day is split if midnight passed meanwhile.
    void onResumed();
    // The main window shows the clock line, or no longer does: the tick comes each second only
    // while it does (or a call is up).
    void setClockShown(bool shown);

    // ---- session recorder ----
    void rasRasConnected(const TRasConnectionDetails& details);
    void rasRasDisconnected(const TRasConnectionDetails& details);
    void timercambiodataTimer();
    // What the one-second timer runs: the tick, with a failure that repeats every second shown
    // in one box at a time and logged once until a tick gets through.
    void runTick();

    // ---- network identity ----
    // Shows a LAN or proxy link found now, or takes down the one shown when none is left.
    void refreshIdentityLines();

    // ---- state shared with the other windows and the workers ----
    bool closingAllowed() const { return closingAllowed_; }
    // The exit (or the date-change exit) is over: nothing more may be written.
    bool finishedRunning() const { return finished_; }
    DateTime currentDay() const { return recorder_.currentDay(); }
    DateTime netStart() const { return recorder_.callStart(); }
    // The bytes of the open dial-up call's part so far, from a fresh sample of its link;
    // nothing offline or when the link's counters cannot be read.
    std::optional<CallBytes> openCallBytes() {
        return ras_.Online() ? recorder_.callBytes() : std::nullopt;
    }
    // The open call as a person sees it: from when it came up, with all its bytes (as of the
    // last sample: openCallBytes() takes one), however many midnights split its rows.
    DateTime callBegan() const { return recorder_.callBegan(); }
    std::optional<CallBytes> wholeCallBytes() const {
        return ras_.Online() ? recorder_.wholeCallBytes() : std::nullopt;
    }
    bool lanShown() const { return identity_.lanShown(); }
    bool online() const { return ras_.Online(); }
    // A connection (dial-up, LAN or proxy) is up and announced.
    bool linkAnnounced() const { return linkAnnounced_; }
    const QString& lastUrl() const { return lastUrl_; }
    void setLastUrl(const QString& url) { lastUrl_ = url; }
    bool dayNoticeGiven() const { return dayNoticeGiven_; }
    bool monthNoticeGiven() const { return monthNoticeGiven_; }
    void setDayNoticeGiven(bool given) { dayNoticeGiven_ = given; }
    void setMonthNoticeGiven(bool given) { monthNoticeGiven_ = given; }

    TRasMonitor& ras() { return ras_; }
    const TRasMonitor& ras() const { return ras_; }
    QTimer& timercambiodata() { return timercambiodata_; }

    // How the program waits during a date-change exit (tests pass a no-op).
    void setWaitBlocking(std::function<void(int milliseconds)> wait) {
        waitBlocking_ = std::move(wait);
    }

signals:
    void clockLineChanged(const QString& text);
    // The status bar's state may read differently (online, LAN shown).
    void connectionStateChanged();
    // A connection came up: the dial-up connected event, or a LAN or proxy link found by a tick.
    void connectionUp(telmora::LinkKind kind);
    // The connection went away: the disconnected event, or the first tick that finds none.
    void connectionDown(telmora::LinkKind kind);
    // Start-up sets the day picker to today.
    void todayChosen(telmora::DateTime day);
    // An exit or the date-change exit began: the capture and the limit watch stop for good.
    void stopping();
    // An exit failed and the program goes on: the tick runs again, and the capture and the
    // limit watch may start again while a connection is up.
    void resumed();
    // The program may end now.
    void finished();

private:
    DateTime now() const { return platform_.clock->now(); }
    // The name the session's own errors are logged under.
    static QString errorSource() { return QStringLiteral("MainSession"); }
    void stopTimers();
    void writeSessionsUpToNow();
    void finish();
    void linkUp(LinkKind kind);
    void linkDown(LinkKind kind);
    // The side file of the open sessions follows them while the program records (see
    // SessionRecovery::keep).
    void keepOpenSessionsFile(bool force = false);
    // What happened since the last tick, by the wall clock beside the clocks nobody sets.
    enum class TickGap { Running, ClockSet, Slept };
    TickGap sinceLastTick() const;
    void markTick();
    void resumeAfterSleep();
    // The tick is armed again from now, for the next second or the next thing due.
    void rearmTick();
    TickNeeds tickNeeds() const;
    // The system announced a changed link or route: a LAN that came or went is shown now, not
    // at the next tick.
    void onNetworkChanged();
    void emitClockLine();
    // Runs one step; a failure is reported and false returned.
    bool tryStep(const std::function<void()>& step);
    void report(const Error& error);

    Platform& platform_;
    TDataModule1& data_;
    SessionOptions& options_;
    SessionRecorder& recorder_;
    IdentityLines& identity_;
    SessionRecovery& recovery_;
    QString programFile_;
    ReportError& reportError_;
    ITrayNotices& tray_;
    TRasMonitor ras_;
    QTimer timercambiodata_;
    std::function<void(int)> waitBlocking_;

    bool closingAllowed_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool dateChangeExit_ = false;
    bool clockShown_ = false;
    // When the clock line was last sent.
    DateTime lastClockLine_ = 0;
    // The system announces its changes of links and routes: the tick need not look each second.
    bool internetAnnounces_ = false;
    QString lastUrl_;
    bool dayNoticeGiven_ = false, monthNoticeGiven_ = false;
    // The wall clock and the uptime at the last tick (or the start).
    struct TickMark {
        DateTime wall;
        Uptime up;
    };
    std::optional<TickMark> lastTick_;
    static constexpr double kMsPerDay = 86'400'000.0;
    // A connection (dial-up or LAN) was announced and not yet taken down.
    bool linkAnnounced_ = false;

    // Start-up errors wait here for their boxes until every step has run.
    std::vector<Error>* deferredErrors_ = nullptr;
    // A tick that keeps failing the same way shows one box at a time and logs each distinct
    // failure once until a tick succeeds.
    QString lastTickFailure_;
    bool tickBoxOpen_ = false;
};

}  // namespace telmora
