// The Linux program: every facility from the system itself.

#include <QSystemTrayIcon>

#include "LinuxAdapters.h"
#include "LinuxBrowser.h"
#include "LinuxDesktopNotices.h"
#include "LinuxHostInfo.h"
#include "LinuxInternet.h"
#include "LinuxMailer.h"
#include "LinuxPppLinks.h"
#include "LinuxShellOpen.h"
#include "LinuxSystem.h"
#include "LinuxSystemEvents.h"
#include "Platform.h"

namespace telmora {

std::unique_ptr<Platform> createPlatform(const QString&) {
    auto p = std::make_unique<Platform>();
    p->clock = std::make_unique<SystemClock>();
    p->instanceGuard = std::make_unique<LinuxInstanceGuard>();
    p->process = std::make_unique<LinuxProcessControl>();
    p->autostart = std::make_unique<XdgAutostart>();
    // Links and routes are read again only after the kernel announced a change.
    auto changes = std::make_shared<NetChanges>();
    p->connectionSources.push_back(
        std::make_unique<LinuxPppLinks>(NetRoots{}, LinuxPppLinks::interfaceAddresses, changes));
    p->internet =
        std::make_unique<LinuxInternet>(NetRoots{}, LinuxInternet::processEnvironment, changes);
    p->host = std::make_unique<LinuxHostInfo>();
    p->adapters = std::make_unique<LinuxAdapters>();
    p->shellOpen = std::make_unique<LinuxShellOpen>();
    p->mailer = std::make_unique<LinuxMailer>();
    p->browser = std::make_unique<LinuxBrowser>();
    p->createEvents = [] { return std::make_unique<LinuxSystemEvents>(); };
    // A desktop without a notification area gets the balloons from its notification service.
    p->wrapTray = [](ITrayNotices& tray) -> std::unique_ptr<ITrayNotices> {
        return std::make_unique<DesktopNotices>(
            tray, [] { return QSystemTrayIcon::isSystemTrayAvailable(); });
    };
    return p;
}

}  // namespace telmora
