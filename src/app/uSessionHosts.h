#pragma once
// The session as the two workers' controllers see it: the few fields of the session each of
// them reads and sets, on the main thread.

#include "ICaptureHost.h"
#include "ILimitHost.h"
#include "uMainSession.h"
#include "uQuotaStore.h"
#include "uReportError.h"

namespace telmora {

class SessionCaptureHost final : public ICaptureHost {
public:
    SessionCaptureHost(MainSession& session, const SessionOptions& options)
        : s_(session), options_(options) {}
    bool trackingOn() const override { return options_.options().tracciaweb; }
    bool online() const override { return s_.online() || s_.lanShown(); }
    bool closingAllowed() const override { return s_.closingAllowed(); }
    QString lastUrl() const override { return s_.lastUrl(); }
    void setLastUrl(const QString& url) override { s_.setLastUrl(url); }

private:
    MainSession& s_;
    const SessionOptions& options_;
};

// The quota's settings and notices are read from the settings file when asked for and written
// to it at once; a failed write is reported and the program goes on.
class SessionLimitHost final : public ILimitHost {
public:
    SessionLimitHost(MainSession& session, SessionOptions& options, ReportError& reportError)
        : s_(session),
          options_(options),
          quota_(options.settings().file().path()),
          reportError_(reportError) {}
    LimitSettings limitSettings() const override {
        const Options& o = options_.options();
        return {o.daylimit,  o.monthlimit,  o.disconnectday,  o.disconnectmonth,
                o.hdaylimit, o.hmonthlimit, quota_.settings()};
    }
    void setLimitSettings(const LimitSettings& l) override {
        if (l.quota != quota_.settings()) kept([&] { quota_.setSettings(l.quota); });
        Options o = options_.options();
        o.daylimit = l.daylimit;
        o.monthlimit = l.monthlimit;
        o.disconnectday = l.disconnectday;
        o.disconnectmonth = l.disconnectmonth;
        o.hdaylimit = l.hdaylimit;
        o.hmonthlimit = l.hmonthlimit;
        options_.setOptions(o);
    }
    bool dayNoticeGiven() const override { return s_.dayNoticeGiven(); }
    bool monthNoticeGiven() const override { return s_.monthNoticeGiven(); }
    void setDayNoticeGiven(bool given) override { s_.setDayNoticeGiven(given); }
    void setMonthNoticeGiven(bool given) override { s_.setMonthNoticeGiven(given); }
    DateTime netStart() const override { return s_.netStart(); }
    bool online() const override { return s_.online(); }
    bool closingAllowed() const override { return s_.closingAllowed(); }
    QuotaState quotaState() const override { return quota_.state(); }
    void setQuotaState(const QuotaState& state) override {
        kept([&] { quota_.setState(state); });
    }
    std::optional<CallBytes> openCallBytes() const override { return s_.openCallBytes(); }

private:
    template <typename Write>
    void kept(Write write) {
        try {
            write();
        } catch (const Error& e) {
            reportError_(e);
        }
    }

    MainSession& s_;
    SessionOptions& options_;
    QuotaStore quota_;
    ReportError& reportError_;
};

}  // namespace telmora
