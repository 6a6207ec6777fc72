/*
 * Keeps each call's bytes as running sums of counter growth between samples. last_ holds the last
 * raw counters, bytes_ the current part and earlier_ the parts already written, while the two
 * flags tell whether any sample backs them. start clears everything and takes the base sample, and
 * nextPart folds the part into earlier_.
 */
#include "uCallTraffic.h"

#include <limits>

namespace telmora {
namespace {

// The growth of a counter since the sample before; a counter that went back began again at zero.
std::int64_t growth(std::uint64_t before, std::uint64_t now) {
    // For example, before 500 and now 120 counts as 120 bytes of growth, not a negative value.
    const std::uint64_t grown = now >= before ? now - before : now;
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(grown < kMost ? grown : kMost);
}

// The sum stops at the largest int64 instead of wrapping; b is never negative here.
std::int64_t sum(std::int64_t a, std::int64_t b) {
    return a > std::numeric_limits<std::int64_t>::max() - b
               ? std::numeric_limits<std::int64_t>::max()
               : a + b;
}

}  // namespace

void CallTraffic::start(std::uint32_t handle) {
    handle_ = handle;
    active_ = true;
    last_.reset();
    partCounted_ = false;
    bytes_ = {};
    earlier_ = {};
    earlierCounted_ = false;
    sample();
}

void CallTraffic::sample() {
    if (!active_ || counters_ == nullptr) return;
    const std::optional<LinkCounters> now = counters_->read(handle_);
    if (!now) return;
    // The first sample after start only sets the base and adds no bytes.
    if (last_) {
        bytes_.received = sum(bytes_.received, growth(last_->received, now->received));
        bytes_.sent = sum(bytes_.sent, growth(last_->sent, now->sent));
    }
    last_ = now;
    partCounted_ = true;
}

std::optional<CallBytes> CallTraffic::part() {
    sample();
    if (!partCounted_) return std::nullopt;
    return bytes_;
}

void CallTraffic::nextPart() {
    if (partCounted_) {
        earlier_.received = sum(earlier_.received, bytes_.received);
        earlier_.sent = sum(earlier_.sent, bytes_.sent);
        earlierCounted_ = true;
    }
    bytes_ = {};
    // A new part counts from the last sample if there is one, so a part with no growth still
    // reports zero bytes.
    partCounted_ = last_.has_value();
}

std::optional<CallBytes> CallTraffic::whole() const {
    if (!partCounted_ && !earlierCounted_) return std::nullopt;
    const CallBytes p = partCounted_ ? bytes_ : CallBytes{};
    return CallBytes{sum(earlier_.received, p.received), sum(earlier_.sent, p.sent)};
}

}  // namespace telmora
