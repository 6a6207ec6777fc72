/*
 * Sends each balloon to the tray while trayShown_ reports it shown, and otherwise as an
 * asynchronous Notify call to the notification service. The id the service answers is kept in
 * lastId_ and passed back as the replaces id of the next Notify, so each notice takes the place of
 * the one before. hideBalloon closes that id and resets it to 0.
 */
#include "LinuxDesktopNotices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace telmora {
namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

DesktopNotices::DesktopNotices(ITrayNotices& tray, std::function<bool()> trayShown,
                               QDBusConnection bus)
    : tray_(tray), trayShown_(std::move(trayShown)), bus_(std::move(bus)) {}

QString DesktopNotices::iconName(BalloonIcon icon) {
    switch (icon) {
        case BalloonIcon::Info:
            return QStringLiteral("dialog-information");
        case BalloonIcon::Warning:
            return QStringLiteral("dialog-warning");
        case BalloonIcon::Error:
            return QStringLiteral("dialog-error");
        case BalloonIcon::None:
            break;
    }
    return {};
}

void DesktopNotices::showBalloon(const QString& title, const QString& text, BalloonIcon icon,
                                 int seconds) {
    // Asked at every call, so a tray that appears or goes away changes the route of the very next
    // balloon.
    if (trayShown_()) {
        tray_.showBalloon(title, text, icon, seconds);
        return;
    }
    // The balloons break their lines with a carriage return; the service takes line feeds.
    QString body = text;
    // Pairs are replaced first, so "a\r\nb" becomes "a\nb", not "a\n\nb"; a lone "\r" then becomes
    // "\n".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Notify's argument order: application name, replaces id (0 makes a new notice), icon,
    // summary, body, no actions, no hints, timeout in milliseconds (5 seconds is sent as 5000).
    call << QStringLiteral("Telmora") << lastId_ << iconName(icon) << title << body << QStringList()
         << QVariantMap() << static_cast<qint32>(seconds * 1000);
    // Asked without waiting: the answer only tells which notice the next one replaces. Without
    // a service the notice is lost, as a balloon is without a tray.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<quint32> reply = *w;
        // An error reply leaves lastId_ as it was; the watcher frees itself either way.
        if (reply.isValid()) lastId_ = reply.value();
        w->deleteLater();
    });
}

void DesktopNotices::hideBalloon() {
    tray_.hideBalloon();
    // With no id known, nothing is closed on the service; the tray balloon is hidden regardless.
    if (lastId_ == 0) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << lastId_;
    bus_.asyncCall(call);
    lastId_ = 0;
}

}  // namespace telmora
