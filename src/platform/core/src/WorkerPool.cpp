// WorkerPool: the threads wait on one queue; each claims the task it takes, so a task a
// caller ran already is passed over.
#include "platform/core/WorkerPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace eng {

WorkerPool::WorkerPool(int workers) {
    threads_.reserve(static_cast<std::size_t>(std::max(workers, 1)));
    try {
        for (int i = 0; i < std::max(workers, 1); ++i) threads_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
        // fewer workers (none where no thread starts): what none takes runs when a caller needs it
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::Shared() {
    static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostShared));
    return pool;
}

void WorkerPool::Submit(std::shared_ptr<Task> task) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_) return;
        queue_.push_back(std::move(task));
    }
    queued_.notify_one();
}

void WorkerPool::Loop() {
    for (;;) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock<std::mutex> hold(lock_);
            queued_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        if (task->Claim()) task->Run();
    }
}

}  // namespace eng
