#pragma once
// The simulated browser: [browser] name and answer of telmora.sim. An empty name is no default
// browser, an empty answer a browser that does not answer. Each question put to a named browser
// is a line "browser asked NAME" of the log, so that a test sees the captures happen.

#include "IBrowser.h"
#include "SimControl.h"

namespace telmora {

class SimBrowser final : public IBrowser {
public:
    explicit SimBrowser(const SimControl& control, SimLog* log = nullptr)
        : control_(control), log_(log) {}

    QString DefaultBrowserName() override;
    QString RequestBrowserWindowInfo(const QString& service) override;

private:
    const SimControl& control_;
    SimLog* log_;
};

}  // namespace telmora
