#pragma once
// The simulated link's counters: [dialup] rxbytes and txbytes of telmora.sim, for connection 0
// (handle 1) while it is enumerated. A missing or malformed value cannot be read, and neither
// can anything once the connection is gone (count 0), as on Linux.

#include "ILinkCounters.h"
#include "SimControl.h"

namespace telmora {

class SimLinkCounters final : public ILinkCounters {
public:
    explicit SimLinkCounters(const SimControl& control) : control_(control) {}

    std::optional<LinkCounters> read(std::uint32_t handle) override;

private:
    const SimControl& control_;
};

}  // namespace telmora
