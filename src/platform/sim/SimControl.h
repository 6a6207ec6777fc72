#pragma once
// The simulated platform's control file telmora.sim (settings-file format, read again whenever
// it changed) and its log telmora.simlog, where everything it does outward is written, one line
// each.

#include <sys/stat.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

#include "uIniFile.h"

class QFileSystemWatcher;

namespace telmora {

class SimControl {
public:
    explicit SimControl(const QString& programDir);

    const IniFile& file() const { return file_; }
    // Each read answers what the file holds at that moment, as IniFile would; the file is parsed
    // again only when its identity, size or times changed since the last read.
    bool exists(const QString& section, const QString& key) const;
    std::int64_t integer(const QString& section, const QString& key, std::int64_t def) const;
    QString text(const QString& section, const QString& key, const QString& def = {}) const;
    // Writes back into the control file (dialing and hanging up change the simulated state).
    void set(const QString& section, const QString& key, const QString& value) const;

private:
    std::optional<QString> value(const QString& section, const QString& key) const;

    IniFile file_;
    // What the file held when it last changed; the workers read it too.
    mutable std::mutex mutex_;
    mutable std::optional<struct stat> stamp_;
    mutable bool read_ = false;
    mutable QStringList lines_;
};

// Says changed when telmora.sim changed: written beside and renamed over (seen through its
// folder) or written in place (seen on the file). Other files of the folder changing say
// nothing. Made once the application runs.
class SimControlWatch final : public QObject {
    Q_OBJECT
public:
    explicit SimControlWatch(const SimControl& control, QObject* parent = nullptr);

signals:
    void changed();

private:
    void look();

    QString path_;
    QFileSystemWatcher* watcher_;
    std::optional<struct stat> stamp_;
};

class SimLog {
public:
    explicit SimLog(const QString& programDir);
    // Appends one line; carriage returns and line feeds inside it are written as \r and \n.
    void write(const QString& line);
    static QString escape(QString text);

private:
    QString path_;
    std::mutex mutex_;
};

}  // namespace telmora
