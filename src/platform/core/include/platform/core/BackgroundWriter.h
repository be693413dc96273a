// BackgroundWriter: one writer thread for work that must reach the disk but not hold up a
// frame (the game's save: serialising, hashing and committing a record). Submit hands it a
// job; a job still waiting when the next comes is dropped for it (the newest wins, so saves
// that queue up behind a slow commit coalesce into one). Jobs run one at a time, in the
// order they were submitted, and each starts as soon as the one before ends.
// Flush waits until nothing is waiting or running: at exit, at a scene change, when the
// application is paused, and before anything reads back what the jobs write.
// Where no thread can be started (a browser build without threads) the waiting job runs on
// the calling thread at the next AfterFrame or Flush instead, after the frame that asked.
#pragma once

#include <functional>

namespace eng {

class BackgroundWriter {
public:
    static void Submit(std::function<void()> job);
    static void Flush();
    // Called by the frame loop once a frame is over: runs a waiting job where there is no thread.
    static void AfterFrame();
    // Flushes, then ends the thread (a later Submit starts a new one).
    static void Stop();
    // Jobs run so far, and submitted jobs dropped for a newer one.
    static long long jobsRun();
    static long long jobsReplaced();
};

}  // namespace eng
