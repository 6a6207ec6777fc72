#pragma once
// Network adapters from sysfs: first the interface that carries the default route (the one whose
// address the LAN line shows), then the other non-loopback interfaces that are up, in index
// order; their hardware address from the address file. Interfaces that are down are no adapter.

#include <QString>

#include "IAdapters.h"
#include "LinuxNetRoots.h"

namespace telmora {

class LinuxAdapters final : public IAdapters {
public:
    explicit LinuxAdapters(NetRoots roots = {});
    int count() override;
    std::optional<std::array<std::uint8_t, 6>> hardwareAddress(int index) override;

private:
    QStringList interfaces() const;

    NetRoots roots_;
};

}  // namespace telmora
