#pragma once
// The links of pppd as a connection source, read from sysfs: a link's key and counter handle
// are its interface index, its name pppd's link name (/run/ppp-<link>.pid), else the peer pppd was
// called with, else the interface name. Addresses come from getifaddrs, byte counters from the
// interface's statistics. Dialing runs pon; hanging up sends SIGTERM to the pppd that runs that
// very link (the pid it wrote) and waits for the link to go. Both run on a thread of their own.

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "IConnectionSource.h"
#include "LinuxNetChanges.h"
#include "LinuxNetRoots.h"

namespace telmora {

// The commands that dial and hang up, and how long a hang-up may take.
struct PppCommands {
    std::vector<std::string> dial{"pon"};
    // Sends a signal to a process: 0 or -1 with errno, as kill(2).
    std::function<int(pid_t, int)> signal = [](pid_t pid, int sig) { return ::kill(pid, sig); };
    std::chrono::milliseconds hangUpWait{10000};
    std::chrono::milliseconds linkCheck{250};
};

struct PppAddresses {
    std::string local;
    std::string peer;
};

class LinuxPppLinks final : public IConnectionSource {
    Q_OBJECT
public:
    // The local and the peer IPv4 address of an interface; nothing when it has none.
    using AddressSource = std::function<std::optional<PppAddresses>(const std::string& ifname)>;

    // The state of a link that pppd has created but not yet raised: the device answered and
    // the protocol is being negotiated.
    static constexpr std::uint32_t kNegotiating = 3;

    // changes: the kernel's notices, so that the links are listed again only when they changed;
    // none lists them at every snapshot.
    explicit LinuxPppLinks(NetRoots roots = {}, AddressSource addresses = interfaceAddresses,
                           std::shared_ptr<NetChanges> changes = nullptr,
                           PppCommands commands = {});
    // Stops a dial or hang-up still running and waits for its thread.
    ~LinuxPppLinks() override;

    // True when the network interfaces can be listed at all. From here on the kernel's notices
    // (where there are any) say linksChanged.
    bool available() override;
    // With the kernel's notices: links come and go, rise and get their addresses by them.
    bool announcesChanges() override { return changes_ && changes_->listening(); }
    ConnectionSnapshot snapshot() override;
    std::optional<LinkCounters> readCounters(std::uint32_t ifindex) override;
    bool canDial() override { return true; }
    void dial() override;
    void hangUp(const ConnectionLink& link) override;

    // Links whose interface another source runs (NetworkManager's ppp0) are its calls, not
    // pppd's: they are left out of the snapshot.
    void setManagedElsewhere(std::function<bool(const std::string& ifname)> managed) {
        managedElsewhere_ = std::move(managed);
    }

    // The live system's addresses, through getifaddrs.
    static std::optional<PppAddresses> interfaceAddresses(const std::string& ifname);

private:
    ConnectionSnapshot readSnapshot();
    // The interface the link with that index had when its counters were last read, if known:
    // looked at first, so that a poll reads a few files, not the whole class.
    std::string nameOf(std::uint32_t ifindex);
    // Runs job on a thread of its own; the thread ends early when the source goes.
    void runJob(std::function<void(std::stop_token)> job);

    NetRoots roots_;
    AddressSource addresses_;
    PppCommands commands_;
    std::shared_ptr<NetChanges> changes_;
    bool watching_ = false;
    ReadWhileChanged<ConnectionSnapshot> links_;
    std::uint32_t lastIndex_ = 0;
    std::string lastName_;
    std::function<bool(const std::string&)> managedElsewhere_;
    std::map<std::string, std::string> interfaceOf_;  // by link key, as last listed
    // Dials and hang-ups under way, with whether each has finished. Last member: it is stopped
    // and joined before anything the jobs use goes.
    struct Job {
        std::shared_ptr<std::atomic<bool>> done;
        std::jthread thread;
    };
    std::list<Job> jobs_;
};

}  // namespace telmora
