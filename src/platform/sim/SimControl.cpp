/*
 * Reads the simulated platform's control file through a cache of parsed lines keyed on stat
 * results, watches that file for edits or replacement, and appends to a log. SimControl::value is
 * the one read path: under the mutex it stats the file, parses it again only when the stamp
 * differs, then looks up the key. exists, integer and text are built on value. SimControlWatch
 * keeps a stamp of its own and emits changed only when the stat result differs, and SimLog appends
 * one escaped line per write under a mutex.
 */
#include "SimControl.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace telmora {

// The control file always sits directly in programDir.
SimControl::SimControl(const QString& programDir)
    : file_(programDir + QStringLiteral("/telmora.sim")) {}

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    // Device, inode, size, and modification and status-change times to the nanosecond must all
    // match; a file renamed over the old one has a different inode.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::optional<struct stat> stampOf(const QString& path) {
    struct stat now {};
    if (::stat(QFile::encodeName(path).constData(), &now) != 0) return std::nullopt;
    return now;
}

bool sameStamp(const std::optional<struct stat>& a, const std::optional<struct stat>& b) {
    // Both absent counts as the same; one absent and one present differs. Example: deleting the
    // file is one change.
    return a.has_value() == b.has_value() && (!a || sameFile(*a, *b));
}

}  // namespace

std::optional<QString> SimControl::value(const QString& section, const QString& key) const {
    // The lock covers stat, parse and lookup together, so concurrent readers never see lines_ and
    // stamp_ from different reads.
    std::lock_guard lock(mutex_);
    struct stat now {};
    std::optional<struct stat> stamp;
    if (::stat(QFile::encodeName(file_.path()).constData(), &now) == 0) stamp = now;
    // The first call always parses, because read_ starts false; after that, a file missing both
    // times counts as unchanged.
    const bool unchanged =
        read_ && stamp.has_value() == stamp_.has_value() && (!stamp || sameFile(*stamp, *stamp_));
    if (!unchanged) {
        // A file that cannot be read reads as empty, as it does for IniFile.
        lines_ = readProfileLines(file_.path()).value_or(QStringList());
        stamp_ = stamp;
        read_ = true;
    }
    // The lookup gives nothing when the section or key is absent, which exists and the defaults
    // rely on.
    return profileValue(lines_, section, key);
}

bool SimControl::exists(const QString& section, const QString& key) const {
    return value(section, key).has_value();
}

std::int64_t SimControl::integer(const QString& section, const QString& key,
                                 std::int64_t def) const {
    const std::optional<QString> raw = value(section, key);
    if (!raw) return def;
    // A value that is present but does not parse also gives def.
    return parseProfileInteger(*raw).value_or(def);
}

QString SimControl::text(const QString& section, const QString& key, const QString& def) const {
    return value(section, key).value_or(def);
}

void SimControl::set(const QString& section, const QString& key, const QString& value) const {
    // Written through IniFile; reads pick the change up only through the stamp check in value.
    file_.writeString(section, key, value);
}

SimControlWatch::SimControlWatch(const SimControl& control, QObject* parent)
    : QObject(parent), path_(control.file().path()), watcher_(new QFileSystemWatcher(this)) {
    stamp_ = stampOf(path_);
    // The folder is always watched, but the file only when it exists at construction.
    watcher_->addPath(QFileInfo(path_).absolutePath());
    if (stamp_) watcher_->addPath(path_);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &SimControlWatch::look);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &SimControlWatch::look);
}

void SimControlWatch::look() {
    // A file renamed over the old one is another file: it is watched afresh.
    if (!watcher_->files().contains(path_) && QFileInfo::exists(path_)) watcher_->addPath(path_);
    const std::optional<struct stat> stamp = stampOf(path_);
    // Folder events about other files end here, because this file's stamp is unchanged.
    if (sameStamp(stamp, stamp_)) return;
    stamp_ = stamp;
    emit changed();
}

SimLog::SimLog(const QString& programDir) : path_(programDir + QStringLiteral("/telmora.simlog")) {}

QString SimLog::escape(QString text) {
    // Escaping keeps every write to a single log line.
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

void SimLog::write(const QString& line) {
    std::lock_guard lock(mutex_);
    QFile f(path_);
    // When the log cannot be opened, the line is dropped without an error.
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write((escape(line) + QLatin1Char('\n')).toUtf8());
    }
}

}  // namespace telmora
