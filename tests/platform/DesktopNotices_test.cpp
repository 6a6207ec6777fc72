// Balloons without a notification area: python-dbusmock's notification daemon on a private
// session bus stands for the desktop's service and logs every call it gets.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "Fakes.h"
#include "LinuxDesktopNotices.h"
#include "PrivateBus.h"

namespace telmora::test {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

class DesktopNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString address = startPrivateBus(daemon_);
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon (package dbus-daemon) is needed";
        ASSERT_TRUE(
            startDbusMock(mock_, address, QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                          {QStringLiteral("--template"), QStringLiteral("notification_daemon"),
                           QStringLiteral("-l"), logPath()}));
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("telmora-test-notices")));
        ASSERT_TRUE(bus_->isConnected());
        ASSERT_TRUE(waitUntil([&] {
            return bus_->interface()->isServiceRegistered(kService).value();
        })) << "python3-dbusmock is needed: "
            << mock_.readAllStandardError().toStdString();
        // The template takes the id of CloseNotification signed; the desktops' notification
        // services take it unsigned (type "u"), as the program sends it.
        QDBusMessage fix = QDBusMessage::createMethodCall(
            kService, QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"));
        fix << kService << QStringLiteral("CloseNotification") << QStringLiteral("u") << QString()
            << QString();
        const QDBusMessage answer = bus_->call(fix);
        ASSERT_NE(answer.type(), QDBusMessage::ErrorMessage) << answer.errorMessage().toStdString();
    }
    void TearDown() override {
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("telmora-test-notices"));
        mock_.kill();
        mock_.waitForFinished(5000);
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }

    QString logPath() const { return dir_.filePath(QStringLiteral("notify.log")); }
    // The calls the service got, each without the time stamp that begins it (a text with a line
    // feed goes on over the next line of the log).
    QStringList calls() const {
        QFile f(logPath());
        QStringList out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        static const QRegularExpression stamp(QStringLiteral("(?:^|\n)[0-9.]+ "));
        for (const QString& call : QString::fromUtf8(f.readAll()).split(stamp)) {
            if (!call.isEmpty()) out << call.chopped(call.endsWith(u'\n') ? 1 : 0);
        }
        return out;
    }
    QTemporaryDir dir_;
    QProcess daemon_, mock_;
    std::unique_ptr<QDBusConnection> bus_;
    FakeTray tray_;
};

TEST_F(DesktopNoticesTest, WithoutATrayBalloonsGoToTheServiceEachReplacingTheLast) {
    bool trayShown = false;
    DesktopNotices notices(
        tray_, [&] { return trayShown; }, *bus_);

    notices.showBalloon(QStringLiteral("Telmora. Avviso traffico"),
                        QStringLiteral("Il limite è stato raggiunto.\rUsati 11,0 MB"),
                        BalloonIcon::Warning, 10);
    ASSERT_TRUE(waitUntil([&] { return calls().size() == 1; }))
        << calls().join(u'\n').toStdString();
    EXPECT_EQ(calls()[0],
              QStringLiteral("Notify \"Telmora\" 0 \"dialog-warning\" \"Telmora. Avviso traffico\" "
                             "\"Il limite è stato raggiunto.\nUsati 11,0 MB\" [] {} 10000"));

    // The next notice takes the place of the first (the service numbered it 1).
    ASSERT_TRUE(waitUntil([&] { return notices.lastNoticeId() == 1; }));
    notices.showBalloon(QStringLiteral("Telmora"), QStringLiteral("Cambio data"), BalloonIcon::Info,
                        5);
    ASSERT_TRUE(waitUntil([&] { return calls().size() == 2; }));
    EXPECT_TRUE(
        calls()[1].startsWith(QStringLiteral("Notify \"Telmora\" 1 \"dialog-information\"")))
        << calls()[1].toStdString();
    EXPECT_TRUE(calls()[1].endsWith(QStringLiteral(" 5000"))) << calls()[1].toStdString();

    ASSERT_TRUE(waitUntil([&] { return notices.lastNoticeId() == 1; }));
    notices.hideBalloon();
    ASSERT_TRUE(waitUntil([&] { return calls().size() == 3; }));
    EXPECT_EQ(calls()[2], QStringLiteral("CloseNotification 1"));
    EXPECT_EQ(tray_.log, QStringList{QStringLiteral("hide")});

    // With a notification area the tray shows them, and the service hears nothing more.
    trayShown = true;
    notices.showBalloon(QStringLiteral("Telmora"), QStringLiteral("x"), BalloonIcon::None, 10);
    notices.setAnimating(true);
    EXPECT_EQ(tray_.log,
              (QStringList{QStringLiteral("hide"), QStringLiteral("balloon Telmora|x|0|10"),
                           QStringLiteral("animate on")}));
    // A notice without the tray again marks the end: calls on one connection arrive in order, so
    // had the tray's notices reached the service too, they would stand before it in the log.
    trayShown = false;
    notices.showBalloon(QStringLiteral("Telmora"), QStringLiteral("ultimo"), BalloonIcon::None, 10);
    ASSERT_TRUE(waitUntil([&] { return calls().size() >= 4; }));
    EXPECT_EQ(calls().size(), 4) << calls().join(u'\n').toStdString();
    EXPECT_TRUE(calls()[3].contains(QStringLiteral("\"ultimo\""))) << calls()[3].toStdString();
}

TEST(DesktopNoticesIcons, NameTheFreedesktopIcons) {
    EXPECT_EQ(DesktopNotices::iconName(BalloonIcon::None), QString());
    EXPECT_EQ(DesktopNotices::iconName(BalloonIcon::Info), QStringLiteral("dialog-information"));
    EXPECT_EQ(DesktopNotices::iconName(BalloonIcon::Warning), QStringLiteral("dialog-warning"));
    EXPECT_EQ(DesktopNotices::iconName(BalloonIcon::Error), QStringLiteral("dialog-error"));
}

}  // namespace
}  // namespace telmora::test
