#include "uConnectionList.h"

#include <algorithm>

namespace telmora {

ConnectionList::ConnectionList(const std::vector<IConnectionSource*>& sources, QObject* parent)
    : QObject(parent) {
    for (IConnectionSource* source : sources) {
        if (!source->available()) continue;
        sources_.push_back(source);
        connect(source, &IConnectionSource::linksChanged, this, &ConnectionList::changed);
        connect(source, &IConnectionSource::dialAnswered, this, &ConnectionList::dialAnswered);
        connect(source, &IConnectionSource::hangUpAnswered, this,
                [this](const QString&, bool ended, const QString& reason) {
                    emit hangUpAnswered(ended, reason);
                });
    }
}

bool ConnectionList::announcesChanges() const {
    return std::all_of(sources_.begin(), sources_.end(),
                       [](IConnectionSource* source) { return source->announcesChanges(); });
}

std::uint32_t ConnectionList::handleOf(IConnectionSource* source, const ConnectionLink& link) {
    for (auto& [handle, known] : known_) {
        if (!known.listed || known.source != source || known.key != link.key) continue;
        known.link = link;
        known.seen = true;
        return handle;
    }
    // Handle 0 means "no connection" to the monitor's listeners; after four thousand million
    // links the numbers start again, skipping any still in use.
    while (nextHandle_ == 0 || known_.contains(nextHandle_)) ++nextHandle_;
    const std::uint32_t handle = nextHandle_++;
    known_.emplace(handle, Known{source, link.key, link, true, true});
    return handle;
}

ConnectionListing ConnectionList::snapshot() {
    ConnectionListing listing;
    for (IConnectionSource* source : sources_) {
        ConnectionSnapshot snapshot = source->snapshot();
        if (!snapshot.listed) {
            listing.listed = false;
            // What it had stays known, so that its links keep their handles when it lists again.
            for (auto& [handle, known] : known_) {
                if (known.source == source && known.listed) known.seen = true;
            }
            continue;
        }
        for (ConnectionLink& link : snapshot.links) {
            const std::uint32_t handle = handleOf(source, link);
            listing.connections.push_back(ListedConnection{handle, std::move(link)});
        }
    }
    // A link no longer listed keeps its handle for reading its counters (the call that ended is
    // sampled once more), but a key listed again is a new link. Only the last few are kept.
    std::size_t gone = 0;
    for (auto it = known_.rbegin(); it != known_.rend(); ++it) {
        Known& known = it->second;
        if (!known.seen) known.listed = false;
        known.seen = false;
        if (!known.listed) ++gone;
    }
    for (auto it = known_.begin(); it != known_.end() && gone > kKeptGone;) {
        if (it->second.listed) {
            ++it;
        } else {
            it = known_.erase(it);
            --gone;
        }
    }
    if (!listing.listed) listing.connections.clear();
    return listing;
}

std::optional<LinkCounters> ConnectionList::read(std::uint32_t handle) {
    const auto it = known_.find(handle);
    if (it == known_.end()) return std::nullopt;
    return it->second.source->readCounters(it->second.link.counters);
}

bool ConnectionList::dial() {
    for (IConnectionSource* source : sources_) {
        if (!source->canDial()) continue;
        source->dial();
        return true;
    }
    return false;
}

bool ConnectionList::hangUp(std::uint32_t handle) {
    const auto it = known_.find(handle);
    if (it == known_.end() || !it->second.listed) return false;
    it->second.source->hangUp(it->second.link);
    return true;
}

}  // namespace telmora
