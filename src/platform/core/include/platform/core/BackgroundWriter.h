// BackgroundWriter: one writer thread for work that must reach the disk but not hold up a
// frame (the game's save: serialising, hashing and committing a record). Submit hands it a
// job; a job still waiting when the next comes is dropped for it (the newest wins, so saves
// that queue up behind a slow commit coalesce into one). Jobs run one at a time, in the
// order they were submitted, and each starts as soon as the one before ends.
// Flush waits until nothing is waiting or running: at exit, at a scene change, when the
// application is paused, and before anything reads back what the jobs write.
// Where no thread can be started (a browser build without threads) jobs run on the calling
// thread instead, after the frame that asked: one part of a job after each frame
// (AfterFrame), what is left at Flush.
#pragma once

#include <functional>

namespace eng {

class BackgroundWriter {
public:
    static void Submit(std::function<void()> job);
    // A job in parts: each call runs its next part and returns true while parts are left. On
    // the thread the parts run back to back; without one, one part runs after each frame, so
    // a long job is spread over frames instead of holding up one. A newer job waits until the
    // one begun has run its last part (it is never dropped half done).
    static void SubmitInParts(std::function<bool()> job);
    static void Flush();
    // Called by the frame loop once a frame is over: where there is no thread, runs the next
    // part of the job begun or of the one waiting.
    static void AfterFrame();
    // Runs every job on the calling thread as where no thread can start (tests of that path);
    // flushes first.
    static void SetThreadless(bool threadless);
    // Flushes, then ends the thread (a later Submit starts a new one).
    static void Stop();
    // Jobs submitted so far, jobs run so far, and submitted jobs dropped for a newer one.
    static long long jobsSubmitted();
    static long long jobsRun();
    static long long jobsReplaced();
};

}  // namespace eng
