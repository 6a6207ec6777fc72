#pragma once
// Which NetworkManager connections are calls: the default rule (a modem, Bluetooth or PPP device,
// a mobile-broadband, PPPoE or Bluetooth profile, a device the system calls metered) and the
// user's own choice per profile, kept in telmora.ini under [connessioni] by the profile's UUID
// (its name may change). The same section names the profile the status bar dials.

#include <QString>
#include <cstdint>
#include <optional>

namespace telmora {

// What the rule looks at in a connection.
struct NmConnectionKind {
    std::uint32_t deviceType = 0;  // NMDeviceType; 0 while no device is known
    QString connectionType;        // the profile's connection.type
    std::uint32_t metered = 0;     // NMMetered of the device: 1 yes, 3 guessed yes
};

// Counted by default, before the user's choice.
bool countedByDefault(const NmConnectionKind& kind);
// A device type as a person reads it (as nmcli names them).
QString deviceTypeWords(std::uint32_t deviceType);
// A profile's connection.type as nmcli shows it ("ethernet" for 802-3-ethernet, ...).
QString profileTypeWords(const QString& connectionType);

// The user's choices in telmora.ini, read each time they are asked for.
class CountedChoices {
public:
    // An empty path: no choices, every connection goes by the default rule.
    explicit CountedChoices(QString iniPath = {}) : path_(std::move(iniPath)) {}

    // The user's word on a profile; nothing when the user left it to the default rule.
    std::optional<bool> counted(const QString& uuid) const;
    bool isCounted(const QString& uuid, const NmConnectionKind& kind) const;
    // The profile the status bar dials; empty when the user chose none.
    QString dialed() const;

    // Each throws Error when telmora.ini cannot be written.
    void setCounted(const QString& uuid, bool counted) const;
    void setDialed(const QString& uuid) const;

    static constexpr const char* kSection = "connessioni";
    static constexpr const char* kDialKey = "chiamata";

private:
    QString path_;
};

}  // namespace telmora
