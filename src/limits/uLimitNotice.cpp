/*
 * Turns what a check found into what the user sees and what the program does, on the main thread.
 * limitNotice builds the title and text of a day or month notice from the snapshot's settings and
 * total text; giveLimitNotice shows it, hangs up when asked and marks it given, or hands the quota
 * kind to carryOutQuota, which stores the quota's state, shows its balloon and hangs up when its
 * decision says so.
 */
#include "uLimitNotice.h"

#include <QCoreApplication>

#include "ILimitHost.h"
#include "ITrayNotices.h"
#include "uConnectionCommands.h"

namespace telmora {

namespace {
constexpr int kNoticeSeconds = 10;
}

QString limitHoursText(int hours) {
    // The singular gets its own string; every other number is followed by " ore".
    if (hours == 1) return QCoreApplication::translate("uLimitNotice", "1 ora");
    return QString::number(hours) + QCoreApplication::translate("uLimitNotice", " ore");
}

LimitNotice limitNotice(LimitKind kind, const LimitSnapshot& snapshot) {
    const bool day = kind == LimitKind::Day;
    const QString limit = day ? QCoreApplication::translate(
                                    "uLimitNotice", "Il limite giornaliero di connessione internet")
                              : QCoreApplication::translate(
                                    "uLimitNotice", "Il limite mensile di connessione internet");
    const QString hours =
        limitHoursText(day ? snapshot.limits.hdaylimit : snapshot.limits.hmonthlimit);
    LimitNotice n;
    n.title =
        day ? QCoreApplication::translate("uLimitNotice", "Telmora. Avviso limite giornaliero")
            : QCoreApplication::translate("uLimitNotice", "Telmora. Avviso limite mensile");
    n.hangUp = day ? snapshot.limits.disconnectday : snapshot.limits.disconnectmonth;
    // With a hang-up the text announces the disconnection and leaves out the total; without one it
    // ends with the total text of the check's last sum.
    if (n.hangUp) {
        n.text = limit + QCoreApplication::translate("uLimitNotice", " di ") + hours +
                 QCoreApplication::translate(
                     "uLimitNotice", "\rè stato superato. Disconnessione automatica in corso...");
    } else {
        n.text = limit + QCoreApplication::translate("uLimitNotice", "\rdi ") + hours +
                 QCoreApplication::translate("uLimitNotice", " è stato superato. ") +
                 snapshot.totalText;
    }
    return n;
}

void carryOutQuota(LimitSnapshot& snapshot, ITrayNotices& tray, ConnectionCommands& commands,
                   ILimitHost& host) {
    const QuotaDecision& d = snapshot.quotaDecision;
    // Kept first: a notice may be lost to a crash, but never given twice in the month.
    if (d.state != snapshot.quotaState) {
        host.setQuotaState(d.state);
        snapshot.quotaState = d.state;
    }
    if (d.notice != QuotaLevel::None) {
        const QuotaNotice n = quotaNotice(d.notice, snapshot.quotaUse, d.hangUp);
        // Reaching the quota gets the warning icon; any earlier notice level gets the information
        // icon.
        const BalloonIcon icon =
            d.notice == QuotaLevel::Reached ? BalloonIcon::Warning : BalloonIcon::Info;
        showBalloonTip(tray, n.title, n.text, icon, kNoticeSeconds);
    }
    // The hang-up follows the balloon, so the notice is shown even when the connection drops at
    // once.
    if (d.hangUp) commands.HangUpConnection();
}

void giveLimitNotice(LimitKind kind, LimitSnapshot& snapshot, ITrayNotices& tray,
                     ConnectionCommands& commands, ILimitHost& host) {
    if (kind == LimitKind::Quota) {
        carryOutQuota(snapshot, tray, commands, host);
        return;
    }
    const LimitNotice n = limitNotice(kind, snapshot);
    showBalloonTip(tray, n.title, n.text, BalloonIcon::Info, kNoticeSeconds);
    // The flag is set in the snapshot, which rearm reads to decide whether to restart the timer,
    // and in the host, which the next snapshot reads.
    if (n.hangUp) commands.HangUpConnection();
    if (kind == LimitKind::Day) {
        snapshot.dayNoticeGiven = true;
        host.setDayNoticeGiven(true);
    } else {
        snapshot.monthNoticeGiven = true;
        host.setMonthNoticeGiven(true);
    }
}

}  // namespace telmora
