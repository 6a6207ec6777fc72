#include "LinuxNetChanges.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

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
    if (fd_ >= 0) ::close(fd_);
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
    if (changed) ++generation_;
    return generation_;
}

}  // namespace telmora
