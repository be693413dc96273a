// AheadWork on a bounded pool: no more jobs run at once than the pool has workers, a Take of
// work no worker has begun runs it on the taker's thread, work that takes other work cannot
// deadlock a pool of one, DropAll waits for the running work and runs none of the queued, and
// a job's exception reaches its Take.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/core/AheadWork.h"
#include "platform/core/WorkerPool.h"

namespace {

using eng::AheadWork;
using eng::WorkerPool;

// Jobs that hold on until the test lets them go, counting how many are at it at once.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int running = 0;
    int mostRunning = 0;
    int ended = 0;

    int Hold(int value) {
        std::unique_lock<std::mutex> lock(mutex);
        mostRunning = std::max(mostRunning, ++running);
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        --running;
        ++ended;
        return value;
    }
    void WaitForRunning(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return running >= n; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// Waits (without a clock) until every task queued so far has been passed over or run.
template <typename Result>
void Drain(AheadWork<Result>& work, const std::string& name, Result value) {
    work.Start(name, [value] { return value; });
    while (work.Done().empty()) std::this_thread::yield();
    work.Take(name);
}

// Runs DropAll on another thread, lets the held jobs go once readyToOpen() holds, and gives
// how many of them had ended by the time DropAll returned.
template <typename ReadyToOpen>
int EndedWhenDropAllReturned(AheadWork<int>& work, Gate& gate, ReadyToOpen readyToOpen) {
    int ended = -1;
    std::thread dropper([&] {
        work.DropAll();
        std::lock_guard<std::mutex> lock(gate.mutex);
        ended = gate.ended;
    });
    while (!readyToOpen()) std::this_thread::yield();
    gate.Open();
    dropper.join();
    return ended;
}

// A pool of one worker, held by a job until the gate opens.
struct AheadWorkOnOneWorker : testing::Test {
    void HoldTheWorker(const std::string& name, int value) {
        work.Start(name, [this, value] { return gate.Hold(value); });
        gate.WaitForRunning(1);
    }
    WorkerPool pool{1};
    Gate gate;
    AheadWork<int> work{pool};
};

TEST(AheadWork, RunsNoMoreJobsAtOnceThanThePoolHasWorkers) {
    WorkerPool pool(3);
    Gate gate;
    {
        AheadWork<int> work(pool);
        for (int i = 0; i < 8; ++i) work.Start("job" + std::to_string(i), [&gate, i] { return gate.Hold(i); });
        gate.WaitForRunning(3);
        EXPECT_TRUE(work.Done().empty());
        gate.Open();
        for (int i = 0; i < 8; ++i) EXPECT_EQ(work.Take("job" + std::to_string(i)), i);
    }
    EXPECT_EQ(gate.mostRunning, 3);
    EXPECT_EQ(gate.ended, 8);
}

TEST(AheadWork, TakeOfWorkNoWorkerBeganRunsItOnTheTakersThread) {
    WorkerPool pool(2);
    Gate gate;
    AheadWork<std::thread::id> work(pool);
    work.Start("busy1", [&gate] { gate.Hold(0); return std::this_thread::get_id(); });
    work.Start("busy2", [&gate] { gate.Hold(0); return std::this_thread::get_id(); });
    gate.WaitForRunning(2);
    work.Start("queued", [] { return std::this_thread::get_id(); });
    EXPECT_EQ(work.Take("queued"), std::this_thread::get_id());  // the workers are still held
    EXPECT_EQ(work.pending(), 2);
    gate.Open();
    EXPECT_NE(work.Take("busy1"), std::this_thread::get_id());
    EXPECT_NE(work.Take("busy2"), std::this_thread::get_id());
    EXPECT_EQ(work.Take("queued"), std::nullopt);  // taken once
}

TEST(AheadWork, WorkThatTakesOtherWorkDoesNotDeadlockAPoolOfOne) {
    WorkerPool pool(1);
    AheadWork<std::string> pictures(pool);
    AheadWork<std::string> reads(pool);
    reads.Start("level", [&pictures] {
        pictures.Start("tile", [] { return std::string("pixels"); });  // queued behind this very job
        return "level with " + pictures.Take("tile").value_or("nothing");
    });
    EXPECT_EQ(reads.Take("level"), "level with pixels");
}

TEST_F(AheadWorkOnOneWorker, DropAllWaitsForRunningWorkAndRunsNoneOfTheQueued) {
    std::atomic<int> queuedRan{0};
    HoldTheWorker("running", 1);
    for (int i = 0; i < 3; ++i) work.Start("queued" + std::to_string(i), [&queuedRan] { return ++queuedRan; });

    // once nothing is pending, DropAll has claimed the queued jobs
    EXPECT_EQ(EndedWhenDropAllReturned(work, gate, [&] { return work.pending() == 0; }), 1);
    EXPECT_EQ(work.Take("running"), std::nullopt);
    Drain(work, "after", 0);  // the worker has passed the dropped jobs
    EXPECT_EQ(queuedRan, 0);
}

TEST_F(AheadWorkOnOneWorker, DropAllWaitsForWorkASceneChangeDroppedWhileAWorkerWasOnIt) {
    HoldTheWorker("old", 1);
    work.SceneChanged();
    work.SceneChanged();  // drops "old" without waiting for it
    EXPECT_EQ(work.pending(), 0);

    EXPECT_EQ(EndedWhenDropAllReturned(work, gate, [] { return true; }), 1);
}

TEST_F(AheadWorkOnOneWorker, WorkStartedForTheNextSceneSurvivesOneChange) {
    std::atomic<int> ran{0};
    work.Start("next", [&ran] { return ++ran; });
    work.SceneChanged();
    EXPECT_EQ(work.Take("next"), 1);
    work.Start("stale", [&ran] { return ++ran; });
    work.SceneChanged();
    work.SceneChanged();
    EXPECT_EQ(work.Take("stale"), std::nullopt);
}

TEST_F(AheadWorkOnOneWorker, AJobsExceptionReachesItsTake) {
    HoldTheWorker("busy", 0);
    const auto fail = []() -> int { throw std::runtime_error("broken file"); };
    work.Start("on the taker", fail);  // queued: runs on this thread
    EXPECT_THROW(work.Take("on the taker"), std::runtime_error);
    gate.Open();
    work.Start("on a worker", fail);
    while (work.Done().size() < 2) std::this_thread::yield();
    try {
        work.Take("on a worker");
        ADD_FAILURE() << "the worker's exception was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "broken file");
    }
    EXPECT_EQ(work.Take("busy"), 0);
}

}  // namespace
