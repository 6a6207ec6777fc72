#pragma once
// The bytes of the open call, from its link's counters. The call starts at the first sample,
// taken when the monitor sees the connection, so a link kept up between calls never lends one
// call the bytes of another. Each later sample adds what the counters grew since the one before
// (counters that went back, a reset link, count from zero), so the last sample holds even when
// the link is gone by the time its call is written. The bytes of a part of the call run from the
// sample that began it (the call's first, or the midnight split's) to the sample that ends it.

#include <optional>

#include "ILinkCounters.h"
#include "uTrafficStore.h"

namespace telmora {

class CallTraffic {
public:
    // counters may be null: a platform without counters gives calls without traffic.
    explicit CallTraffic(ILinkCounters* counters) : counters_(counters) {}

    // A call came up on the link behind handle: its first sample.
    void start(std::uint32_t handle);
    // A sample while the call is up.
    void sample();
    // The call is over: no more samples until the next start.
    void stop() { active_ = false; }
    // The bytes of the part so far, after a fresh sample (the last one when the link is gone);
    // nothing when no sample of this part could be read.
    std::optional<CallBytes> part();
    // The part was written: the next one begins at the sample part() took.
    void nextPart();
    // The bytes of the whole call, every part together, as of the last sample (part() takes a
    // fresh one: ask it first, so that one read serves both); nothing when no sample of the call
    // could be read.
    std::optional<CallBytes> whole() const;

private:
    ILinkCounters* counters_;
    std::uint32_t handle_ = 0;
    bool active_ = false;
    std::optional<LinkCounters> last_;  // the last sample read
    bool partCounted_ = false;          // the part has a sample to count from
    CallBytes bytes_;
    CallBytes earlier_;            // the parts before this one
    bool earlierCounted_ = false;  // one of them had a sample to count from
};

}  // namespace telmora
