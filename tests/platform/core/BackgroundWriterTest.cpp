// BackgroundWriter: jobs run off the caller's thread, one at a time and in order; a job that
// waits while another runs is replaced by a newer one; Flush returns only once all are done.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/BackgroundWriter.h"

namespace {

using eng::BackgroundWriter;

TEST(BackgroundWriter, SavesQueuedBehindARunningOneCoalesceIntoTheNewest) {
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    std::mutex mutex;
    std::vector<int> ran;
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    const long long replacedBefore = BackgroundWriter::jobsReplaced();
    BackgroundWriter::Submit([&] {
        ranOn = std::this_thread::get_id();
        started = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back(0);
    });
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 1; i <= 3; ++i)
        BackgroundWriter::Submit([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(i);
        });
    release = true;
    BackgroundWriter::Flush();
    EXPECT_EQ(ran, (std::vector<int>{0, 3}));
    EXPECT_EQ(BackgroundWriter::jobsReplaced() - replacedBefore, 2);
    EXPECT_NE(ranOn, caller);
}

TEST(BackgroundWriter, FlushWaitsForTheRunningJobAndStopEndsTheThread) {
    std::atomic<bool> done{false};
    BackgroundWriter::Submit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        done = true;
    });
    BackgroundWriter::Flush();
    EXPECT_TRUE(done);
    BackgroundWriter::Stop();
    // A job after Stop starts a new thread and is still run.
    std::atomic<bool> again{false};
    BackgroundWriter::Submit([&] { again = true; });
    BackgroundWriter::Flush();
    EXPECT_TRUE(again);
}

}  // namespace
