#pragma once
// The life of the program behind the main window: start-up and exit, the PC and Internet
// sessions with their midnight split, and the network identity lines. It owns the connection
// monitor and the one-second tick, knows no window, and says what changed through signals.

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "Platform.h"
#include "uCallTraffic.h"
#include "uDataModule.h"
#include "uOpenSessions.h"
#include "uRasMonitor.h"
#include "uReportError.h"
#include "uSettings.h"

namespace telmora {

struct SessionPaths {
    QString programFile;  // full path of the running program
    QString settingsFile;
    QString passwordFile;  // where the password would be kept (it may not exist)
    // The side file of the open sessions (telmora.open beside the database); empty keeps none.
    QString openSessionsFile;
};

// How the PC reaches the Internet while a connection is up.
enum class LinkKind { DialUp, LanOrProxy };

class MainSession : public QObject {
    Q_OBJECT
public:
    MainSession(Platform& platform, TDataModule1& data, const SessionPaths& paths,
                ReportError& reportError, ITrayNotices& tray, QObject* parent = nullptr);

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

    // ---- session recorder ----
    void rasRasConnected(const TRasConnectionDetails& details);
    void rasRasDisconnected(const TRasConnectionDetails& details);
    void timercambiodataTimer();
    void retryUnwrittenCalls();
    // What the one-second timer runs: the tick, with a failure that repeats every second shown
    // in one box at a time and logged once until a tick gets through.
    void runTick();

    // ---- network identity ----
    void refreshIdentityLines();
    QString hardwareAddress();

    // ---- state shared with the other windows and the workers ----
    bool closingAllowed() const { return closingAllowed_; }
    // The exit (or the date-change exit) is over: nothing more may be written.
    bool finishedRunning() const { return finished_; }
    DateTime pcStart() const { return pcStart_; }
    DateTime currentDay() const { return currentDay_; }
    int abnormalStops() const { return abnormalStops_; }
    const QString& passwordFile() const { return paths_.passwordFile; }
    DateTime netStart() const { return netStart_; }
    // The bytes of the open dial-up call's part so far, from a fresh sample of its link;
    // nothing offline or when the link's counters cannot be read.
    std::optional<CallBytes> openCallBytes() {
        return ras_.Online() ? traffic_.part() : std::nullopt;
    }
    const QString& connName() const { return connName_; }
    bool lanShown() const { return lanShown_; }
    bool online() const { return ras_.Online(); }
    // A connection (dial-up, LAN or proxy) is up and announced.
    bool linkAnnounced() const { return linkAnnounced_; }
    const QString& lastUrl() const { return lastUrl_; }
    void setLastUrl(const QString& url) { lastUrl_ = url; }
    bool dayNoticeGiven() const { return dayNoticeGiven_; }
    bool monthNoticeGiven() const { return monthNoticeGiven_; }
    void setDayNoticeGiven(bool given) { dayNoticeGiven_ = given; }
    void setMonthNoticeGiven(bool given) { monthNoticeGiven_ = given; }

    const Options& options() const { return options_; }
    // Every change of an option comes through here and is announced by optionsChanged().
    void setOptions(const Options& options);
    void setTracciaweb(bool on);
    void setRg(int index);
    // After a restore: the options and the abnormal-stop count read back from the settings file.
    void reloadSettings();

    // The connections of every source, as the monitor reads them; dialing goes through it.
    ConnectionList& connections() { return connections_; }
    TRasMonitor& ras() { return ras_; }
    const TRasMonitor& ras() const { return ras_; }
    QTimer& timercambiodata() { return timercambiodata_; }
    const Settings& settings() const { return settings_; }

    // How the program waits during a date-change exit (tests pass a no-op).
    void setWaitBlocking(std::function<void(int milliseconds)> wait) {
        waitBlocking_ = std::move(wait);
    }

signals:
    void clockLineChanged(const QString& text);
    void identityChanged(const QString& connection, const QString& device, const QString& ip);
    // The status bar's state may read differently (online, LAN shown).
    void connectionStateChanged();
    // A connection came up: the dial-up connected event, or a LAN or proxy link found by a tick.
    void connectionUp(telmora::LinkKind kind);
    // The connection went away: the disconnected event, or the first tick that finds none.
    void connectionDown(telmora::LinkKind kind);
    void optionsChanged(const telmora::Options& options);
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
    void stopTimers();
    void writePcSession();
    void insertPcSession(DateTime start, DateTime stop);
    // The open call's row from netStart_ to netStop_, with the bytes of that part.
    void writeInternetSession(const std::optional<CallBytes>& bytes);
    // The part of the call since netStart_ ends at netStop_ and the next part begins there.
    void writeInternetSessionUpToStop();
    void insertCall(DateTime start, DateTime stop, const QString& duration, const QString& name,
                    const std::optional<CallBytes>& bytes);
    void writeUnwrittenCalls();
    void writeSessionsUpToNow();
    void saveSettingsAtExit();
    void finish();
    void showDialUpIdentity();
    void setIdentity(const QString& connection, const QString& device, const QString& ip);
    void linkUp(LinkKind kind);
    void linkDown(LinkKind kind);
    // The side file of the open sessions: rewritten when they changed or a minute has passed
    // since the last write, or at once with force; removed when the sessions are closed for good.
    void keepOpenSessionsFile(bool force = false);
    void dropOpenSessionsFile();
    // Writes the rows of the sessions a dead run left open, skipping those already stored (the
    // run died after writing them, before its side file said so). Throws on a failed statement.
    void writeRecoveredRows(const OpenSessions& sessions);
    bool rowStored(const RecoveredRow& row);
    // Tries again to write what the last run left, quietly; true once nothing is left.
    bool retryRecovery();
    void logOpenSessionsFailure(const Error& error);
    // What happened since the last tick, by the wall clock beside the clocks nobody sets.
    enum class TickGap { Running, ClockSet, Slept };
    TickGap sinceLastTick() const;
    void markTick();
    void resumeAfterSleep();
    // Runs one step; a failure is reported and false returned.
    bool tryStep(const std::function<void()>& step);
    void report(const Error& error);

    Platform& platform_;
    TDataModule1& data_;
    SessionPaths paths_;
    Settings settings_;
    ReportError& reportError_;
    ITrayNotices& tray_;
    ConnectionList connections_;
    TRasMonitor ras_;
    // The bytes of the open call, and the query object that writes them beside its rows.
    CallTraffic traffic_;
    Query adoquerytraffico_;
    QTimer timercambiodata_;
    std::function<void(int)> waitBlocking_;

    bool closingAllowed_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool dateChangeExit_ = false;
    DateTime pcStart_ = 0, pcStop_ = 0;
    DateTime currentDay_ = 0;
    int abnormalStops_ = 0;
    DateTime netStart_ = 0, netStop_ = 0;
    QString connName_;
    bool lanShown_ = false;
    QString lastUrl_;
    bool dayNoticeGiven_ = false, monthNoticeGiven_ = false;
    Options options_;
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

    OpenSessionsFile openFile_;
    // What the side file holds now, when this run has written it.
    std::optional<OpenSessions> openFileState_;
    // The last run's file could not be recovered yet: it stays, and is not overwritten.
    std::optional<OpenSessions> pendingRecovery_;
    QString lastOpenFileFailure_;
};

}  // namespace telmora
