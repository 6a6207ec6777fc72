#pragma once
// The counters of a pppd link: statistics/rx_bytes and tx_bytes of its interface in
// <sys>/class/net. The handle is the interface index, as the dial-up service gives it. The
// interface and its counters vanish the moment the link goes down.

#include "ILinkCounters.h"
#include "LinuxNetRoots.h"

namespace telmora {

class LinuxLinkCounters final : public ILinkCounters {
public:
    explicit LinuxLinkCounters(NetRoots roots = {}) : roots_(std::move(roots)) {}

    std::optional<LinkCounters> read(std::uint32_t handle) override;

private:
    // The interface of the PPP link with that index, if there is one now.
    std::optional<std::string> interfaceOf(std::uint32_t handle);

    NetRoots roots_;
    // The interface found last: checked first, so that a poll reads a few files, not the class.
    std::uint32_t lastHandle_ = 0;
    std::string lastName_;
};

}  // namespace telmora
