// AheadWork: work started on a worker thread before anything needs it, kept by a name until
// a load takes it (waiting for the worker if it is still at work). What no load took is
// dropped at the second scene change after it started (SceneChanged), so work started for
// the next scene survives the change to it; DropAll waits for every worker and drops
// everything (an engine going: no worker may run on into the end of the process, where the
// state it writes to is gone). Thread-safe; the pictures and templates read ahead each keep
// one.
#pragma once

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

template <typename Result>
class AheadWork {
public:
    // Starts work() on a worker unless work under that name is started already.
    template <typename Work>
    void Start(const std::string& name, Work work) {
        std::lock_guard<std::mutex> hold(lock_);
        if (jobs_.count(name)) return;
        Job job;
        job.result = std::async(std::launch::async, std::move(work));
        job.generation = generation_;
        jobs_.emplace(name, std::move(job));
    }

    // The result of the work started under name, waited for; none when none was started.
    std::optional<Result> Take(const std::string& name) {
        std::future<Result> result;
        {
            std::lock_guard<std::mutex> hold(lock_);
            auto it = jobs_.find(name);
            if (it == jobs_.end()) return std::nullopt;
            result = std::move(it->second.result);
            jobs_.erase(it);
        }
        return result.get();
    }

    // The names of the work done and not yet taken (a Take of one of them does not wait).
    std::vector<std::string> Done() {
        std::vector<std::string> names;
        std::lock_guard<std::mutex> hold(lock_);
        for (const auto& [name, job] : jobs_)
            if (job.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) names.push_back(name);
        return names;
    }

    void SceneChanged() {
        std::vector<Job> dropped;  // their futures wait for the workers as they go, unlocked
        std::lock_guard<std::mutex> hold(lock_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (it->second.generation < generation_) {
                dropped.push_back(std::move(it->second));
                it = jobs_.erase(it);
            } else {
                ++it;
            }
        }
        ++generation_;
    }

    void DropAll() {
        std::map<std::string, Job> dropped;  // its futures wait for the workers as it goes, unlocked
        std::lock_guard<std::mutex> hold(lock_);
        dropped.swap(jobs_);
    }

    int pending() {  // started and not yet taken
        std::lock_guard<std::mutex> hold(lock_);
        return static_cast<int>(jobs_.size());
    }

private:
    struct Job {
        std::future<Result> result;
        int generation = 0;  // scene changes before it started
    };

    std::mutex lock_;
    std::map<std::string, Job> jobs_;  // by name
    int generation_ = 0;
};

}  // namespace eng
