/*
 * Reads the simulated link's byte counters from [dialup] under the same rules as
 * SimConnections::readCounters: only handle 1, only while fail is unset and count is at least 1.
 */
#include "SimLinkCounters.h"

namespace telmora {
namespace {

const QString kSection = QStringLiteral("dialup");

std::optional<std::uint64_t> counter(const SimControl& control, const QString& key) {
    bool ok = false;
    // The trimmed text must parse as an unsigned decimal; a negative, empty or non-numeric value
    // gives nothing.
    const std::uint64_t value = control.text(kSection, key).trimmed().toULongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

std::optional<LinkCounters> SimLinkCounters::read(std::uint32_t handle) {
    if (handle != 1 || control_.integer(kSection, QStringLiteral("fail"), 0) != 0 ||
        control_.integer(kSection, QStringLiteral("count"), 0) < 1) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> received = counter(control_, QStringLiteral("rxbytes"));
    const std::optional<std::uint64_t> sent = counter(control_, QStringLiteral("txbytes"));
    // If either counter is missing, the call gives no counters at all.
    if (!received || !sent) return std::nullopt;
    return LinkCounters{*received, *sent};
}

}  // namespace telmora
