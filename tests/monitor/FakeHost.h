/*
 * Stands in for IHostInfo with answers a test assigns: hostName returns name, and firstAddress
 * returns address and records in askedFor the name it was asked to resolve. Setting either
 * optional to nullopt makes that lookup return no value.
 */
#pragma once
// A host whose answers a test sets.

#include <optional>
#include <vector>

#include "IHostInfo.h"
#include "QStringPrint.h"

namespace telmora::test {

class FakeHost final : public IHostInfo {
public:
    std::optional<std::string> name = "pc-ufficio";
    std::optional<std::array<std::uint8_t, 4>> address =
        std::array<std::uint8_t, 4>{192, 168, 1, 5};
    std::string askedFor;

    std::optional<std::string> hostName() override { return name; }
    std::optional<std::array<std::uint8_t, 4>> firstAddress(const std::string& n) override {
        askedFor = n;
        return address;
    }
};

}  // namespace telmora::test
