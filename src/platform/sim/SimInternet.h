#pragma once
// The simulated Internet state: [internet] flags of telmora.sim.

#include <memory>

#include "IInternet.h"
#include "SimControl.h"

namespace telmora {

class SimInternet final : public IInternet {
public:
    explicit SimInternet(const SimControl& control) : control_(control) {}

    bool connectedState(std::uint32_t& flags) override;
    // Through a watch on the control file.
    bool watchChanges(std::function<void()> changed) override;

private:
    const SimControl& control_;
    std::unique_ptr<SimControlWatch> watch_;
};

}  // namespace telmora
