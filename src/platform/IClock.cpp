#include "IClock.h"

#include <QDateTime>
#include <ctime>

namespace telmora {

DateTime SystemClock::now() const {
    return fromQDateTime(QDateTime::currentDateTime());
}

namespace {

std::int64_t millis(clockid_t clock) {
    timespec ts{};
    ::clock_gettime(clock, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

}  // namespace

std::optional<Uptime> SystemClock::uptime() const {
    return Uptime{millis(CLOCK_MONOTONIC), millis(CLOCK_BOOTTIME)};
}

}  // namespace telmora
