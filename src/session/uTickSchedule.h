#pragma once
// When the session's tick comes next. While somebody looks (the clock line is on screen) or a
// call is up (its bytes are sampled, its figures move) it comes just past every whole second of
// the clock. Otherwise nothing changes from one second to the next: the tick waits for the
// first thing due, the next write of the side file of the open sessions or the midnight split,
// and the system's notices (links, routes, a clock that was set, a resume) bring it sooner.

#include <optional>

#include "uDateTime.h"

namespace telmora {

struct TickNeeds {
    // The tick is wanted each second.
    bool everySecond = true;
    // When the side file of the open sessions is next due to be written; none while none is
    // kept.
    std::optional<DateTime> fileWrite;
};

// Milliseconds from now to the next tick: never before the next whole second (a write that
// keeps failing is tried again each second, not in a loop), and a few milliseconds past the
// instant it waits for, so that the tick finds it due.
int nextTickDelayMs(DateTime now, const TickNeeds& needs);

}  // namespace telmora
