#pragma once
// The byte counters of a dial-up link: what it has received and sent since it came up, as the
// system counts them.

#include <cstdint>
#include <optional>

namespace telmora {

struct LinkCounters {
    std::uint64_t received = 0;
    std::uint64_t sent = 0;
    bool operator==(const LinkCounters&) const = default;
};

class ILinkCounters {
public:
    virtual ~ILinkCounters() = default;
    // The counters of the link behind a connection handle of the dial-up service; nothing when
    // they cannot be read (the link is gone, or the system keeps no counters for it).
    virtual std::optional<LinkCounters> read(std::uint32_t handle) = 0;
};

}  // namespace telmora
