#pragma once
// Dialing and hanging up, as requests to the list of connections that are answered later: the
// caller never waits. A dial counts as done once a connected link is listed; one that brings no
// link within the dial wait, or that the source refuses, shows the dial's error box. A hang-up
// ends the connection the monitor shows and only that one; a link still up
// afterwards is a failure with a box of its own. The monitor notices either change at its next
// poll; these commands raise none of its events.

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "IInternet.h"
#include "IMessages.h"
#include "uConnectionList.h"

namespace telmora {

class ConnectionCommands : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDialWait{60000};
    // How often a dial under way looks for its link, besides each change a source announces.
    static constexpr std::chrono::milliseconds kDialCheck{250};

    ConnectionCommands(ConnectionList& connections, IInternet& internet, IMessages& messages,
                       QObject* parent = nullptr);

    // Dials unless the system is already connected by any means or a dial is under way.
    void DialConnection();
    // Hangs up the connection the monitor shows (the one it went online with, else the first
    // listed); nothing when none is listed.
    void HangUpConnection();

    bool dialing() const { return dialing_; }
    void setDialWait(std::chrono::milliseconds wait) { dialWait_ = wait; }
    // Where the reason of a failed dial or hang-up is written (the program's log).
    std::function<void(const QString& reason)> logFailure;
    // The handle of the call the monitor is following, if any: a link listed ahead of it (another
    // source's, one that came later) is not the one the user sees and asks to end.
    std::function<std::optional<std::uint32_t>()> shownConnection;

signals:
    void dialingChanged(bool dialing);

private:
    bool connected();
    bool linkUp();
    void dialAnswered(bool started, const QString& reason);
    void checkDial();
    void endDial(bool ok, const QString& reason);
    void hangUpAnswered(bool ended, const QString& reason);

    ConnectionList& connections_;
    IInternet& internet_;
    IMessages& messages_;
    std::chrono::milliseconds dialWait_ = kDialWait;
    bool dialing_ = false;
    bool dialStarted_ = false;  // the source accepted the dial: now the link is awaited
    QTimer dialDeadline_;
    QTimer dialCheck_;
};

}  // namespace telmora
