/*
 * Test doubles for the platform's interfaces, made of plain public fields that a test sets before
 * the code under test runs and reads afterwards. Most of them answer straight from those fields.
 * Several record what they were asked (the tray log, opened texts, composed mails, profile
 * writes), and some throw Error while a fail flag is set. FakePlatform builds the fakes, gives
 * most of them to a Platform as owned pointers and keeps a typed pointer to each one. That way a
 * test reaches a fake by its own type, while the code under test sees only the interfaces.
 */
#pragma once
// Test doubles of the outside facilities: each one is plain state a test sets and reads.

#include <QStringList>
#include <functional>
#include <vector>

#include "FakeConnections.h"
#include "FixedClock.h"
#include "Platform.h"
#include "QtPrinters.h"
#include "uError.h"

namespace telmora::test {

class FakeInternet final : public IInternet {
public:
    // Nonzero means connected; tests add or remove single bits, as InstallationFixture does with
    // kConnModem.
    std::uint32_t flags = 0;
    // Set: it takes a watcher, whom changed() calls as the system's notice would.
    bool announces = false;
    std::function<void()> watcher;
    // The flags are copied out even when they are 0, and the result is true exactly when some bit
    // is set.
    bool connectedState(std::uint32_t& f) override {
        f = flags;
        return flags != 0;
    }
    // While announces is false it returns false and keeps no watcher, so a later changed() does
    // nothing.
    bool watchChanges(std::function<void()> changed) override {
        if (!announces) return false;
        watcher = std::move(changed);
        return true;
    }
    // Calls the watcher taken by the last successful watchChanges; before one exists it does
    // nothing.
    void changed() {
        if (watcher) watcher();
    }
};

class FakeHost final : public IHostInfo {
public:
    // nullopt stands for a host whose name cannot be read.
    std::optional<std::string> name = std::string("simhost");
    std::array<std::uint8_t, 4> address{192, 168, 1, 20};
    std::optional<std::string> hostName() override { return name; }
    // Gives the same address whatever name is asked for.
    std::optional<std::array<std::uint8_t, 4>> firstAddress(const std::string&) override {
        return address;
    }
};

class FakeAdapters final : public IAdapters {
public:
    // One entry per adapter; a nullopt entry is an adapter that count() still includes but that
    // has no address.
    std::vector<std::optional<std::array<std::uint8_t, 6>>> addresses;
    int count() override { return static_cast<int>(addresses.size()); }
    std::optional<std::array<std::uint8_t, 6>> hardwareAddress(int index) override {
        // An index outside the list, for example 2 or -1 with two entries, gives nullopt, the same
        // as an adapter with no address.
        if (index < 0 || index >= count()) return std::nullopt;
        return addresses[static_cast<size_t>(index)];
    }
};

class FakeAutostart final : public IAutostart {
public:
    bool present = false;
    bool failWrite = false;
    QString writtenPath;
    bool exists() const override { return present; }
    // The throw comes before any change, so present and writtenPath keep their earlier values.
    void write(const QString& programPath) override {
        if (failWrite) throw Error(QStringLiteral("TMainForm"), QStringLiteral("autostart"));
        present = true;
        writtenPath = programPath;
    }
    bool failRemove = false;
    // It throws only when there is something to remove; while present is false, failRemove has no
    // effect.
    void remove() override {
        if (present && failRemove)
            throw Error(QStringLiteral("TMainForm"), QStringLiteral("rimozione"));
        present = false;
    }
};

class FakeGuard final : public IInstanceGuard {
public:
    // Returns true on every call.
    bool acquire() override { return true; }
};

class FakeProcess final : public IProcessControl {
public:
    bool idle = false;
    int releases = 0;
    void setIdlePriority() override { idle = true; }
    // Counted, so a test can check how many times it was asked.
    void releaseStartupMemory() override { ++releases; }
};

class FakeTray final : public ITrayNotices {
public:
    QStringList log;
    bool animating = false;
    void showBalloon(const QString& title, const QString& text, BalloonIcon icon,
                     int seconds) override {
        // One log line per balloon, with title, text, the icon's integer value and the seconds
        // separated by "|".
        log << QStringLiteral("balloon %1|%2|%3|%4")
                   .arg(title, text)
                   .arg(static_cast<int>(icon))
                   .arg(seconds);
    }
    void hideBalloon() override { log << QStringLiteral("hide"); }
    void setAnimating(bool on) override {
        animating = on;
        log << (on ? QStringLiteral("animate on") : QStringLiteral("animate off"));
    }
};

class FakeBrowser final : public IBrowser {
public:
    QString name;    // empty: no default browser
    QString answer;  // empty: the browser does not answer
    QString DefaultBrowserName() override { return name; }
    // Gives the same answer to any request.
    QString RequestBrowserWindowInfo(const QString&) override { return answer; }
};

class FakeShellOpen final : public IShellOpen {
public:
    QStringList opened;
    std::optional<int> failure;
    // While failure is set, nothing is recorded and that code is returned; otherwise the text is
    // recorded and nullopt is returned.
    std::optional<int> open(const QString& text) override {
        if (!failure) opened << text;
        return failure;
    }
};

class FakeMailer final : public IMailer {
public:
    std::vector<MailMessage> sent;
    // Messages are kept in the order they were composed.
    void compose(const MailMessage& message) override { sent.push_back(message); }
};

// Profiles kept in memory; a write fails while failWrites is set.
class FakeConnectionProfiles final : public IConnectionProfiles {
public:
    bool isRunning = true;
    std::vector<ConnectionProfile> profiles;
    QString dialedUuid;
    bool failWrites = false;
    QStringList writes;  // "uuid=0|1", "chiamata=uuid" in the order they came

