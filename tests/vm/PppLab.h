#pragma once
// Real PPP links inside the test machine (see run-in-machine): each link is a pppd dialled with
// pon through a pseudo-terminal to a far-end pppd living in a network namespace of its own, so
// that only the near end's interface is seen by the program.

#include <QString>
#include <QStringList>
#include <chrono>

namespace telmora::test {

// One connection: the peer file /etc/ppp/peers/<peer>, link number n (addresses 10.9.n.1 here
// and 10.9.n.2 at the far end, namespace far-n).
struct PppPeer {
    QString peer;
    int n = 1;
    QString linkName;  // the linkname option; empty: none

    QString localAddress() const { return QStringLiteral("10.9.%1.1").arg(n); }
    QString farAddress() const { return QStringLiteral("10.9.%1.2").arg(n); }
    QString farNamespace() const { return QStringLiteral("far-%1").arg(n); }
};

namespace ppp {

// True inside the test machine, where pppd may be started and the clock set.
bool insideMachine();
// Loads the PPP modules once; empty when done, else what failed.
QString prepare();
// Writes the peer file and the far end's namespace.
void addPeer(const PppPeer& peer);
// Runs a command, its output (standard output and error together) into *output when given;
// its exit status, or -1 when it did not start or end within a minute.
int run(const QString& program, const QStringList& args, QString* output = nullptr);
// pon <peer> and waits until the link carries its addresses.
bool dial(const PppPeer& peer, std::chrono::seconds timeout = std::chrono::seconds(60));
// True while this machine has the link's local address.
bool isUp(const PppPeer& peer);
bool waitDown(const PppPeer& peer, std::chrono::seconds timeout);
// The interface that carries the link (ppp0, ...); empty when it is not up.
QString interfaceOf(const PppPeer& peer);
// Sends this many bytes over TCP to the far end and waits until they are taken; false on a
// failure.
bool sendAcross(const PppPeer& peer, int bytes);
// The far end's pppd ends (the other side hangs up).
void dropFarEnd(const PppPeer& peer);
// Sets the machine's clock ("2004-03-05 23:59:45", local time).
bool setClock(const QString& time);
// Ends every pppd of the machine and waits until they are gone.
void stopAll();

}  // namespace ppp
}  // namespace telmora::test
