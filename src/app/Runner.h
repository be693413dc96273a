// Runner: one run of the executable. It opens the chosen backend, puts the engine's render
// device and input behind it, connects the backend's lifecycle and capabilities to the
// engine and the platform's services (once), plays the --script, and hands the backend a
// function that runs exactly one frame (input, scripted actions, Engine::Step). With
// --autoplay the built-in player (or the player walk) is created before the first frame; its
// quit request (AppHooks) ends the run after that frame. At the end it writes the
// --screenshot of the last frame and the --dump-state record. With --frame-times each frame's
// own time (from its input to its present, without the rest or the pacing wait after it) is
// written as it ends, so a benchmark can read the frames a player feels.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Options.h"

namespace eng {
class Backend;
class Engine;
class HeadlessBackend;
}  // namespace eng

namespace app {

class ScriptPlayer;

class Runner {
public:
    explicit Runner(Options options);
    ~Runner();

    // The process exit code: 0 done, 1 the platform or an output failed or progress could
    // not be saved before the exit, 2 a bad value, 3 the player walk found a fault.
    int Run();

private:
    bool Frame();  // one frame; false to stop
    bool WriteStateDump() const;

    Options options_;                          // the command line
    std::unique_ptr<eng::Backend> backend_;    // window or headless
    eng::HeadlessBackend* headless_ = nullptr; // backend_ when headless, for scripted input
    std::unique_ptr<eng::Engine> engine_;      // the running engine (destroyed before the backend)
    std::unique_ptr<ScriptPlayer> script_;     // --script, when given
    long long framesRun_ = 0;                  // frames stepped so far
    bool screenshotTaken_ = false;             // --screenshot written (or tried)
    bool screenshotOk_ = true;                 // whether writing it worked
    std::FILE* frameTimes_ = nullptr;          // --frame-times, when given
    bool frameTimesFailed_ = false;            // a line of it could not be written
    std::chrono::steady_clock::time_point firstFrame_;  // when the first frame began
};

}  // namespace app
