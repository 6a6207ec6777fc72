#include "LinuxNetChanges.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace telmora {

NetChanges::NetChanges() {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0) return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV4_IFADDR;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

NetChanges::~NetChanges() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

void NetChanges::subscribe(std::function<void()> changed) {
    if (fd_ < 0) return;
    std::lock_guard lock(mutex_);
    subscribers_.push_back(std::move(changed));
    if (notifier_) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    // Reading the generation takes the notices off the socket and posts the subscribers' call.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { generation(); });
}

void NetChanges::postNotice() {
    if (!notifier_ || noticePosted_) return;
    noticePosted_ = true;
    // Queued: a reader may hold its own lock while it asks, and may be on another thread.
    QMetaObject::invokeMethod(
        notifier_.get(), [this] { notifySubscribers(); }, Qt::QueuedConnection);
}

void NetChanges::notifySubscribers() {
    std::vector<std::function<void()>> subscribers;
    {
        std::lock_guard lock(mutex_);
        noticePosted_ = false;
        subscribers = subscribers_;
    }
    for (const auto& changed : subscribers) changed();
}

std::uint64_t NetChanges::generation() {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return ++generation_;
    // The notices themselves are not looked into: any of them means "read again".
    bool changed = false;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            changed = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // ENOBUFS: notices were dropped; any other failure leaves nothing to trust either.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) changed = true;
        break;
    }
    if (changed) {
        ++generation_;
        postNotice();
    }
    return generation_;
}

}  // namespace telmora
