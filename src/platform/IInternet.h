#pragma once
// The system's view of the Internet connection: connected at all, and by what means.

#include <cstdint>
#include <functional>

namespace telmora {

enum ConnectedFlag : std::uint32_t {
    kConnModem = 1,
    kConnLan = 2,
    kConnProxy = 4,
    kConnModemBusy = 8,
};

class IInternet {
public:
    virtual ~IInternet() = default;
    // True when the system counts as connected by any means; flags get the kConn* bits.
    virtual bool connectedState(std::uint32_t& flags) = 0;
    // Where the system announces changes of what connectedState reads, changed is called on
    // the main thread after each (at times when nothing changed, never too seldom) and true is
    // answered; false where the state has to be asked again and again.
    virtual bool watchChanges(std::function<void()> changed) {
        (void)changed;
        return false;
    }
};

}  // namespace telmora
