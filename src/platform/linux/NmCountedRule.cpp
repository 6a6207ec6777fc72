/*
 * Decides whether a NetworkManager connection is counted. The user's stored choice for a profile
 * UUID wins; without one, countedByDefault looks at the device type, the profile type and the
 * metered value. CountedChoices keeps no cache and opens telmora.ini through IniFile on every
 * call, so a value written by setCounted or setDialed is seen by the next read. deviceTypeWords
 * and profileTypeWords turn numeric device types and long profile types into nmcli's short names.
 */
#include "NmCountedRule.h"

#include "uIniFile.h"

namespace telmora {

namespace {
// Converted once from the Latin-1 constant, so every read and every write uses the same section
// name.
const QString kSectionName = QString::fromLatin1(CountedChoices::kSection);
}  // namespace

// Device type is checked first, then profile type, then metered, and any one of them is enough.
// Example: device 2 with "802-11-wireless" and metered 0 is not counted, but the same connection
// with metered 3 is.
bool countedByDefault(const NmConnectionKind& kind) {
    // modem, Bluetooth, PPP
    if (kind.deviceType == 8 || kind.deviceType == 5 || kind.deviceType == 23) return true;
    static const QStringList kPaidTypes{QStringLiteral("gsm"), QStringLiteral("cdma"),
                                        QStringLiteral("pppoe"), QStringLiteral("bluetooth")};
    // The match is exact and case-sensitive, so the long names that profileTypeWords shortens
    // never match here.
    if (kPaidTypes.contains(kind.connectionType)) return true;
    // Any other metered value is not counted, including the 0 of a default-built NmConnectionKind.
    return kind.metered == 1 || kind.metered == 3;
}

QString deviceTypeWords(std::uint32_t deviceType) {
    // Any code without a case gives "unknown", including 0 while no device is known.
    switch (deviceType) {
        case 1:
            return QStringLiteral("ethernet");
        case 2:
            return QStringLiteral("wifi");
        case 5:
            return QStringLiteral("bluetooth");
        case 6:
            return QStringLiteral("olpc-mesh");
        case 7:
            return QStringLiteral("wimax");
        case 8:
            return QStringLiteral("modem");
        case 9:
            return QStringLiteral("infiniband");
        case 10:
            return QStringLiteral("bond");
        case 11:
            return QStringLiteral("vlan");
        case 12:
            return QStringLiteral("adsl");
        case 13:
            return QStringLiteral("bridge");
        case 14:
            return QStringLiteral("generic");
        case 15:
            return QStringLiteral("team");
        case 16:
            return QStringLiteral("tun");
        case 17:
            return QStringLiteral("ip-tunnel");
        case 18:
            return QStringLiteral("macvlan");
        case 19:
            return QStringLiteral("vxlan");
        case 20:
            return QStringLiteral("veth");
        case 23:
            return QStringLiteral("ppp");
        case 29:
            return QStringLiteral("wireguard");
        case 30:
            return QStringLiteral("wifi-p2p");
        default:
            return QStringLiteral("unknown");
    }
}

// Only three long names are shortened; any other type, such as "gsm" or an empty string, comes
// back unchanged.
QString profileTypeWords(const QString& connectionType) {
    if (connectionType == QStringLiteral("802-3-ethernet")) return QStringLiteral("ethernet");
    if (connectionType == QStringLiteral("802-11-wireless")) return QStringLiteral("wifi");
    if (connectionType == QStringLiteral("802-11-olpc-mesh")) return QStringLiteral("olpc-mesh");
    return connectionType;
}

// Gives nothing when there is no path, no UUID or no key, so the caller falls back to the default
// rule. A key that is present is read with readBool, with false as the fallback.
std::optional<bool> CountedChoices::counted(const QString& uuid) const {
    if (path_.isEmpty() || uuid.isEmpty()) return std::nullopt;
    const IniFile file(path_);
    if (!file.valueExists(kSectionName, uuid)) return std::nullopt;
    return file.readBool(kSectionName, uuid, false);
}

bool CountedChoices::isCounted(const QString& uuid, const NmConnectionKind& kind) const {
    // value_or takes its argument by value, so countedByDefault runs on every call even when the
    // user's choice decides. Example: a modem profile the user set to false gives false.
    return counted(uuid).value_or(countedByDefault(kind));
}

QString CountedChoices::dialed() const {
    if (path_.isEmpty()) return {};
    // Trimmed, so a value of only spaces reads as empty, meaning no profile is chosen.
    return IniFile(path_).readString(kSectionName, QString::fromLatin1(kDialKey), {}).trimmed();
}

void CountedChoices::setCounted(const QString& uuid, bool counted) const {
    // Stored under the UUID as key, so from now on counted(uuid) gives this value instead of the
    // default rule.
    IniFile(path_).writeBool(kSectionName, uuid, counted);
}

void CountedChoices::setDialed(const QString& uuid) const {
    // The dial choice shares the section with the per-profile keys, under the fixed key kDialKey.
    IniFile(path_).writeString(kSectionName, QString::fromLatin1(kDialKey), uuid);
}

}  // namespace telmora
