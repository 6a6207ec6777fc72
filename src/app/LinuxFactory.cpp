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
#include "NmConnections.h"
#include "Platform.h"
#include "uDataFolder.h"

namespace telmora {

std::unique_ptr<Platform> createPlatform(const QString& programDir) {
    // The time zone is read once, not at every reading of the clock.
    settleTimeZone();
    auto p = std::make_unique<Platform>();
    p->clock = std::make_unique<SystemClock>();
    p->instanceGuard = std::make_unique<LinuxInstanceGuard>();
    p->process = std::make_unique<LinuxProcessControl>();
    p->autostart = std::make_unique<XdgAutostart>();
    // Links and routes are read again only after the kernel announced a change.
    auto changes = std::make_shared<NetChanges>();
    // NetworkManager's profiles dial first; the user's choices of which count live in telmora.ini.
    auto nm = std::make_unique<NmConnections>(
        [] { return QDBusConnection::systemBus(); },
        CountedChoices(locateDataFolder(programDir).path + QStringLiteral("/telmora.ini")));
    auto ppp =
        std::make_unique<LinuxPppLinks>(NetRoots{}, LinuxPppLinks::interfaceAddresses, changes);
    // A ppp0 that NetworkManager runs is its call, not a second one of pppd.
    ppp->setManagedElsewhere(
        [source = nm.get()](const std::string& ifname) { return source->manages(ifname); });
    auto internet =
        std::make_unique<LinuxInternet>(NetRoots{}, LinuxInternet::processEnvironment, changes);
    // A counted connection's own default route is its call, not a LAN beside it.
    internet->setCallInterface(
        [source = nm.get()](const std::string& ifname) { return source->carriesCall(ifname); });
    p->internet = std::move(internet);
    // Its profiles are the ones the user picks among in "Connessioni conteggiate".
    p->connectionProfiles = nm.get();
    p->connectionSources.push_back(std::move(nm));
    p->connectionSources.push_back(std::move(ppp));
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
