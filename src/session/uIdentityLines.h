#pragma once
// The three lines that tell how the PC reaches the Internet right now: the connection, its
// device and its addresses. A dial-up connection is shown when the monitor announces it, a LAN
// or proxy link when a look finds it; the lines go out through identityChanged.

#include <QObject>

#include "IAdapters.h"
#include "IInternet.h"
#include "uRasMonitor.h"

namespace telmora {

class IdentityLines : public QObject {
    Q_OBJECT
public:
    IdentityLines(IInternet& internet, IAdapters& adapters, QObject* parent = nullptr);

    // What a look at the PC's connection found.
    enum class Found {
        OtherLink,      // connected, but neither through a LAN nor a proxy: the lines stay
        NewLanOrProxy,  // a LAN or proxy link not shown before: its lines are shown now
        LanOrProxy,     // the LAN or proxy link already shown
        Nothing,        // no connection
    };
    Found refresh(TRasMonitor& ras);
    // The lines of the dial-up connection the monitor has just announced.
    void showDialUp(TRasMonitor& ras);
    void clear() { setIdentity({}, {}, {}); }
    // A LAN or proxy link is shown.
    bool lanShown() const { return lanShown_; }
    // Until the next look: a dial-up connection took the lines over.
    void forgetLan() { lanShown_ = false; }
    QString hardwareAddress();

signals:
    void identityChanged(const QString& connection, const QString& device, const QString& ip);

private:
    void setIdentity(const QString& connection, const QString& device, const QString& ip);

    IInternet& internet_;
    IAdapters& adapters_;
    bool lanShown_ = false;
};

}  // namespace telmora
