#pragma once
// The clock the logic reads: injected so that midnight, month ends and limits can be tested
// without waiting.

#include <cstdint>
#include <optional>

#include "uDateTime.h"

namespace telmora {

// Time since the machine started, on clocks nobody sets: awake leaves out the time the machine
// slept, sinceBoot counts it. Beside the wall clock they tell a clock that was set (the wall
// moved and sinceBoot did not) from a sleep (sinceBoot gained on awake).
struct Uptime {
    std::int64_t awakeMs = 0;
    std::int64_t sinceBootMs = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime now() const = 0;  // local time
    // Empty where these clocks are not known: then neither a jump nor a sleep is noticed.
    virtual std::optional<Uptime> uptime() const { return std::nullopt; }
};

class SystemClock final : public IClock {
public:
    DateTime now() const override;
    std::optional<Uptime> uptime() const override;  // CLOCK_MONOTONIC and CLOCK_BOOTTIME
};

}  // namespace telmora
