#pragma once
// Work that runs off the main thread and hands its result back through the owner's event
// loop. Jobs run one after another on a thread of the queue's own (so two jobs never share a
// query object at once); each result reaches its handler on the thread that owns the queue, in
// the order the jobs were started.
//
// A job must keep only what outlives the queue: the queue's destructor waits for every job it
// started, so nothing a job references can go first. A job never reaches back into its owner;
// whatever it found comes back in its result. The thread, the jobs and the results pass
// through standard threads and mutexes, which race detectors see (Qt's own locks sit in a
// library they do not watch); only a bare notice goes through Qt's event queue.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace telmora {

// Lives on the owner's thread and calls arrived there for each notice posted to it from a job.
class WorkQueueInbox final : public QObject {
public:
    explicit WorkQueueInbox(std::function<void()> arrived) : arrived_(std::move(arrived)) {}
    // From any thread; a notice still queued when the inbox goes is dropped with it.
    void notify() { QCoreApplication::postEvent(this, new QEvent(type())); }

protected:
    bool event(QEvent* e) override {
        if (e->type() != type()) return QObject::event(e);
        arrived_();
        return true;
    }

private:
    static QEvent::Type type() {
        static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
        return t;
    }
    std::function<void()> arrived_;
};

template <class Result>
class WorkQueue {
public:
    WorkQueue() = default;
    // Waits for the jobs still running or queued; their results go to no handler.
    ~WorkQueue() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Runs job on the queue's thread; done gets its result on the calling thread. job must
    // catch its own failures and report them in its result.
    void start(std::function<Result()> job, std::function<void(Result)> done) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({std::move(job), std::move(done), std::nullopt});
        }
        // Started with the first job; it then sleeps until the next one.
        if (!thread_.joinable()) thread_ = std::thread([this] { runJobs(); });
        wake_.notify_all();
    }

    // Jobs started whose results have not been handed over yet.
    int pending() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(jobs_.size());
    }

    // Waits up to timeoutMs (negative: without limit) for the jobs, then hands over, here and
    // now, every result that is ready. True when none is left.
    bool finishWithin(int timeoutMs) {
        {
            std::unique_lock lock(mutex_);
            const auto allRun = [this] { return ran_ == jobs_.size(); };
            if (timeoutMs < 0) {
                wake_.wait(lock, allRun);
            } else {
                wake_.wait_for(lock, std::chrono::milliseconds(timeoutMs), allRun);
            }
        }
        deliverFinished();
        return pending() == 0;
    }

private:
    struct Job {
        std::function<Result()> work;
        std::function<void(Result)> done;
        std::optional<Result> result;  // set once the job has run
    };

    // The queue's thread: runs the jobs in turn until the queue goes.
    void runJobs() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || ran_ < jobs_.size(); });
            if (ran_ == jobs_.size()) return;  // stopping, nothing left to run
            std::function<Result()> work = jobs_[ran_].work;
            lock.unlock();
            Result result = work();
            lock.lock();
            jobs_[ran_].result = std::move(result);
            ++ran_;
            wake_.notify_all();
            inbox_.notify();
        }
    }

    // Hands over the finished results, oldest first (a handler may start a job).
    void deliverFinished() {
        for (;;) {
            std::unique_lock lock(mutex_);
            if (ran_ == 0) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            --ran_;
            lock.unlock();
            job.done(std::move(*job.result));
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job queued, a job run, or the queue going
    std::deque<Job> jobs_;          // oldest first; the first ran_ of them have run
    std::size_t ran_ = 0;
    bool stopping_ = false;
    WorkQueueInbox inbox_{[this] { deliverFinished(); }};
    std::thread thread_;
};

}  // namespace telmora
