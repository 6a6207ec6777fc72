/*
 * Sets up one isolated run of the program in a temporary folder and drives it from a test. The
 * constructor copies the program, creates the database with telmora-newdb and, for the Installed
 * layout, makes the program folder read-only. start() then launches the copy with its own
 * environment and can preload libfaketime and the widget driver. The test talks to the running
 * program only through files in the run's folder: writeAtOnce() replaces the files it sends,
 * readFile() reads what the driver writes back, and waitFor() polls until a condition holds.
 * useDriver() and setEnvironment() affect only later starts, and signal() and waitExit() need a
 * prior start().
 */
#include "SimRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <cstdio>

namespace telmora::test {
namespace {

// TELMORA_BIN_DIR comes from the build; the program copied into the run and telmora-newdb are both
// taken from this folder.
const QString kBin = QStringLiteral(TELMORA_BIN_DIR);
// When a fake time is given, this libfaketime library is placed first in LD_PRELOAD.
const char* const kFaketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

}  // namespace

SimRun::SimRun(const QString& program, Layout layout) {
    const bool installed = layout == Layout::Installed;
    programDir_ = installed ? QStringLiteral("root/bin/") : QString();
    dataDir_ = installed ? QStringLiteral("xdg-data/telmora/") : QString();
    // In the Installed layout the empty database goes under root/share, not into dataDir_, so
    // dbPath() names the copy the program itself makes later; in the Portable layout the two paths
    // are the same file.
    const QString database =
        installed ? path(QStringLiteral("root/share/telmora/telmora.mdb")) : dbPath();
    QDir dir(dir_.path());
    for (const QString& sub : {QStringLiteral("home"), QStringLiteral("runtime"), programDir_,
                               QFileInfo(database).absolutePath()}) {
        dir.mkpath(sub);
    }
    // The runtime folder is limited to its owner (mode 0700), as the XDG base directory rules
    // require for XDG_RUNTIME_DIR.
    QFile::setPermissions(path(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::copy(kBin + QLatin1Char('/') + program, programPath());
    QFile::setPermissions(programPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess newdb;
    newdb.start(kBin + QStringLiteral("/telmora-newdb"), {database});
    // Deriving the key takes long on a slow (emulated) processor.
    newdb.waitForFinished(300000);
    // EXPECT rather than ASSERT records the failure with telmora-newdb's stderr and lets the
    // constructor finish.
    EXPECT_EQ(newdb.exitCode(), 0) << newdb.readAllStandardError().toStdString();
    // The program folder becomes read-only only after the copy and the database creation, which
    // both need to write there.
    if (installed) {
        QFile::setPermissions(path(programDir_), QFile::ReadOwner | QFile::ExeOwner);
    }
}

// The process is killed and reaped here, in the destructor body, so it is gone before dir_
// (declared first, destroyed last) removes the folder.
SimRun::~SimRun() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished();
    }
    // The read-only program folder is made writable again so that the run's folder goes.
    if (!programDir_.isEmpty()) {
        QFile::setPermissions(path(programDir_),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A missing or unreadable file gives an empty string, so polling callers see "not yet" rather than
// an error.
QString SimRun::readFile(const QString& name) const {
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QStringList SimRun::simlog() const {
    return readFile(programDir_ + QStringLiteral("telmora.simlog"))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Replaced in one step: the program may read the file at any moment.
void SimRun::writeAtOnce(const QString& name, const QByteArray& text) {
    // The text goes to name + ".new" first. The inner block closes that file before the rename,
    // and the POSIX rename replaces the target in one step, so a reader sees either the old file
    // or the new one whole.
    const QString target = path(name);
    {
        QFile f(target + QStringLiteral(".new"));
        // If the ASSERT fails, only this function returns early; the caller carries on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    ASSERT_EQ(::rename(QFile::encodeName(target + QStringLiteral(".new")).constData(),
                       QFile::encodeName(target).constData()),
              0);
}

// libfaketime reads "@" as an absolute start time; for example "2004-03-05 23:59:50" is written as
// "@2004-03-05 23:59:50\n".
void SimRun::setFakeTime(const QString& time) {
    // The program reads the file at every clock call.
    writeAtOnce(QStringLiteral("faketime.txt"),
                (QLatin1Char('@') + time + QLatin1Char('\n')).toUtf8());
}

// For example click("sb1", -10, 5) writes "sb1 -10 5", and the driver turns the negative x into a
// distance from the widget's right edge.
void SimRun::click(const QString& widget, int x, int y) {
    writeAtOnce(QStringLiteral("telmora.click"),
                QStringLiteral("%1 %2 %3").arg(widget).arg(x).arg(y).toUtf8());
}

void SimRun::press(const QString& button) {
    writeAtOnce(QStringLiteral("telmora.press"), button.toUtf8());
}

QStringList SimRun::openBoxes() const {
    return readFile(QStringLiteral("telmora.boxes")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QProcessEnvironment SimRun::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("xdg-data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // xdg-settings then reads the run's own mimeapps.list, whatever desktop the tests run under.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID"}) {
        env.remove(QString::fromLatin1(name));
    }
    // This turns off leak reports and ASan's check on library order, a check that preloading other
    // libraries ahead of the ASan runtime would upset.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               QStringLiteral("detect_leaks=0:verify_asan_link_order=0"));
    // extraEnv_ is applied last, so setEnvironment() can override any value set above, including
    // HOME.
    for (const QString& name : extraEnv_.keys()) env.insert(name, extraEnv_.value(name));
    return env;
}

QProcess& SimRun::start(const QString& fakeTime, Clock clock) {
    // A process that is still running is waited for, up to Qt's default of 30 s, and never killed,
    // before the next one replaces it.
    if (process_ && process_->state() != QProcess::NotRunning) process_->waitForFinished();
    process_ = std::make_unique<QProcess>();
    QProcessEnvironment env = environment();
    QStringList preload;
    if (driver_) {
        preload << QStringLiteral(TELMORA_E2E_DRIVER);
        // The driver finds its exchange files in dir_ through this variable.
        env.insert(QStringLiteral("TELMORA_E2E_DRIVER"), dir_.path());
    }
    if (!fakeTime.isEmpty()) {
        // Prepending puts libfaketime before the driver, giving "libfaketime.so.1:driver".
        preload.prepend(QString::fromLatin1(kFaketime));
        if (clock == Clock::Settable) {
            // The file is written before the launch so the first clock read already sees it.
            // FAKETIME_NO_CACHE makes libfaketime read the file again on every call.
            setFakeTime(fakeTime);
            env.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"),
                       path(QStringLiteral("faketime.txt")));
            env.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
        } else {
            // Running gives "@2004-03-05 23:59:50"; Fast gives "@2004-03-05 23:59:50 x10".
            env.insert(QStringLiteral("FAKETIME"),
                       QLatin1Char('@') + fakeTime +
                           (clock == Clock::Fast ? QStringLiteral(" x10") : QString()));
        }
        // Timers run on the real monotonic clock and only the wall clock is moved, unless
        // the whole program is to run faster.
        if (clock != Clock::Fast) {
            env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        }
        env.insert(QStringLiteral("FAKETIME_DONT_RESET"), QStringLiteral("1"));
    }
    if (!preload.isEmpty())
        env.insert(QStringLiteral("LD_PRELOAD"), preload.join(QLatin1Char(':')));
    process_->setProcessEnvironment(env);
    process_->setWorkingDirectory(dir_.path());
    // The program's stderr appears in the test's output, while its stdout stays readable through
    // the QProcess.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(programPath(), {});
    EXPECT_TRUE(process_->waitForStarted());
    return *process_;
}

// The condition is checked before the deadline, so a condition that already holds returns true at
// once, even with a zero timeout. A wait can overshoot the deadline by up to one 50 ms sleep plus
// one evaluation of the condition.
bool SimRun::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QThread::msleep(50);
    }
    return true;
}

bool SimRun::waitStarted(std::chrono::milliseconds timeout) {
    return waitFor(
        [this] {
            // settings() builds a new IniFile on every poll, so each check reads the file as it is
            // at that moment.
            return settings().readBool(QStringLiteral("arrestianomali"), QStringLiteral("anomalo"),
                                       false) &&
                   settings().valueExists(QStringLiteral("opzioni"), QStringLiteral("primoavvio"));
        },
        timeout);
}

QString SimRun::labelText(const QString& name) const {
    // The tab in the prefix stops "lbl" from matching "lbl2". A line "lblconnessione\tConnessione:
    // X" yields "Connessione: X". A missing label and an empty label both give "".
    const QString prefix = name + QLatin1Char('\t');
    for (const QString& line :
         readFile(QStringLiteral("telmora.labels")).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return {};
}

void SimRun::signal(int sig) {
    ::kill(static_cast<pid_t>(process_->processId()), sig);
}

int SimRun::waitExit(std::chrono::milliseconds timeout) {
    // -1 covers both a timeout and a crash exit, such as a kill by a signal.
    if (!process_->waitForFinished(static_cast<int>(timeout.count()))) return -1;
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

Rows SimRun::pcRows() const {
    return readRows(dbPath(),
                    QStringLiteral("SELECT PCSTART, PCSTOP, TPC FROM PCTIME ORDER BY PCSTART"));
}

Rows SimRun::callsWithTraffic() const {
    // The LEFT JOIN keeps calls that have no traffic row. A second traffic row with the same
    // TSTART would list its call twice.
    return readRows(dbPath(), QStringLiteral("SELECT e.TSTART, e.TSTOP, e.CONN_NAME, t.RXBYTES, "
                                             "t.TXBYTES FROM ETIME e LEFT JOIN ETRAFFIC t ON "
                                             "t.TSTART = e.TSTART ORDER BY e.TSTART"));
}

bool SimRun::showsConnection(const QString& name, std::chrono::milliseconds timeout) const {
    // Only an exact match of the whole label text counts.
    return waitFor([&] { return shownConnection() == QStringLiteral("Connessione: ") + name; },
                   timeout);
}

bool SimRun::showsNoConnection(std::chrono::milliseconds timeout) const {
    return waitFor([&] { return shownConnection().isEmpty(); }, timeout);
}

bool SimRun::confirmFromStatusBar(const QString& question, std::chrono::milliseconds timeout) {
    // The click lands 10 px left of the right edge of sb1 and 5 px down.
    click(QStringLiteral("sb1"), -10, 5);
    // The press is sent only after the box is visible, because the driver deletes the press file
    // even when no visible box has that button. Each of the two waits gets the full timeout, so
    // the whole call can take up to twice that.
    if (!waitFor([&] { return openBoxes().contains(question); }, timeout)) return false;
    press(QStringLiteral("&Sì"));
    return waitFor([&] { return !openBoxes().contains(question); }, timeout);
}

// Files that are missing appear as empty text.
std::string SimRun::diagnosis() const {
    return " / log: " + readFile(QStringLiteral("telmora.log")).toStdString() +
           " / labels: " + readFile(QStringLiteral("telmora.labels")).toStdString() +
           " / boxes: " + openBoxes().join(QLatin1Char('|')).toStdString();
}

void SimRun::setDailyLimit(int hours) const {
    const IniFile ini = settings();
    const QString o = QStringLiteral("opzioni");
    ini.writeBool(o, QStringLiteral("daylimit"), true);
    ini.writeInteger(o, QStringLiteral("hdaylimit"), hours);
    ini.writeBool(o, QStringLiteral("disconnectday"), true);
}

void SimRun::connectDialUp(const QString& entry) const {
    // disconnectDialUp() sets count and flags back to "0".
    const IniFile c = control();
    c.writeString(QStringLiteral("dialup"), QStringLiteral("entry"), entry);
    c.writeString(QStringLiteral("dialup"), QStringLiteral("devicetype"), QStringLiteral("modem"));
    c.writeString(QStringLiteral("dialup"), QStringLiteral("devicename"), QStringLiteral("ttyS0"));
    c.writeString(QStringLiteral("dialup"), QStringLiteral("state"), QStringLiteral("8192"));
    c.writeString(QStringLiteral("internet"), QStringLiteral("flags"), QStringLiteral("1"));
    c.writeString(QStringLiteral("dialup"), QStringLiteral("count"), QStringLiteral("1"));
}

void SimRun::disconnectDialUp() const {
    control().writeString(QStringLiteral("dialup"), QStringLiteral("count"), QStringLiteral("0"));
    control().writeString(QStringLiteral("internet"), QStringLiteral("flags"), QStringLiteral("0"));
}

Rows SimRun::netRows() const {
    return readRows(dbPath(), QStringLiteral("SELECT TSTART, TSTOP, TCONNECTION, CONN_NAME FROM "
                                             "ETIME ORDER BY TSTART"));
}

}  // namespace telmora::test
