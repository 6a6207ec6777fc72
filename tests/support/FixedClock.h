#pragma once
// The clock of the tests: it reads what the test set. Unset, its uptime is unknown and the wall
// clock moves alone; once set, the helpers move the clocks the way time passing, a clock being
// set and a sleep move them.

#include <optional>

#include "IClock.h"

namespace telmora::test {

class FixedClock final : public IClock {
public:
    explicit FixedClock(DateTime at = encodeDateTime(2004, 3, 5, 10, 0, 0)) : value(at) {}

    DateTime value;
    std::optional<Uptime> up;
    DateTime now() const override { return value; }
    std::optional<Uptime> uptime() const override { return up; }
    void set(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        value = encodeDateTime(y, mo, d, h, mi, s, ms);
    }
    void pass(std::int64_t ms) {
        value += static_cast<double>(ms) / kMsPerDay;
        up->awakeMs += ms;
        up->sinceBootMs += ms;
    }
    void setWall(DateTime when) { value = when; }
    void sleep(std::int64_t ms) {
        value += static_cast<double>(ms) / kMsPerDay;
        up->sinceBootMs += ms;
    }
    static constexpr double kMsPerDay = 86'400'000.0;
};

}  // namespace telmora::test
