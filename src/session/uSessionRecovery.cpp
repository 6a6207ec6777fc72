// The side file of the open sessions: kept while the program runs, read back at the next start
// when a run died with sessions open.

#include "uMainSession.h"

namespace telmora {
namespace {

constexpr DateTime kOneMinute = 1.0 / (24 * 60);

bool sameSessions(const OpenSessions& a, const OpenSessions& b) {
    return a.pcStart == b.pcStart && a.callStart == b.callStart && a.callName == b.callName;
}

}  // namespace

void MainSession::recoverOpenSessions() {
    if (openFile_.path().isEmpty() || !openFile_.exists()) return;
    OpenSessions left;
    try {
        left = openFile_.read(now());
    } catch (const Error& e) {
        // Nothing in it can be trusted: one line in the log, no box, and the file is kept
        // aside where it is read no more.
        reportError_.log(e);
        try {
            openFile_.setAside();
        } catch (const Error& removal) {
            reportError_.log(removal);
        }
        return;
    }
    if (!tryStep([&] { writeRecoveredRows(left); })) {
        pendingRecovery_ = left;
        return;
    }
    try {
        openFile_.remove();
    } catch (const Error& e) {
        // Harmless: the rows are stored, and a later start skips rows already there.
        reportError_.log(e);
    }
}

void MainSession::writeRecoveredRows(const OpenSessions& sessions) {
    for (const RecoveredRow& row : rowsToRecover(sessions)) {
        if (rowStored(row)) continue;
        if (row.kind == RecoveredRow::Kind::Pc) {
            insertPcSession(row.start, row.stop);
        } else {
            insertCall(row.start, row.stop, durationText(row.start, row.stop), row.name,
                       std::nullopt);
        }
    }
}

// A row of the same kind starting at the very same instant: the dead run wrote it itself.
bool MainSession::rowStored(const RecoveredRow& row) {
    const bool pc = row.kind == RecoveredRow::Kind::Pc;
    Query& q = data_.adoqueryconnessione;
    q.setStatement(pc ? Stmt::S6 : Stmt::S3);
    q.setText(QStringLiteral("data"), dayText(row.start));
    q.open();
    const QString column = pc ? QStringLiteral("PCSTART") : QStringLiteral("TSTART");
    bool stored = false;
    for (const Row& r : q.rows()) stored = stored || r.dateTime(column) == row.start;
    q.close();
    return stored;
}

bool MainSession::retryRecovery() {
    if (!pendingRecovery_) return true;
    try {
        writeRecoveredRows(*pendingRecovery_);
    } catch (const Error&) {
        return false;  // reported at start; the file waits for the next try
    }
    pendingRecovery_.reset();
    return true;
}

void MainSession::logOpenSessionsFailure(const Error& error) {
    if (error.message() != lastOpenFileFailure_) reportError_.log(error);
    lastOpenFileFailure_ = error.message();
}

void MainSession::keepOpenSessionsFile(bool force) {
    if (openFile_.path().isEmpty() || finished_ || dateChangeExit_) return;
    // The last run's file is not replaced before its rows are stored.
    if (!retryRecovery()) return;
    OpenSessions sessions;
    sessions.pcStart = pcStart_;
    if (ras_.Online()) {
        sessions.callStart = netStart_;
        sessions.callName = connName_;
    }
    const DateTime t = now();
    const bool due = force || !openFileState_ || !sameSessions(sessions, *openFileState_) ||
                     t < openFileState_->written || t - openFileState_->written >= kOneMinute;
    if (!due) return;
    sessions.written = t;
    try {
        openFile_.write(sessions);
        openFileState_ = sessions;
        lastOpenFileFailure_.clear();
    } catch (const Error& e) {
        logOpenSessionsFailure(e);
    }
}

void MainSession::dropOpenSessionsFile() {
    if (openFile_.path().isEmpty()) return;
    // What the last run left and could not be stored yet stays for the next start.
    if (!retryRecovery()) return;
    try {
        openFile_.remove();
        openFileState_.reset();
    } catch (const Error& e) {
        logOpenSessionsFailure(e);
    }
}

}  // namespace telmora
