// BackgroundWriter: jobs run off the caller's thread, one at a time and in order; a job that
// waits while another runs is replaced by a newer one; Flush returns only once all are done.
// Without a thread, a job's parts run one after each frame.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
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

TEST(BackgroundWriter, WithoutAThreadOnePartRunsAfterEachFrameAndANewerJobWaitsForTheOneBegun) {
    BackgroundWriter::SetThreadless(true);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> ran;
    auto inParts = [&](const std::string& name, int parts) {
        auto left = std::make_shared<int>(parts);
        BackgroundWriter::SubmitInParts([&ran, caller, name, left, parts] {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ran.push_back(name + std::to_string(parts - *left));
            return --*left > 0;
        });
    };
    inParts("a", 3);
    EXPECT_TRUE(ran.empty());  // nothing runs in the frame that asked
    BackgroundWriter::AfterFrame();
    inParts("b", 2);  // waits for a's last part, then is replaced by c
    inParts("c", 2);
    BackgroundWriter::AfterFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "a1"}));
    BackgroundWriter::AfterFrame();
    BackgroundWriter::AfterFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "a1", "a2", "c0"}));
    BackgroundWriter::Flush();  // the rest at once
    EXPECT_EQ(ran, (std::vector<std::string>{"a0", "a1", "a2", "c0", "c1"}));
    BackgroundWriter::SetThreadless(false);
}

}  // namespace
