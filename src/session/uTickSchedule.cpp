#include "uTickSchedule.h"

#include <algorithm>
#include <cmath>

namespace telmora {
namespace {

// Past the instant aimed at: a timer is never early, but the clock read when it fires may be
// rounded below it.
constexpr std::int64_t kPastMs = 5;

std::int64_t msOfDay(DateTime t) {
    const TimeOfDay time = decodeTime(t);
    return ((time.hour * 60LL + time.minute) * 60 + time.second) * 1000 + time.msec;
}

}  // namespace

int nextTickDelayMs(DateTime now, const TickNeeds& needs) {
    const std::int64_t dayMs = msOfDay(now);
    const std::int64_t toNextSecond = 1000 - dayMs % 1000 + kPastMs;
    if (needs.everySecond) return static_cast<int>(toNextSecond);
    // A day of the clock is kMsPerDay long here; a day that daylight saving makes shorter or
    // longer changes its hour at night, never in the last minute before midnight, and the side
    // file's write comes at least once a minute.
    std::int64_t wait = kMsPerDay - dayMs + kPastMs;
    if (needs.fileWrite) {
        const double toWrite = std::ceil((*needs.fileWrite - now) * static_cast<double>(kMsPerDay));
        wait = std::min(wait, static_cast<std::int64_t>(std::max(toWrite, 0.0)) + kPastMs);
    }
    return static_cast<int>(std::max(wait, toNextSecond));
}

}  // namespace telmora
