#pragma once
// The one list of connections the monitor reads: the links of every connection source, in the
// order of the sources, each under a handle of this list that stays the same while the link
// lasts (two sources may both call a link 1). It reads the byte counters behind a handle from
// the source that has the link, and passes dialing and hanging up to the right source.

#include <QObject>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "IConnectionSource.h"
#include "ILinkCounters.h"

namespace telmora {

struct ListedConnection {
    std::uint32_t handle = 0;
    ConnectionLink link;
};

struct ConnectionListing {
    // False when a source could not list its links: the list as a whole is not known.
    bool listed = true;
    std::vector<ListedConnection> connections;
};

class ConnectionList final : public QObject, public ILinkCounters {
    Q_OBJECT
public:
    // Each source is asked here, once, whether it exists on this system; those that do not are
    // left out from then on.
    explicit ConnectionList(const std::vector<IConnectionSource*>& sources,
                            QObject* parent = nullptr);

    // True when at least one source exists.
    bool available() const { return !sources_.empty(); }
    // Every source says when its links changed (changed() follows each change).
    bool announcesChanges() const;
    ConnectionListing snapshot();
    // The counters of a connection of the last snapshot, or of one of the last to go.
    std::optional<LinkCounters> read(std::uint32_t handle) override;

    // Asks the first source that can dial; false when none can (nothing is asked then).
    bool dial();
    // Asks the source of that connection of the last snapshot to end it; false when the handle
    // is not listed (nothing is asked then).
    bool hangUp(std::uint32_t handle);

signals:
    // A source's links changed; the listing is read again at the next snapshot.
    void changed();
    void dialAnswered(bool started, QString reason);
    void hangUpAnswered(bool ended, QString reason);

private:
    struct Known {
        IConnectionSource* source;
        std::string key;
        ConnectionLink link;
        bool listed;  // in the last snapshot of its source
        bool seen;    // in the snapshot being taken
    };
    // How many links that went keep their handles.
    static constexpr std::size_t kKeptGone = 16;

    std::uint32_t handleOf(IConnectionSource* source, const ConnectionLink& link);

    std::vector<IConnectionSource*> sources_;
    std::map<std::uint32_t, Known> known_;  // by handle
    std::uint32_t nextHandle_ = 1;
};

}  // namespace telmora
