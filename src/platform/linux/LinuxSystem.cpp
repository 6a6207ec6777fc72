#include "LinuxSystem.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "uError.h"

namespace telmora {

LinuxInstanceGuard::LinuxInstanceGuard(QString lockPath) : path_(std::move(lockPath)) {}

LinuxInstanceGuard::~LinuxInstanceGuard() {
    if (fd_ >= 0) ::close(fd_);
}

QString LinuxInstanceGuard::defaultLockPath() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QStringLiteral("/tmp");
    return dir + QStringLiteral("/Telmora");
}

bool LinuxInstanceGuard::acquire() {
    if (fd_ >= 0) return true;
    const QByteArray path = QFile::encodeName(path_);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file there is no way to tell; running is better than refusing.
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void LinuxProcessControl::setIdlePriority() {
    // Nice 19 only: the program still gets its share of a busy machine, so its tick, the
    // connection events and a logoff keep up. SCHED_IDLE would leave it waiting for whole
    // seconds behind any other work.
    ::setpriority(PRIO_PROCESS, 0, 19);
}

void LinuxProcessControl::releaseStartupMemory() {
    ::malloc_trim(0);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return;
    // "start-end perms offset dev inode path": only mappings of files (the path starts with /).
    // A kernel older than 5.4 refuses the advice, and nothing happens.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields[5].startsWith('/')) continue;
        const qsizetype dash = fields[0].indexOf('-');
        bool okStart = false, okEnd = false;
        const quintptr start = fields[0].left(dash).toULongLong(&okStart, 16);
        const quintptr end = fields[0].mid(dash + 1).toULongLong(&okEnd, 16);
        if (!okStart || !okEnd || end <= start) continue;
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_PAGEOUT);
    }
}

XdgAutostart::XdgAutostart(QString entryPath) : path_(std::move(entryPath)) {}

QString XdgAutostart::defaultEntryPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/Telmora.desktop");
}

bool XdgAutostart::exists() const {
    return QFileInfo::exists(path_);
}

namespace {

// A path with blanks or reserved characters goes quoted into Exec, as desktop entries require.
QString execField(const QString& programPath) {
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool plain = true;
    for (const QChar c : programPath) plain = plain && !kReserved.contains(c);
    if (plain) return programPath;
    QString quoted;
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // The desktop-entry string level unescapes backslashes once more.
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

void XdgAutostart::write(const QString& programPath) {
    if (exists()) return;
    const QString text = QStringLiteral(
                             "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Telmora\n"
                             "Comment=Controllo del tempo di connessione e di uso del PC\n"
                             "Exec=%1\n"
                             "Terminal=false\n"
                             "X-GNOME-Autostart-enabled=true\n")
                             .arg(execField(programPath));
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(text.toUtf8()) < 0 ||
        !f.flush()) {
        throw Error(
            QStringLiteral("TMainForm"),
            QCoreApplication::translate("LinuxSystem", "Impossibile scrivere l'avvio automatico %1")
                .arg(path_));
    }
}

void XdgAutostart::remove() {
    if (!exists() || QFile::remove(path_)) return;
    throw Error(
        QStringLiteral("TMainForm"),
        QCoreApplication::translate("LinuxSystem", "Impossibile rimuovere l'avvio automatico %1")
            .arg(path_));
}

std::string settleTimeZone(const std::string& localtime) {
    if (std::getenv("TZ") != nullptr) return {};
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(localtime, error).string();
    if (error || !std::filesystem::exists(localtime, error)) return {};
    constexpr std::string_view folder = "zoneinfo/";
    const std::size_t at = target.rfind(folder);
    if (at == std::string::npos) return {};
    const std::string zone = target.substr(at + folder.size());
    if (zone.empty()) return {};
    ::setenv("TZ", zone.c_str(), 0);
    ::tzset();
    return zone;
}

}  // namespace telmora
