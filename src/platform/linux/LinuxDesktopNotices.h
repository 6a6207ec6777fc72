#pragma once
// Balloon notices for a desktop without a notification area (stock GNOME): while the tray
// cannot be shown, each balloon goes to the desktop's notification service,
// org.freedesktop.Notifications on the session bus, with its title, text, icon and timeout; a
// new one replaces the one before, as a new balloon does. With a tray, everything goes to it.
// The animation always goes to the tray.

#include <QDBusConnection>
#include <QObject>
#include <functional>

#include "ITrayNotices.h"

namespace telmora {

class DesktopNotices final : public QObject, public ITrayNotices {
    Q_OBJECT
public:
    // trayShown tells, at each notice, whether the desktop has a notification area.
    DesktopNotices(ITrayNotices& tray, std::function<bool()> trayShown,
                   QDBusConnection bus = QDBusConnection::sessionBus());

    void showBalloon(const QString& title, const QString& text, BalloonIcon icon,
                     int seconds) override;
    void hideBalloon() override;
    void setAnimating(bool on) override { tray_.setAnimating(on); }

    // The service's number of the notice shown last, once it has answered (0: none).
    quint32 lastNoticeId() const { return lastId_; }

    // The freedesktop icon name of a balloon's icon kind (empty for none).
    static QString iconName(BalloonIcon icon);

private:
    ITrayNotices& tray_;
    std::function<bool()> trayShown_;
    QDBusConnection bus_;
    // The service's id of the notice shown last (0: none), replaced or closed by the next call.
    quint32 lastId_ = 0;
};

}  // namespace telmora
