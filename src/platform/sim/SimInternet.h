#pragma once
// The simulated Internet state: [internet] flags of telmora.sim.

#include "IInternet.h"
#include "SimControl.h"

namespace telmora {

class SimInternet final : public IInternet {
public:
    explicit SimInternet(const SimControl& control) : control_(control) {}

    bool connectedState(std::uint32_t& flags) override;

private:
    const SimControl& control_;
};

}  // namespace telmora
