/*
 * Reads and writes the settings file through IniFile, under an options section and an
 * abnormal-stop section. Integers pass through readInt, so a value beyond an int falls back to its
 * default. The hour limits are clamped to the window's range. The abnormal-stop flag is set by
 * countAbnormalStop at start and cleared by markOrderlyExit.
 */
#include "uSettings.h"

#include <algorithm>
#include <limits>

namespace telmora {
namespace {
const QString kOptions = QStringLiteral("opzioni");
const QString kAbnormal = QStringLiteral("arrestianomali");

// The hours the limits window offers.
constexpr int kMinHours = 1, kMaxDayHours = 23, kMaxMonthHours = 600;

}  // namespace

int Settings::readInt(const QString& section, const QString& key, int def) const {
    const std::int64_t value = file_.readInteger(section, key, def);
    // Beyond an int it is unreadable, never wrapped into some other number.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        // A value such as 3000000000 gives def, not a wrapped negative number.
        return def;
    }
    return static_cast<int>(value);
}

Options Settings::loadOptions() const {
    Options o;
    o.tracciaweb = file_.readBool(kOptions, QStringLiteral("tracciaweb"), false);
    o.rg = readInt(kOptions, QStringLiteral("rg"), 0);
    o.daylimit = file_.readBool(kOptions, QStringLiteral("daylimit"), false);
    o.monthlimit = file_.readBool(kOptions, QStringLiteral("monthlimit"), false);
    o.disconnectday = file_.readBool(kOptions, QStringLiteral("disconnectday"), false);
    o.disconnectmonth = file_.readBool(kOptions, QStringLiteral("disconnectmonth"), false);
    // Hours outside what the limits window offers would cut calls a limit nobody set (0 hours)
    // or that the window cannot show: they are taken into its range.
    o.hdaylimit =
        std::clamp(readInt(kOptions, QStringLiteral("hdaylimit"), 1), kMinHours, kMaxDayHours);
    // For example, a stored 0 reads as 1, a day limit of 30 as 23, and a month limit of 700 as
    // 600.
    o.hmonthlimit =
        std::clamp(readInt(kOptions, QStringLiteral("hmonthlimit"), 1), kMinHours, kMaxMonthHours);
    return o;
}

void Settings::saveOptions(const Options& o) const {
    file_.writeBool(kOptions, QStringLiteral("tracciaweb"), o.tracciaweb);
    file_.writeInteger(kOptions, QStringLiteral("rg"), o.rg);
    file_.writeBool(kOptions, QStringLiteral("daylimit"), o.daylimit);
    file_.writeBool(kOptions, QStringLiteral("monthlimit"), o.monthlimit);
    file_.writeBool(kOptions, QStringLiteral("disconnectday"), o.disconnectday);
    file_.writeBool(kOptions, QStringLiteral("disconnectmonth"), o.disconnectmonth);
    file_.writeInteger(kOptions, QStringLiteral("hdaylimit"), o.hdaylimit);
    file_.writeInteger(kOptions, QStringLiteral("hmonthlimit"), o.hmonthlimit);
}

int Settings::abnormalStops() const {
    // A negative stored count reads as 0.
    return std::max(readInt(kAbnormal, QStringLiteral("arresti"), 0), 0);
}

int Settings::countAbnormalStop() const {
    int stops = abnormalStops();
    // A set flag means the last run never reached markOrderlyExit. It stays set, so this run
    // counts too unless it exits in order. With arresti 2, this writes and returns 3.
    if (file_.readBool(kAbnormal, QStringLiteral("anomalo"), false)) {
        // The count stops at the int maximum instead of overflowing.
        if (stops < std::numeric_limits<int>::max()) ++stops;
        file_.writeInteger(kAbnormal, QStringLiteral("arresti"), stops);
    } else {
        // The last run ended in order: only the flag is set, and the count is returned unchanged.
        file_.writeBool(kAbnormal, QStringLiteral("anomalo"), true);
    }
    return stops;
}

void Settings::markOrderlyExit() const {
    file_.writeBool(kAbnormal, QStringLiteral("anomalo"), false);
}

void Settings::writeFirstStartOnce(const QString& displayText) const {
    // A value already present, even an empty one, is kept.
    if (!file_.valueExists(kOptions, QStringLiteral("primoavvio"))) {
        file_.writeString(kOptions, QStringLiteral("primoavvio"), displayText);
    }
}

QString Settings::firstStart() const {
    return file_.readString(kOptions, QStringLiteral("primoavvio"), QString());
}

}  // namespace telmora
