#pragma once
// A D-Bus bus of a test's own (a dbus-daemon started for it) and python-dbusmock services on it,
// with a wait that keeps the test's event loop turning.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <functional>

namespace telmora::test {

// Starts the daemon: the bus's address, empty when it did not start (package dbus-daemon).
inline QString startPrivateBus(QProcess& daemon) {
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000)) return {};
    return QString::fromUtf8(daemon.readLine()).trimmed();
}

// Starts python-dbusmock with those arguments, told of the bus through addressVariable
// (DBUS_SESSION_BUS_ADDRESS, or DBUS_SYSTEM_BUS_ADDRESS for a service of the system bus).
inline bool startDbusMock(QProcess& mock, const QString& address, const QString& addressVariable,
                          const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(addressVariable, address);
    mock.setProcessEnvironment(env);
    mock.start(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments);
    return mock.waitForStarted(5000);
}

inline bool waitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace telmora::test
