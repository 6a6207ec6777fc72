#pragma once
// The side file of the sessions still open (telmora.open beside the database). Rows are written
// only when a session ends, so the running program keeps here the start of its PC session and of
// the open call with the call's name, rewritten whole once a minute and at each change, and
// removed by an orderly exit. Left behind by a run that died, it lets the next start write those
// sessions up to the file's last write: at most a minute of them is lost.
//
// The file is in the settings-file form, section [aperte]: scritto (when it was written),
// pcstart, and while online tstart and connessione (the name, percent-encoded UTF-8). Times
// are day counts as stored in the database, written with every digit so that they read back
// exactly.

#include <QString>
#include <optional>
#include <vector>

#include "uDateTime.h"

namespace telmora {

struct OpenSessions {
    DateTime written = 0;
    DateTime pcStart = 0;
    std::optional<DateTime> callStart;  // while a dial-up connection is up
    QString callName;
};

// A row the next start writes for a session left open.
struct RecoveredRow {
    enum class Kind { Pc, Call } kind = Kind::Pc;
    DateTime start = 0, stop = 0;
    QString name;  // of a call
};

class OpenSessionsFile {
public:
    explicit OpenSessionsFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }
    bool exists() const;
    // Replaces the file in one step; throws Error naming the file and the reason.
    void write(const OpenSessions& sessions) const;
    // What the file holds, believed only when it is plausible at now: every value readable,
    // finite and after 1990, the last write not later than now (a minute's tolerance), and each
    // start at most two days before the last write (the file is rewritten every minute and at
    // every midnight split). Throws Error describing the damage otherwise. A call's name is cut
    // to what the database keeps.
    OpenSessions read(DateTime now) const;
    // Removes the file; throws Error when it is still there afterwards.
    void remove() const;
    // Keeps a damaged file aside as path + ".bad", replacing an older one, so that it is not
    // read again; throws Error when it cannot be moved.
    void setAside() const;

private:
    QString path_;
};

// The rows that record the sessions up to the last write, each split at every midnight on the
// way as the recorder splits them: the PC rows, then the call's.
std::vector<RecoveredRow> rowsToRecover(const OpenSessions& sessions);

}  // namespace telmora
