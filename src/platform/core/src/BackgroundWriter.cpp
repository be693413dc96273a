// BackgroundWriter: a mutex, a condition variable, one waiting slot and, without a thread, the
// job whose parts are under way. The thread starts with the first job and lives until Stop or
// the end of the process.
#include "platform/core/BackgroundWriter.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace eng {
namespace {

struct Writer {
    std::mutex mutex;
    std::condition_variable changed;  // a job waits, a job ended, or the thread should stop
    std::function<bool()> waiting;    // the next job; empty when none
    std::function<bool()> begun;      // without a thread: a job with parts still to run
    bool running = false;             // a job is running on the thread
    bool stop = false;                // the thread ends once nothing waits
    bool inline_ = false;             // no thread could be started, or none is wanted
    std::thread thread;
    long long submitted = 0, run = 0, replaced = 0;

    ~Writer() { End(); }

    void Loop() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return waiting || stop; });
            if (!waiting) return;
            RunOne(lock);
        }
    }
    // Takes the waiting job and runs all its parts with the lock released (on the thread).
    void RunOne(std::unique_lock<std::mutex>& lock) {
        std::function<bool()> job = std::move(waiting);
        waiting = nullptr;
        running = true;
        lock.unlock();
        while (job()) {
        }
        lock.lock();
        running = false;
        ++run;
        changed.notify_all();
    }
    // Runs the next part of the job begun, or of the waiting one, on this thread.
    void RunPart(std::unique_lock<std::mutex>& lock) {
        if (!begun) {
            if (!waiting) return;
            begun = std::move(waiting);
            waiting = nullptr;
        }
        std::function<bool()> job = std::move(begun);
        begun = nullptr;
        lock.unlock();
        const bool more = job();
        lock.lock();
        if (more) begun = std::move(job);
        else ++run;
    }
    // Runs every job left on this thread (no writer thread).
    void RunHere(std::unique_lock<std::mutex>& lock) {
        while (begun || waiting) RunPart(lock);
    }
    void End() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
        std::unique_lock<std::mutex> lock(mutex);
        RunHere(lock);  // a job left by a thread that never started
        stop = false;
    }
};

Writer& Shared() {
    static Writer w;
    return w;
}

}  // namespace

void BackgroundWriter::Submit(std::function<void()> job) {
    SubmitInParts([job = std::move(job)] {
        job();
        return false;
    });
}

void BackgroundWriter::SubmitInParts(std::function<bool()> job) {
    Writer& w = Shared();
    std::lock_guard<std::mutex> lock(w.mutex);
    ++w.submitted;
    if (w.waiting) ++w.replaced;
    w.waiting = std::move(job);
    if (!w.thread.joinable() && !w.inline_) {
        try {
            w.thread = std::thread([&w] { w.Loop(); });
        } catch (const std::system_error&) {
            w.inline_ = true;
        }
    }
    w.changed.notify_all();
}

void BackgroundWriter::Flush() {
    Writer& w = Shared();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (!w.thread.joinable()) {
        w.RunHere(lock);
        return;
    }
    w.changed.wait(lock, [&] { return !w.waiting && !w.running; });
}

void BackgroundWriter::AfterFrame() {
    Writer& w = Shared();
    std::unique_lock<std::mutex> lock(w.mutex);
    if (!w.thread.joinable()) w.RunPart(lock);
}

void BackgroundWriter::SetThreadless(bool threadless) {
    Stop();
    Writer& w = Shared();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.inline_ = threadless;
}

void BackgroundWriter::Stop() {
    Flush();
    Shared().End();
}

long long BackgroundWriter::jobsSubmitted() {
    Writer& w = Shared();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.submitted;
}

long long BackgroundWriter::jobsRun() {
    Writer& w = Shared();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.run;
}

long long BackgroundWriter::jobsReplaced() {
    Writer& w = Shared();
    std::lock_guard<std::mutex> lock(w.mutex);
    return w.replaced;
}

}  // namespace eng
