#pragma once
// The connection profiles a network manager keeps, for the window where the user says which of
// them are calls and which one the status bar dials. Listing reads what is kept in memory; a
// choice takes effect at once (a profile up now becomes a call, or stops being one).

#include <QString>
#include <vector>

namespace telmora {

struct ConnectionProfile {
    QString uuid;  // what the choices are kept by: the name may change
    QString name;
    QString type;          // in words: "gsm", "ethernet", "wifi", ...
    bool counted = false;  // as the program counts it now: the user's word, else the rule
    bool active = false;   // up now

    bool operator==(const ConnectionProfile&) const = default;
};

class IConnectionProfiles {
public:
    virtual ~IConnectionProfiles() = default;

    // False while the network manager is not running: it has nothing to list then.
    virtual bool running() = 0;
    // Its profiles, by name.
    virtual std::vector<ConnectionProfile> listProfiles() = 0;
    // The UUID of the profile the status bar dials; empty: the counted one used last.
    virtual QString dialed() = 0;
    // Each throws Error when the choice cannot be kept.
    virtual void setCounted(const QString& uuid, bool counted) = 0;
    virtual void setDialed(const QString& uuid) = 0;
};

}  // namespace telmora
