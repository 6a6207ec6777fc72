#pragma once
// The simulated connections: section [dialup] of telmora.sim, read afresh at every snapshot and
// announced as changed whenever the file changed.
// Connection i has key and counter handle i + 1; connection 0 carries the entry, device,
// addresses and byte counters of the file, every one its state. Dialing follows [autodial]
// result and, like hanging up, writes the new state back into the file and a line into
// telmora.simlog; both answer at once (on the next turn of the event loop).

#include "IConnectionSource.h"
#include "SimControl.h"

namespace telmora {

class SimConnections final : public IConnectionSource {
    Q_OBJECT
public:
    SimConnections(const SimControl& control, SimLog& log) : control_(control), log_(log) {}

    // From here on a change of the control file says linksChanged.
    bool available() override;
    bool announcesChanges() override { return watch_ != nullptr; }
    ConnectionSnapshot snapshot() override;
    std::optional<LinkCounters> readCounters(std::uint32_t counters) override;
    bool canDial() override { return true; }
    void dial() override;
    void hangUp(const ConnectionLink& link) override;

private:
    const SimControl& control_;
    SimLog& log_;
    SimControlWatch* watch_ = nullptr;
};

}  // namespace telmora
