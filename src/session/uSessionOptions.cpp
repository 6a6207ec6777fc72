/*
 * Holds the options in memory, announces each change, and loads and stores them through Settings.
 */
#include "uSessionOptions.h"

namespace telmora {

void SessionOptions::setOptions(const Options& options) {
    options_ = options;
    emit optionsChanged(options_);
}

void SessionOptions::setTracciaweb(bool on) {
    // An unchanged value returns early, so optionsChanged is not sent for it.
    if (options_.tracciaweb == on) return;
    Options o = options_;
    o.tracciaweb = on;
    setOptions(o);
}

void SessionOptions::setRg(int index) {
    if (options_.rg == index) return;
    Options o = options_;
    o.rg = index;
    setOptions(o);
}

void SessionOptions::reload() {
    setOptions(settings_.loadOptions());
    abnormalStops_ = settings_.abnormalStops();
}

void SessionOptions::saveAtExit() const {
    settings_.saveOptions(options_);
    // Called after the options are written, so a failed save throws before the exit is marked
    // orderly.
    settings_.markOrderlyExit();
}

}  // namespace telmora
