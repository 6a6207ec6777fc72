// The kernel's notices of network changes, and the links and routes kept between them. A child
// process gets a network of its own (a user and a network namespace, where it may raise its
// loopback interface) so that a real notice can be caused without touching this machine.

#include "LinuxNetChanges.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstring>
#include <functional>

#include "FixtureTree.h"
#include "LinuxInternet.h"
#include "LinuxPppLinks.h"

namespace telmora::test {
namespace {

constexpr int kNoNamespace = 77;
const char* const kDefaultRouteViaWlan =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n"
    "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000";

bool raiseLoopback() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return ok;
}

// Runs in the child: 0 when every step went as expected, else the number of the step that did
// not. The routes are a fixture's, which the kernel knows nothing of; the notice is a real one.
int keptUntilTheKernelAnnouncesAChange(const ScratchTree& tree) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return kNoNamespace;
    auto changes = std::make_shared<NetChanges>();
    if (!changes->listening()) return 1;
    LinuxInternet internet(
        tree.roots(), [](const char*) { return std::optional<std::string>(); }, changes);
    std::uint32_t flags = 0;
    if (internet.connectedState(flags) || flags != 0) return 2;
    // A default route appears in the file alone: no notice came, the last reading holds.
    ScratchTree::write(tree.base() + "/proc/net/route", kDefaultRouteViaWlan);
    if (internet.connectedState(flags)) return 3;
    // A link changes: the notice makes the next question read the routes again.
    if (!raiseLoopback()) return 4;
    if (!internet.connectedState(flags) || flags != kConnLan) return 5;
    if (!internet.connectedState(flags) || flags != kConnLan) return 6;
    return 0;
}

TEST(LinuxNetChanges, RoutesAreKeptUntilTheKernelAnnouncesAChange) {
    const ScratchTree tree("no-route");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(keptUntilTheKernelAnnouncesAChange(tree));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoNamespace) {
        GTEST_SKIP() << "this machine allows no user namespaces";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that went wrong";
}

// Runs in the child: nobody asks anything, and a changed link is still told within a second,
// both to whoever follows the LAN and as a change of pppd's links.
int announcedWithoutBeingAsked(const ScratchTree& tree) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return kNoNamespace;
    auto changes = std::make_shared<NetChanges>();
    LinuxInternet internet(
        tree.roots(), [](const char*) { return std::optional<std::string>(); }, changes);
    LinuxPppLinks links(
        tree.roots(), [](const std::string&) { return std::optional<PppAddresses>(); }, changes);
    int lanNotices = 0, linkNotices = 0;
    if (!internet.watchChanges([&] { ++lanNotices; })) return 1;
    if (!links.available() || !links.announcesChanges()) return 2;
    QObject::connect(&links, &IConnectionSource::linksChanged, [&] { ++linkNotices; });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (lanNotices != 0 || linkNotices != 0) return 3;
    if (!raiseLoopback()) return 4;
    QElapsedTimer waited;
    waited.start();
    while ((lanNotices == 0 || linkNotices == 0) && waited.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return lanNotices > 0 && linkNotices > 0 ? 0 : 5;
}

int inChild(const std::function<int(const ScratchTree&)>& steps, const ScratchTree& tree) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(steps(tree));
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(LinuxNetChanges, AChangedLinkIsAnnouncedWithinASecondWithoutAQuestion) {
    const ScratchTree tree("no-route");
    const int result = inChild(announcedWithoutBeingAsked, tree);
    if (result == kNoNamespace) GTEST_SKIP() << "this machine allows no user namespaces";
    EXPECT_EQ(result, 0) << "the step that went wrong";
}

TEST(LinuxNetChanges, WithoutASourceOfNoticesEveryQuestionReads) {
    const ScratchTree tree("no-route");
    LinuxInternet internet(tree.roots(), [](const char*) { return std::optional<std::string>(); });
    std::uint32_t flags = 0;
    EXPECT_FALSE(internet.connectedState(flags));
    ScratchTree::write(tree.base() + "/proc/net/route", kDefaultRouteViaWlan);
    EXPECT_TRUE(internet.connectedState(flags));
    EXPECT_EQ(flags, kConnLan);
}

}  // namespace
}  // namespace telmora::test
