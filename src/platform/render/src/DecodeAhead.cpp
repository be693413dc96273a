// DecodeAhead: one std::async decode per picture, kept by file path until a load takes it.
#include "platform/render/DecodeAhead.h"

#include <future>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {

namespace {

struct Result {
    DecodedImage image;
    bool ok = false;
    std::string error;
};

struct Job {
    std::future<Result> result;
    int generation = 0;  // scene changes before it started
};

std::mutex lock;
std::map<std::string, Job> started;  // by path
int generation = 0;

}  // namespace

void DecodeAhead::Start(const std::string& path) {
#ifndef __EMSCRIPTEN__
    std::lock_guard<std::mutex> hold(lock);
    if (started.count(path)) return;
    Job job;
    job.result = std::async(std::launch::async, [path] {
        Result r;
        r.ok = ImageFile::DecodeFile(path, r.image, r.error);
        return r;
    });
    job.generation = generation;
    started.emplace(path, std::move(job));
#else
    (void)path;
#endif
}

bool DecodeAhead::Take(const std::string& path, DecodedImage& out, bool& ok, std::string& error) {
    std::future<Result> job;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto it = started.find(path);
        if (it == started.end()) return false;
        job = std::move(it->second.result);
        started.erase(it);
    }
    Result r = job.get();
    out = std::move(r.image);
    ok = r.ok;
    error = std::move(r.error);
    return true;
}

void DecodeAhead::SceneChanged() {
    std::vector<Job> dropped;  // the futures of std::async wait for their workers as they go, unlocked
    std::lock_guard<std::mutex> hold(lock);
    for (auto it = started.begin(); it != started.end();) {
        if (it->second.generation < generation) {
            dropped.push_back(std::move(it->second));
            it = started.erase(it);
        } else {
            ++it;
        }
    }
    ++generation;
}

void DecodeAhead::DropAll() {
    std::map<std::string, Job> dropped;  // its futures wait for their workers as it goes, unlocked
    std::lock_guard<std::mutex> hold(lock);
    dropped.swap(started);
}

int DecodeAhead::pending() {
    std::lock_guard<std::mutex> hold(lock);
    return static_cast<int>(started.size());
}

}  // namespace eng
