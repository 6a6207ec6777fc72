#pragma once
// The quota's keys in telmora.ini: its five settings in [opzioni], and in [avvisotraffico] the
// billing month whose notices were given and how far they went. Each is read from the file when
// asked for and written at once, so a notice given stays given across a restart and a crash, and
// a restored settings file brings its own quota back. Main thread only.

#include <optional>

#include "uIniFile.h"
#include "uQuota.h"

namespace telmora {

class QuotaStore {
public:
    explicit QuotaStore(QString settingsFile) : file_(std::move(settingsFile)) {}

    // A missing or unreadable key is its default; a number out of its range is taken into it.
    QuotaSettings settings() const;
    // Throws Error("Unable to write to <path>") when the file cannot be written.
    void setSettings(const QuotaSettings& settings) const;

    // Nothing given, of no month, when the file has no state or an unreadable one.
    QuotaState state() const;
    // Throws Error as setSettings does. A state the file refused is still the state from then
    // on, until a write succeeds: a notice must not come again at every check, each time with
    // the error of its write, because the file cannot keep it.
    void setState(const QuotaState& state);

private:
    IniFile file_;
    std::optional<QuotaState> unsaved_;
};

}  // namespace telmora