    bool running() override { return isRunning; }
    std::vector<ConnectionProfile> listProfiles() override { return profiles; }
    QString dialed() override { return dialedUuid; }
    void setCounted(const QString& uuid, bool counted) override {
        // The write comes first, so when it throws the profiles stay unchanged. An unknown uuid is
        // still recorded as a write, and every profile with that uuid is updated.
        write(uuid + (counted ? QStringLiteral("=1") : QStringLiteral("=0")));
        for (ConnectionProfile& p : profiles) {
            if (p.uuid == uuid) p.counted = counted;
        }
    }
    void setDialed(const QString& uuid) override {
        write(QStringLiteral("chiamata=") + uuid);
        // Changes only after the write succeeded.
        dialedUuid = uuid;
    }

private:
    // Both setters go through here, so writes keeps their order and a failure stops either setter
    // before its change.
    void write(const QString& what) {
        if (failWrites) {
            throw Error(QStringLiteral("TIniFile"),
                        QStringLiteral("Unable to write to telmora.ini"));
        }
        writes << what;
    }
};

// A platform made of the fakes above, each reachable by its own type.
struct FakePlatform {
    // Owns most of the fakes; the typed pointers below point into its members.
    Platform platform;
    FixedClock* clock;
    FakeConnections* connections;
    FakeInternet* internet;
    FakeHost* host;
    FakeAdapters* adapters;
    FakeAutostart* autostart;
    FakeProcess* process;
    FakeBrowser* browser;
    FakeShellOpen* shellOpen;
    FakeMailer* mailer;
    // The Platform holds only its address, and both live and die with this FakePlatform.
    FakeConnectionProfiles profiles;

    FakePlatform() {
        platform.connectionProfiles = &profiles;
        platform.browser = std::make_unique<FakeBrowser>();
        platform.shellOpen = std::make_unique<FakeShellOpen>();
        platform.mailer = std::make_unique<FakeMailer>();
        // The casts hold because each slot was filled with exactly that fake a line earlier; the
        // pointers stay valid while those members are not replaced.
        browser = static_cast<FakeBrowser*>(platform.browser.get());
        shellOpen = static_cast<FakeShellOpen*>(platform.shellOpen.get());
        mailer = static_cast<FakeMailer*>(platform.mailer.get());
        platform.clock = std::make_unique<FixedClock>();
        platform.connectionSources.push_back(std::make_unique<FakeConnections>());
        platform.internet = std::make_unique<FakeInternet>();
        platform.host = std::make_unique<FakeHost>();
        platform.adapters = std::make_unique<FakeAdapters>();
        platform.autostart = std::make_unique<FakeAutostart>();
        platform.process = std::make_unique<FakeProcess>();
        platform.instanceGuard = std::make_unique<FakeGuard>();
        clock = static_cast<FixedClock*>(platform.clock.get());
        // The one connection source pushed above.
        connections = static_cast<FakeConnections*>(platform.connectionSources.front().get());
        internet = static_cast<FakeInternet*>(platform.internet.get());
        host = static_cast<FakeHost*>(platform.host.get());
        adapters = static_cast<FakeAdapters*>(platform.adapters.get());
        autostart = static_cast<FakeAutostart*>(platform.autostart.get());
        process = static_cast<FakeProcess*>(platform.process.get());
    }
};

}  // namespace telmora::test
