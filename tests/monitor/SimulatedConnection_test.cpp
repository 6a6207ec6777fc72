// The monitor and the commands together on the simulated connections: dialing, the connection
// seen by the next poll, hanging up; the answers come on the event loop.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "QStringPrint.h"
#include "ScriptedMessages.h"
#include "SimConnections.h"
#include "SimControl.h"
#include "SimHostInfo.h"
#include "SimInternet.h"
#include "uConnectionCommands.h"
#include "uRasMonitor.h"

namespace telmora::test {
namespace {

TEST(SimulatedConnection, DialPollHangUp) {
    QTemporaryDir dir;
    {
        QFile file(dir.path() + QStringLiteral("/telmora.sim"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file describes one dial-up entry and the local host. The monitor reads its name and
        // IP from the host section.
        file.write(
            "[dialup]\nentry=Provider\ndevicename=COM1\nclientip=10.0.0.2\n"
            "serverip=10.0.0.1\n[host]\nname=postazione\nip=192.168.0.3\n");
    }
    // All the simulated pieces work on the same directory, which holds the sim file and the log
    // the commands write to.
    SimControl control(dir.path());
    SimLog log(dir.path());
    SimConnections source(control, log);
    SimInternet internet(control);
    SimHostInfo host(control);
    ScriptedMessages messages;
    ConnectionList list({&source});
    ConnectionCommands commands(list, internet, messages);
    TRasMonitor monitor(list, host);
    EXPECT_EQ(monitor.LocalHost(), QStringLiteral("postazione"));
    EXPECT_EQ(monitor.LocalIP(), QStringLiteral("192.168.0.3"));

    QStringList events;
    QObject::connect(&monitor, &TRasMonitor::OnRasConnected, [&](TRasConnectionDetails d) {
        events << QStringLiteral("connected %1 %2 %3 %4")
                      .arg(d.entryName(), d.deviceType(), d.deviceName(), d.ipAddress());
    });
    QObject::connect(&monitor, &TRasMonitor::OnRasDisconnected,
                     [&](TRasConnectionDetails) { events << QStringLiteral("disconnected"); });

    // Dial and hang-up results arrive on the event loop, so dialing() stays true until the events
    // are processed.
    const auto answered = [] { QCoreApplication::processEvents(); };
    // This first poll sees no connection, so it fires no event.
    monitor.PollConnections();
    commands.DialConnection();
    EXPECT_TRUE(commands.dialing());
    answered();
    EXPECT_FALSE(commands.dialing());
    // The poll after a successful dial fires the single connected event, with the entry, the
    // device type, the device and the client IP.
    monitor.PollConnections();
    commands.DialConnection();  // already connected: nothing
    commands.HangUpConnection();
    answered();
    // The poll after the hang-up fires the disconnected event.
    monitor.PollConnections();
    // A result of 0 makes the next dial fail. That gives the one error message and the "dial fail"
    // entry, and the final poll fires nothing.
    control.set(QStringLiteral("autodial"), QStringLiteral("result"), QStringLiteral("0"));
    commands.DialConnection();
    answered();
    monitor.PollConnections();

    EXPECT_EQ(events, QStringList({QStringLiteral("connected Provider modem COM1 10.0.0.2"),
                                   QStringLiteral("disconnected")}));
    EXPECT_FALSE(monitor.Online());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Impossibile stabilire una connessione"));
    QFile simlog(dir.path() + QStringLiteral("/telmora.simlog"));
    ASSERT_TRUE(simlog.open(QIODevice::ReadOnly));
    // The log holds one line per command, in order. The dial made while already connected leaves
    // no line.
    EXPECT_EQ(simlog.readAll(), "dial ok\nhangup\ndial fail\n");
}

}  // namespace
}  // namespace telmora::test
