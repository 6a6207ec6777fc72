#pragma once
// The five settings of the data quota, set in the limits window and kept in telmora.ini.

#include <cstdint>

namespace telmora {

struct QuotaSettings {
    static constexpr int kMegabytesMin = 1, kMegabytesMax = 1'000'000;
    static constexpr int kFirstDayMin = 1, kFirstDayMax = 31;
    static constexpr int kWarnMin = 50, kWarnMax = 99;

    bool mblimit = false;       // the quota is on
    int hmblimit = 1;           // megabytes of the billing month (1 MB = 1024 x 1024 bytes)
    int giornoinizio = 1;       // the day the billing month starts
    int percavviso = 80;        // the early warning, in percent of the quota
    bool disconnectmb = false;  // hang up when the quota is reached

    std::int64_t limitBytes() const { return std::int64_t{hmblimit} * 1024 * 1024; }
    // The same settings with each number taken into its range.
    QuotaSettings clamped() const;
    bool operator==(const QuotaSettings&) const = default;
};

}  // namespace telmora
