// WorkerPool: a few worker threads that run queued tasks in the order they came. A task runs
// once, on whichever side claims it first: a worker that reaches it in the queue, or a caller
// that needs it now and runs it on its own thread (so a task waiting for another never waits
// behind the queue). A task nobody claimed when the pool goes is not run.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WorkerPool {
public:
    class Task {
    public:
        virtual ~Task() = default;
        bool Claim() { return !claimed_.exchange(true); }  // true for the first caller only
        virtual void Run() = 0;

    private:
        std::atomic<bool> claimed_{false};
    };

    explicit WorkerPool(int workers);
    ~WorkerPool();  // lets the running tasks end, runs none of the queued ones, joins
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process's pool, made on first use: one worker fewer than the machine has cores,
    // at least one and at most kMostShared.
    static WorkerPool& Shared();
    static constexpr int kMostShared = 4;

    void Submit(std::shared_ptr<Task> task);  // queued; a pool that is going drops it
    int workers() const { return static_cast<int>(threads_.size()); }

private:
    void Loop();

    std::mutex lock_;
    std::condition_variable queued_;  // a task came, or the pool is going
    std::deque<std::shared_ptr<Task>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace eng
