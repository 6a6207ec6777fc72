#pragma once
// Process-level facilities on Linux: a lock file as single-instance guard, nice level and
// SCHED_IDLE as idle priority, the XDG autostart entry.

#include <QString>
#include <string>

#include "ISystem.h"

namespace telmora {

// flock on a lock file named Telmora in $XDG_RUNTIME_DIR (or /tmp). The descriptor is opened
// close-on-exec, so no child started by the program keeps the lock after it dies.
class LinuxInstanceGuard final : public IInstanceGuard {
public:
    explicit LinuxInstanceGuard(QString lockPath = defaultLockPath());
    ~LinuxInstanceGuard() override;
    bool acquire() override;
    static QString defaultLockPath();

private:
    QString path_;
    int fd_ = -1;
};

class LinuxProcessControl final : public IProcessControl {
public:
    void setIdlePriority() override;
    // The pages of the program and its libraries read from files, where no other process
    // shares them, are paged out (madvise MADV_PAGEOUT; they come back from the disk cache when
    // touched), and the heap's free memory is returned (malloc_trim).
    void releaseStartupMemory() override;
};

// ~/.config/autostart/Telmora.desktop (XDG_CONFIG_HOME respected). An existing entry is never
// overwritten, whatever its contents.
class XdgAutostart final : public IAutostart {
public:
    explicit XdgAutostart(QString entryPath = defaultEntryPath());
    bool exists() const override;
    void write(const QString& programPath) override;
    void remove() override;
    const QString& entryPath() const { return path_; }
    static QString defaultEntryPath();

private:
    QString path_;
};

// Sets TZ, where it is unset, to the zone that localtime links to (".../zoneinfo/Europe/Rome"
// gives "Europe/Rome"), so that the C library reads the zone once instead of looking at
// /etc/localtime at every conversion of a time. A zone the machine changes to while the program
// runs is then taken at its next start. Answers the zone set; empty when nothing was set (TZ
// given, or localtime no link into a zone folder).
std::string settleTimeZone(const std::string& localtime = "/etc/localtime");

}  // namespace telmora
