#pragma once
// The live figures the tray icon's tooltip and the status bar's hint tell: while a call is up,
// its time and bytes so far; offline, today's Internet time; always, the billing month's
// traffic (against the quota when it is on). What the stored rows give is read again at most
// once a minute, or at once after a call was written; the open call is added each time.
// No widgets.

#include <QString>
#include <optional>

#include "uLimitCheck.h"
#include "uQuota.h"

namespace telmora {

class Query;

struct LiveState {
    DateTime now = 0;
    bool online = false;  // a dial-up call is up
    // The open call's part since it came up or since the last midnight split (its earlier parts
    // are stored already, and counted in the month from there).
    std::optional<CallBytes> openCall;
    // The whole call, as its own line tells it.
    DateTime callBegan = 0;
    std::optional<CallBytes> wholeCall;
};

class LiveFigures {
public:
    static constexpr double kRereadDays = 60.0 / 86400;

    // Reads today's stored Internet time and the billing month's stored bytes when they are
    // older than a minute, belong to another day or billing month, or were dropped. A failing
    // statement raises Error and keeps the figures read before.
    void refresh(Query& query, DateTime now, const QuotaSettings& quota);
    // A call was written: the next refresh reads again.
    void drop() { readAt_.reset(); }

    // "In linea da 0.12.34, 1,5 MB" or "Oggi su Internet: 1.23.45".
    QString connectionLine(const LiveState& state) const;
    // "Usati 8,5 MB di 10 MB (85 %) dal 15/03/2004", or without the quota
    // "Traffico dal 15/03/2004: 8,5 MB".
    QString monthLine(const LiveState& state, const QuotaSettings& quota) const;
    // "Telmora" and the two lines, cut at 127 characters.
    QString tooltip(const LiveState& state, const QuotaSettings& quota) const;

private:
    std::optional<DateTime> readAt_;
    DateTime day_ = 0;
    BillingMonth month_;
    HourTally today_;
    std::int64_t monthBytes_ = 0;
};

}  // namespace telmora
