/*
 * Reports the simulated Internet state from [internet] flags of telmora.sim and passes changes of
 * that file on to callers through one watch shared by all of them.
 */
#include "SimInternet.h"

namespace telmora {

namespace {
const QString kInternet = QStringLiteral("internet");
const QString kFlags = QStringLiteral("flags");
}  // namespace

bool SimInternet::connectedState(std::uint32_t& flags) {
    // Missing or unparsable flags read as 0, which means not connected.
    flags = static_cast<std::uint32_t>(control_.integer(kInternet, kFlags, 0));
    return flags != 0;
}

bool SimInternet::watchChanges(std::function<void()> changed) {
    // The watch is made on the first call. Each call adds one more connection with the watch as
    // context, and every one of them runs on each change.
    if (!watch_) watch_ = std::make_unique<SimControlWatch>(control_);
    QObject::connect(watch_.get(), &SimControlWatch::changed, watch_.get(), std::move(changed));
    return true;
}

}  // namespace telmora
