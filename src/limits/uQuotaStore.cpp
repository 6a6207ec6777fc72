/*
 * Reads and writes the quota's keys through IniFile. settings() and setSettings() handle the five
 * options, while state() and setState() handle the notices given. unsaved_ holds a state the file
 * refused until a later write succeeds.
 */
#include "uQuotaStore.h"

#include <algorithm>
#include <limits>

#include "uError.h"

namespace telmora {
namespace {
const QString kOptions = QStringLiteral("opzioni");
const QString kState = QStringLiteral("avvisotraffico");
const QString kMonth = QStringLiteral("mese");
const QString kGiven = QStringLiteral("avvisi");
}  // namespace

QuotaSettings QuotaStore::settings() const {
    const QuotaSettings d;
    const auto number = [this](const char* key, int def, int lo, int hi) {
        std::int64_t v = file_.readInteger(kOptions, QString::fromLatin1(key), def);
        // Beyond an int it is unreadable, as for the other settings: the default, not the limit.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) v = def;
        // For percavviso, 120 is clamped to 99, while 10000000000 lies beyond an int and gives the
        // default 80.
        return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
    };
    QuotaSettings s;
    s.mblimit = file_.readBool(kOptions, QStringLiteral("mblimit"), d.mblimit);
    s.hmblimit =
        number("hmblimit", d.hmblimit, QuotaSettings::kMegabytesMin, QuotaSettings::kMegabytesMax);
    s.giornoinizio = number("giornoinizio", d.giornoinizio, QuotaSettings::kFirstDayMin,
                            QuotaSettings::kFirstDayMax);
    s.percavviso =
        number("percavviso", d.percavviso, QuotaSettings::kWarnMin, QuotaSettings::kWarnMax);
    s.disconnectmb = file_.readBool(kOptions, QStringLiteral("disconnectmb"), d.disconnectmb);
    return s;
}

void QuotaStore::setSettings(const QuotaSettings& settings) const {
    const QuotaSettings s = settings.clamped();
    file_.writeBool(kOptions, QStringLiteral("mblimit"), s.mblimit);
    file_.writeInteger(kOptions, QStringLiteral("hmblimit"), s.hmblimit);
    file_.writeInteger(kOptions, QStringLiteral("giornoinizio"), s.giornoinizio);
    file_.writeInteger(kOptions, QStringLiteral("percavviso"), s.percavviso);
    file_.writeBool(kOptions, QStringLiteral("disconnectmb"), s.disconnectmb);
}

QuotaState QuotaStore::state() const {
    // A state whose write failed comes before whatever the file still holds.
    if (unsaved_) return *unsaved_;
    const std::optional<DateTime> month = parseDayText(file_.readString(kState, kMonth, {}));
    if (!month) return {};
    const std::int64_t given = file_.readInteger(kState, kGiven, 0);
    // A level out of range still keeps the month, with nothing given.
    if (given < 0 || given > static_cast<int>(QuotaLevel::Reached)) return {*month};
    return {*month, static_cast<QuotaLevel>(given)};
}

void QuotaStore::setState(const QuotaState& state) {
    try {
        file_.writeString(kState, kMonth, dayText(state.monthFirst));
        file_.writeInteger(kState, kGiven, static_cast<int>(state.given));
    } catch (const Error&) {
        // The month may have been written while the level was not. unsaved_ covers a half-written
        // state as well as an unwritten one, and the Error still reaches the caller.
        unsaved_ = state;
        throw;
    }
    // Only a complete write lets the file be read again.
    unsaved_.reset();
}

}  // namespace telmora
