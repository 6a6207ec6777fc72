/*
 * Runs dials and hang-ups without waiting. DialConnection sets the dialing state, starts the
 * deadline and asks the list. The source's answer then either ends the dial or starts looking for
 * a connected link every 250 ms and at every list change. endDial is the single exit for success,
 * refusal and timeout. A hang-up only picks a handle and sends it; a failure is reported when the
 * source answers.
 */
#include "uConnectionCommands.h"

#include <QCoreApplication>

namespace telmora {

namespace {
const char* const kDialFailed =
    QT_TRANSLATE_NOOP("uConnectionCommands", "Impossibile stabilire una connessione");
const char* const kHangUpFailed =
    QT_TRANSLATE_NOOP("uConnectionCommands", "Impossibile chiudere la connessione");
}  // namespace

ConnectionCommands::ConnectionCommands(ConnectionList& connections, IInternet& internet,
                                       IMessages& messages, QObject* parent)
    : QObject(parent), connections_(connections), internet_(internet), messages_(messages) {
    dialDeadline_.setSingleShot(true);
    // The wait is shown in whole seconds, truncated: 60000 ms reads 60, 1500 ms reads 1.
    connect(&dialDeadline_, &QTimer::timeout, this, [this] {
        endDial(false,
                QCoreApplication::translate("uConnectionCommands",
                                            "nessun collegamento entro %1 secondi")
                    .arg(std::chrono::duration_cast<std::chrono::seconds>(dialWait_).count()));
    });
    dialCheck_.setInterval(kDialCheck);
    connect(&dialCheck_, &QTimer::timeout, this, &ConnectionCommands::checkDial);
    // A list change before the source accepted the dial does nothing, because checkDial also
    // requires dialStarted_.
    connect(&connections_, &ConnectionList::changed, this, &ConnectionCommands::checkDial);
    connect(&connections_, &ConnectionList::dialAnswered, this, &ConnectionCommands::dialAnswered);
    connect(&connections_, &ConnectionList::hangUpAnswered, this,
            &ConnectionCommands::hangUpAnswered);
}

bool ConnectionCommands::connected() {
    std::uint32_t flags = 0;
    // Only the yes/no result is used; the flags are discarded.
    return internet_.connectedState(flags);
}

bool ConnectionCommands::linkUp() {
    const ConnectionListing listing = connections_.snapshot();
    for (const ListedConnection& c : listing.connections) {
        if (c.link.state == kLinkConnected) return true;
    }
    return false;
}

void ConnectionCommands::DialConnection() {
    if (dialing_ || connected()) return;
    dialing_ = true;
    dialStarted_ = false;
    emit dialingChanged(true);
    // One deadline covers both the wait for the source's answer and the wait for the link.
    dialDeadline_.start(dialWait_);
    // With no source able to dial, dialingChanged(true) is followed at once by
    // dialingChanged(false) and the error box.
    if (!connections_.dial())
        endDial(false, QCoreApplication::translate("uConnectionCommands",
                                                   "nessuna connessione da attivare"));
}

void ConnectionCommands::dialAnswered(bool started, const QString& reason) {
    // Answers that arrive with no dial under way, or after one was already accepted, are ignored.
    if (!dialing_ || dialStarted_) return;
    if (!started) {
        endDial(false, reason);
        return;
    }
    dialStarted_ = true;
    dialCheck_.start();
    // Checked at once, in case the link is already listed.
    checkDial();
}

void ConnectionCommands::checkDial() {
    if (dialing_ && dialStarted_ && linkUp()) endDial(true, QString());
}

void ConnectionCommands::endDial(bool ok, const QString& reason) {
    // Makes a late timeout or answer harmless after the dial has already ended.
    if (!dialing_) return;
    dialing_ = false;
    dialDeadline_.stop();
    dialCheck_.stop();
    emit dialingChanged(false);
    if (ok) return;
    const QString failed = QCoreApplication::translate("uConnectionCommands", kDialFailed);
    // The log gets the source's reason; the box shows only the general text.
    if (logFailure) logFailure(failed + QStringLiteral(": ") + reason);
    messages_.error(failed);
}

// The connection the program shows is hung up whether or not it carries the default route: a
// link brought up without one (pppd's nodefaultroute, a second link) is still the user's call.
void ConnectionCommands::HangUpConnection() {
    const ConnectionListing listing = connections_.snapshot();
    if (listing.connections.empty()) return;
    // Defaults to the first listed link. A shown handle replaces it only when that handle is in
    // this snapshot.
    std::uint32_t handle = listing.connections.front().handle;
    if (const std::optional<std::uint32_t> shown =
            shownConnection ? shownConnection() : std::nullopt) {
        for (const ListedConnection& c : listing.connections) {
            if (c.handle == *shown) handle = c.handle;
        }
    }
    // The handle comes from a fresh snapshot, so it is listed; the outcome arrives through
    // hangUpAnswered.
    connections_.hangUp(handle);
}

void ConnectionCommands::hangUpAnswered(bool ended, const QString& reason) {
    // A successful hang-up is not reported here.
    if (ended) return;
    const QString failed = QCoreApplication::translate("uConnectionCommands", kHangUpFailed);
    if (logFailure) logFailure(failed + QStringLiteral(": ") + reason);
    messages_.error(failed);
}

}  // namespace telmora
