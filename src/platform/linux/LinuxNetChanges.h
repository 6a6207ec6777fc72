#pragma once
// The kernel's notices of changed network links, IPv4 addresses and routes, through a netlink
// socket, so that what was read from /sys and /proc/net/route can be kept while nothing changed
// instead of being read again at every poll.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace telmora {

class NetChanges {
public:
    // Subscribes to the link and IPv4 route notices. Without a socket (netlink refused) every
    // question answers that something changed, so readers read each time.
    NetChanges();
    ~NetChanges();
    NetChanges(const NetChanges&) = delete;
    NetChanges& operator=(const NetChanges&) = delete;

    // A count that moves on whenever a notice arrived since the last question, or notices were
    // lost. Ask before reading: a change during the read then shows at the next question.
    std::uint64_t generation();
    bool listening() const { return fd_ >= 0; }

    // changed is called on the main thread after each notice (or loss of notices), whoever
    // took it from the socket: from then on the socket is watched by the event loop, which
    // must be running by then. Nothing is called when not listening.
    void subscribe(std::function<void()> changed);

private:
    // Posts one call of the subscribers, unless one is on its way.
    void postNotice();
    void notifySubscribers();

    int fd_ = -1;
    std::uint64_t generation_ = 0;
    std::mutex mutex_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<std::function<void()>> subscribers_;
    bool noticePosted_ = false;
};

// What was last read from the system, read again only when the kernel announced a change.
// Without a source of notices (fixture trees in tests) it reads every time.
template <class T>
class ReadWhileChanged {
public:
    explicit ReadWhileChanged(std::shared_ptr<NetChanges> changes) : changes_(std::move(changes)) {}

    template <class Read>
    T get(Read read) {
        if (!changes_) return read();
        std::lock_guard lock(mutex_);
        const std::uint64_t now = changes_->generation();
        if (!value_ || now != seen_) {
            value_ = read();
            seen_ = now;
        }
        return *value_;
    }

private:
    std::shared_ptr<NetChanges> changes_;
    std::optional<T> value_;
    std::uint64_t seen_ = 0;
    std::mutex mutex_;
};

}  // namespace telmora
