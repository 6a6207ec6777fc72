#pragma once
// Work that runs off the main thread and hands its result back by a queued call. Jobs run one after
// another on a thread of the queue's own (so two jobs never share a query object at once);
// each result reaches its handler on the thread that owns the queue, in the order the jobs
// were started, from that thread's event loop.
//
// A job must keep only what outlives the queue: the queue's destructor waits for every job it
// started, so nothing a job references can go first. A job never reaches back into its owner;
// whatever it found comes back in its result.

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <memory>

namespace telmora {

template <class Result>
class WorkQueue {
public:
    WorkQueue() { pool_.setMaxThreadCount(1); }
    // Waits for the jobs still running or queued; their results go to no handler.
    ~WorkQueue() { pool_.waitForDone(); }
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Runs job on the queue's thread; done gets its result on the calling thread. job must
    // catch its own failures and report them in its result.
    void start(std::function<Result()> job, std::function<void(Result)> done) {
        auto promise = std::make_shared<QPromise<Result>>();
        pending_.push_back({promise->future(), std::move(done)});
        promise->start();
        pool_.start([this, promise, job = std::move(job)] {
            promise->addResult(job());
            promise->finish();
            // Posted to an object of the queue's own: should the queue be gone by the time it
            // comes up, the event goes with it.
            QMetaObject::invokeMethod(
                &receiver_, [this] { deliverFinished(); }, Qt::QueuedConnection);
        });
    }

    // Jobs started whose results have not been handed over yet.
    int pending() const { return static_cast<int>(pending_.size()); }

    // Waits up to timeoutMs (negative: without limit) for the jobs, then hands over, here and
    // now, every result that is ready. True when none is left.
    bool finishWithin(int timeoutMs) {
        pool_.waitForDone(timeoutMs);
        deliverFinished();
        return pending_.empty();
    }

private:
    struct Pending {
        QFuture<Result> future;
        std::function<void(Result)> done;
    };

    // Hands over the finished results at the front, oldest first (a handler may start a job).
    void deliverFinished() {
        while (!pending_.empty() && pending_.front().future.isFinished()) {
            Pending p = std::move(pending_.front());
            pending_.pop_front();
            if (p.future.resultCount() > 0) p.done(p.future.result());
        }
    }

    std::deque<Pending> pending_;
    QObject receiver_;  // lives on the owner's thread: the results are handed over there
    QThreadPool pool_;
};

}  // namespace telmora
