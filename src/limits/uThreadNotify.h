#pragma once
// One limit check, as work for a thread other than the main one: it sums today's and this
// month's connection time through the query object ADOQueryNotify and returns the notices due
// with its snapshot. It reaches nothing of the watch that started it: the watch gives the
// notices and re-arms the timer on the main thread once the result is back.

#include "uLimitCheck.h"

namespace telmora {

class IClock;
class ReportError;
class TDataModule1;

class TThreadNotify {
public:
    // data, clock and report outlive the watch that runs the check.
    TThreadNotify(TDataModule1& data, const IClock& clock, ReportError& report,
                  const LimitSnapshot& snapshot);

    // The check itself (off the main thread). A failure is reported from here and ends the
    // check; the notices found before it are still returned.
    LimitCheckResult Execute();

private:
    TDataModule1& data_;
    const IClock& clock_;
    ReportError& report_;
    LimitSnapshot snapshot_;
};

}  // namespace telmora
