#pragma once
// A real NetworkManager for the tests, inside the namespace run-in-namespace makes: its own
// private bus that stands for the system bus, its own configuration and profile folder, and
// the veth link v0 as the only device it manages.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>

namespace telmora::test {

class NmLab {
public:
    NmLab();
    ~NmLab();

    // True inside run-in-namespace's namespace, where the daemon may run.
    static bool insideNamespace();

    // Starts the bus (once) and the daemon and waits until it manages v0; empty when done, else
    // why not (the daemon's log with it).
    QString start();
    // Ends the daemon as a service stop does (SIGTERM) and waits until it is gone.
    void stop();
    // Stops the daemon and takes down what it left on v0.
    void clear();
    // The address of the bus, for DBUS_SYSTEM_BUS_ADDRESS.
    QString busAddress() const { return busAddress_; }

    // nmcli with those arguments on the lab's bus; its exit status, its output into *output.
    int nmcli(const QStringList& args, QString* output = nullptr) const;
    // A profile for v0 with a fixed address, metered or not (or for an interface that does not
    // exist, which NetworkManager cannot activate); its UUID, empty on a failure.
    QString addProfile(const QString& name, bool metered,
                       const QString& interface = QStringLiteral("v0")) const;
    bool isActive(const QString& name) const;
    bool waitActive(const QString& name, bool active,
                    std::chrono::seconds timeout = std::chrono::seconds(30)) const;
    // Sends that many bytes of UDP to the far end, through v0; false on a failure.
    static bool sendAcross(int bytes);

    QString log() const;

private:
    QTemporaryDir dir_;
    QProcess bus_, daemon_;
    QString busAddress_;
};

}  // namespace telmora::test
