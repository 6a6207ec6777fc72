#pragma once
// What the limit watch needs of the running program: the settings, the two notice flags, the
// quota's notices and the open call's bytes, the start of the open connection, whether it is up
// and whether the program is ending. Every call is made on the main thread; the check itself
// never reaches it: the watch calls it once the check's result is back.

#include "uDateTime.h"
#include "uLimitSettings.h"
#include "uQuota.h"

namespace telmora {

class ILimitHost : public ILimitSettings {
public:
    virtual bool dayNoticeGiven() const = 0;
    virtual bool monthNoticeGiven() const = 0;
    virtual void setDayNoticeGiven(bool given) = 0;
    virtual void setMonthNoticeGiven(bool given) = 0;
    // Start of the open Internet session (moved to the split instant at midnight).
    virtual DateTime netStart() const = 0;
    // The connection monitor's Online.
    virtual bool online() const = 0;
    virtual bool closingAllowed() const = 0;
    // The quota's notices given, as kept across restarts; setting them keeps them at once.
    virtual QuotaState quotaState() const = 0;
    virtual void setQuotaState(const QuotaState& state) = 0;
    // The bytes of the open call so far; nothing when they cannot be read.
    virtual std::optional<CallBytes> openCallBytes() const = 0;
};

}  // namespace telmora
