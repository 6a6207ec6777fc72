#pragma once
// The side file of the open sessions, kept while the program runs, and the recovery of what a
// run that died left in it: its rows are written at the next start, before anything reads the
// database. A file that could not be recovered yet stays, and is tried again before it is
// replaced.

#include <optional>

#include "IClock.h"
#include "uOpenSessions.h"
#include "uReportError.h"
#include "uSessionRecorder.h"

namespace telmora {

class SessionRecovery {
public:
    // An empty path keeps no side file.
    SessionRecovery(const QString& path, TDataModule1& data, SessionRecorder& recorder,
                    ReportError& reportError, IClock& clock);

    // The sessions a dead run left open are written up to its last write, split at midnight,
    // and the file is removed. A damaged file is logged once and set aside. Throws when the
    // rows cannot be written: they are kept and tried again before the file is next written.
    void recover();
    // The file is rewritten when the sessions changed or a minute has passed since the last
    // write, or at once with force. Failures are logged, each distinct one once.
    void keep(const OpenSessions& sessions, bool force);
    // When keep() next writes the file though the sessions stay as they are: a minute after
    // the last write, or a minute from now while the last run's rows wait to be stored; none
    // while no file is kept.
    std::optional<DateTime> nextWriteDue() const;
    // The sessions are closed for good: the file goes, unless what the last run left is still
    // to be stored.
    void drop();

private:
    // Writes the rows of the sessions a dead run left open, skipping those already stored (the
    // run died after writing them, before its side file said so). Throws on a failed statement.
    void writeRecoveredRows(const OpenSessions& sessions);
    bool rowStored(const RecoveredRow& row);
    // Tries again to write what the last run left, quietly; true once nothing is left.
    bool retryRecovery();
    void logOpenSessionsFailure(const Error& error);

    OpenSessionsFile openFile_;
    TDataModule1& data_;
    SessionRecorder& recorder_;
    ReportError& reportError_;
    IClock& clock_;
    // What the side file holds now, when this run has written it.
    std::optional<OpenSessions> openFileState_;
    // The last run's file could not be recovered yet: it stays, and is not overwritten.
    std::optional<OpenSessions> pendingRecovery_;
    QString lastOpenFileFailure_;
};

}  // namespace telmora
