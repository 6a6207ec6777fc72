// The side file of the open sessions: kept while the program runs, read back at the next start
// when a run died with sessions open.

#include "uSessionRecovery.h"

namespace telmora {
namespace {

constexpr DateTime kOneMinute = 1.0 / (24 * 60);

bool sameSessions(const OpenSessions& a, const OpenSessions& b) {
    return a.pcStart == b.pcStart && a.callStart == b.callStart && a.callName == b.callName;
}

}  // namespace

SessionRecovery::SessionRecovery(const QString& path, TDataModule1& data, SessionRecorder& recorder,
                                 ReportError& reportError, IClock& clock)
    : openFile_(path), data_(data), recorder_(recorder), reportError_(reportError), clock_(clock) {}

void SessionRecovery::recover() {
    if (openFile_.path().isEmpty() || !openFile_.exists()) return;
    OpenSessions left;
    try {
        left = openFile_.read(clock_.now());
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
    try {
        writeRecoveredRows(left);
    } catch (...) {
        pendingRecovery_ = left;
        throw;
    }
    try {
        openFile_.remove();
    } catch (const Error& e) {
        // Harmless: the rows are stored, and a later start skips rows already there.
        reportError_.log(e);
    }
}

void SessionRecovery::writeRecoveredRows(const OpenSessions& sessions) {
    for (const RecoveredRow& row : rowsToRecover(sessions)) {
        if (rowStored(row)) continue;
        if (row.kind == RecoveredRow::Kind::Pc) {
            recorder_.insertPcSession(row.start, row.stop);
        } else {
            recorder_.insertCall(row.start, row.stop, row.name, std::nullopt);
        }
    }
}

// A row of the same kind starting at the very same instant: the dead run wrote it itself.
bool SessionRecovery::rowStored(const RecoveredRow& row) {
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

bool SessionRecovery::retryRecovery() {
    if (!pendingRecovery_) return true;
    try {
        writeRecoveredRows(*pendingRecovery_);
    } catch (const Error&) {
        return false;  // reported at start; the file waits for the next try
    }
    pendingRecovery_.reset();
    return true;
}

void SessionRecovery::logOpenSessionsFailure(const Error& error) {
    if (error.message() != lastOpenFileFailure_) reportError_.log(error);
    lastOpenFileFailure_ = error.message();
}

void SessionRecovery::keep(const OpenSessions& current, bool force) {
    if (openFile_.path().isEmpty()) return;
    // The last run's file is not replaced before its rows are stored.
    if (!retryRecovery()) return;
    OpenSessions sessions = current;
    const DateTime t = clock_.now();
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

std::optional<DateTime> SessionRecovery::nextWriteDue() const {
    if (openFile_.path().isEmpty()) return std::nullopt;
    const DateTime t = clock_.now();
    if (pendingRecovery_ || !openFileState_) return t + kOneMinute;
    // A clock set back before the last write makes the file due at once.
    if (t < openFileState_->written) return t;
    return openFileState_->written + kOneMinute;
}

void SessionRecovery::drop() {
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
