// AheadWork: work started before anything needs it, run by the workers of a small shared
// pool (WorkerPool) and kept by a name until a load takes it. A Take waits for the worker
// that has begun the work, and runs work no worker has begun at once on the taking thread,
// so a pool busy with other work (or work that itself takes ahead work) never holds a load
// up. What no load took is dropped at the second scene change after it started
// (SceneChanged), so work started for the next scene survives the change to it; dropped
// work no worker has begun is never run. DropAll drops everything and waits for every
// worker still on work of this kind (an engine going: no worker may run on into the end of
// the process, where the state it writes to is gone). A job's exception reaches its Take.
// Thread-safe; the pictures and templates read ahead each keep one.
#pragma once

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/WorkerPool.h"

namespace eng {

template <typename Result>
class AheadWork {
public:
    AheadWork() = default;
    explicit AheadWork(WorkerPool& pool) : pool_(&pool) {}  // not the shared pool
    ~AheadWork() { DropAll(); }
    AheadWork(const AheadWork&) = delete;
    AheadWork& operator=(const AheadWork&) = delete;

    // Queues work() for the pool unless work under that name is started already.
    template <typename Work>
    void Start(const std::string& name, Work work) {
        std::shared_ptr<Task> task;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (jobs_.count(name)) return;
            task = std::make_shared<Task>(std::move(work));
            Job job{task, task->run.get_future(), generation_};
            jobs_.emplace(name, std::move(job));
        }
        (pool_ ? *pool_ : WorkerPool::Shared()).Submit(std::move(task));
    }

    // The result of the work started under name, waited for or run here; none when none
    // was started.
    std::optional<Result> Take(const std::string& name) {
        Job job;
        {
            std::lock_guard<std::mutex> hold(lock_);
            auto it = jobs_.find(name);
            if (it == jobs_.end()) return std::nullopt;
            job = std::move(it->second);
            jobs_.erase(it);
        }
        if (job.task->Claim()) job.task->Run();
        return job.result.get();
    }

    // The names of the work done and not yet taken (a Take of one of them does not wait).
    std::vector<std::string> Done() {
        std::vector<std::string> names;
        std::lock_guard<std::mutex> hold(lock_);
        for (const auto& [name, job] : jobs_)
            if (job.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) names.push_back(name);
        return names;
    }

    // Drops the work started before the scene change before this one; a worker still on
    // some of it runs on unwaited for, until DropAll.
    void SceneChanged() {
        std::lock_guard<std::mutex> hold(lock_);
        for (auto it = leaving_.begin(); it != leaving_.end();)
            it = it->wait_for(std::chrono::seconds(0)) == std::future_status::ready ? leaving_.erase(it) : it + 1;
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (it->second.generation < generation_) {
                if (!it->second.task->Claim()) leaving_.push_back(std::move(it->second.result));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
        ++generation_;
    }

    void DropAll() {
        std::vector<std::future<Result>> leaving;
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (auto& [name, job] : jobs_)
                if (!job.task->Claim()) leaving_.push_back(std::move(job.result));
            jobs_.clear();
            leaving.swap(leaving_);
        }
        for (std::future<Result>& result : leaving) result.wait();  // unlocked: a worker may start more
    }

    int pending() {  // started and not yet taken
        std::lock_guard<std::mutex> hold(lock_);
        return static_cast<int>(jobs_.size());
    }

private:
    struct Task final : WorkerPool::Task {
        template <typename Work>
        explicit Task(Work work) : run(std::move(work)) {}
        void Run() override { run(); }
        std::packaged_task<Result()> run;
    };

    struct Job {
        std::shared_ptr<Task> task;
        std::future<Result> result;
        int generation = 0;  // scene changes before it started
    };

    WorkerPool* pool_ = nullptr;  // none: the shared pool
    std::mutex lock_;
    std::map<std::string, Job> jobs_;          // by name
    std::vector<std::future<Result>> leaving_;  // dropped while a worker was on it
    int generation_ = 0;
};

}  // namespace eng
