#pragma once
// One run of the real simulated program (or of the Linux program) in a folder of its own: its own
// copy of the program, database, control file, HOME and XDG_RUNTIME_DIR, and a fake clock through
// libfaketime.

#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>

#include "DbReader.h"
#include "uIniFile.h"

namespace telmora::test {

class SimRun {
public:
    // Portable: the program with its database in a folder of its own, as the tests have it.
    // Installed: the program alone in a read-only bin/ and the empty database in
    // share/telmora/ beside it, as a package installs them; its files then go to the run's own
    // XDG_DATA_HOME (xdg-data/telmora/), where the program copies the database.
    enum class Layout { Portable, Installed };

    // program: under the build's bin folder; the Linux program is "telmora".
    explicit SimRun(const QString& program = QStringLiteral("sim/telmora"),
                    Layout layout = Layout::Portable);
    ~SimRun();

    QString path(const QString& name) const { return dir_.filePath(name); }
    // The copy of the program that start() runs.
    QString programPath() const { return path(programDir_ + QStringLiteral("telmora")); }
    // A file of the folder where the program keeps its database, settings and log.
    QString dataPath(const QString& name) const { return path(dataDir_ + name); }
    QString dbPath() const { return dataPath(QStringLiteral("telmora.mdb")); }
    IniFile settings() const { return IniFile(dataPath(QStringLiteral("telmora.ini"))); }
    IniFile control() const { return IniFile(path(programDir_ + QStringLiteral("telmora.sim"))); }
    QString readFile(const QString& name) const;
    QStringList simlog() const;

    enum class Clock { Running, Settable, Fast };
    // Starts a copy with the fake clock set to the given time ("2004-03-05 23:59:50"); empty
    // runs on the real clock. A Running clock goes on from there; a Settable one jumps to what
    // setFakeTime() last wrote and goes on from that; a Fast one runs ten times faster, and the
    // program's timers with it (a minute of the program's time passes in six seconds). Each
    // start is a new process.
    QProcess& start(const QString& fakeTime = {}, Clock clock = Clock::Running);
    void setFakeTime(const QString& time);
    // What every start gets: the run's own HOME, XDG folders, and the variables set below.
    QProcessEnvironment environment() const;
    // A variable for every later start, over the test's own environment.
    void setEnvironment(const QString& name, const QString& value) {
        extraEnv_.insert(name, value);
    }
    // A daily limit of that many hours, the connection hung up when it is past.
    void setDailyLimit(int hours) const;
    // A dial-up connection named entry comes up in the control file, or goes.
    void connectDialUp(const QString& entry) const;
    void disconnectDialUp() const;
    // Later starts load the widget driver (WidgetDriver.cpp), through which a test clicks in
    // the running program and sees its open message boxes.
    void useDriver() { driver_ = true; }
    // A left click at (x, y) of the widget of that name; a negative x counts from its right.
    void click(const QString& widget, int x, int y);
    // Presses the button with that text ("&Sì") of the message box on show.
    void press(const QString& button);
    // The texts of the message boxes the program shows (as the driver last wrote them).
    QStringList openBoxes() const;
    // Waits until the condition holds, processing nothing else; false on timeout.
    static bool waitFor(const std::function<bool()>& condition,
                        std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Waits until the running copy has finished its start-up (anomalo written).
    bool waitStarted(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The text of the label of that name as the driver last wrote it (useDriver()).
    QString labelText(const QString& name) const;
    void signal(int sig);
    // Waits for the process to end; its exit status, or -1 when it did not end.
    int waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));

    Rows pcRows() const;
    Rows netRows() const;
    // Each call with the bytes of its traffic row, matched by the start, in start order:
    // TSTART, TSTOP, CONN_NAME, RXBYTES, TXBYTES (the last two null without traffic).
    Rows callsWithTraffic() const;

    // What the identity lines show (useDriver()): "Connessione: " and the call's name, the LAN,
    // or nothing.
    QString shownConnection() const { return labelText(QStringLiteral("lblconnessione")); }
    bool showsConnection(const QString& name, std::chrono::milliseconds timeout) const;
    // The lines are cleared when a call ends (its row may follow a little later).
    bool showsNoConnection(std::chrono::milliseconds timeout) const;
    // Clicks the connection panel of the status bar and answers Yes to the question; false when
    // the question did not come or did not go.
    bool confirmFromStatusBar(const QString& question, std::chrono::milliseconds timeout);
    // The program's log, its labels and its open boxes, for a failed expectation's message.
    std::string diagnosis() const;

private:
    void writeAtOnce(const QString& name, const QByteArray& text);

    QTemporaryDir dir_;
    QString programDir_, dataDir_;  // relative to dir_, each empty or ending in /
    std::unique_ptr<QProcess> process_;
    QProcessEnvironment extraEnv_;
    bool driver_ = false;
};

}  // namespace telmora::test
