// Options: the command line of hidden-objects. Every value is checked here, so a bad
// option or value ends the program with exit code 2 and one line naming it, before
// anything is opened.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services/AppSettings.h"

namespace app {

struct Options {
    std::string dataDir;            // --data-dir
    bool headless = false;          // --headless
    long long frames = -1;          // --frames; -1 = until quit
    double dt = 1.0 / 60.0;         // --dt, fixed step in seconds
    int width = 540;                // --size
    int height = 960;
    int scene = 0;                  // --scene, build index
    std::string script;             // --script
    bool autoplay = false;          // --autoplay: the built-in player plays
    bool walk = false;              // --walk SEED[:STEPS]: the random player walk
    std::uint64_t walkSeed = 0;
    int walkSteps = 2000;
    std::string walkReplay;         // --walk-replay: actions to play instead of choosing
    std::string walkActions;        // --walk-actions: where the walk writes its actions
    bool walkLabels = true;         // --walk-no-labels clears it
    std::string makeSave;           // --make-save KIND: store a late save and stop
    std::string playSettings;       // --play-settings: the ways to play, stored before the first scene
    std::string screenshot;         // --screenshot
    std::string log;                // --log
    std::string frameTimes;         // --frame-times: one line a frame, its own time
    std::string dumpState;          // --dump-state
    bool offline = false;           // --offline
    bool seedSet = false;           // --seed given
    std::uint64_t seed = 0;         // --seed
    std::string remoteConfig;       // --remote-config
    eng::AdsMode ads = eng::AdsMode::Fill;  // --ads

    enum class Result { Run, Exit, Error };
    // Run: go on. Exit: --help or --version was printed (exit 0). Error: message holds the one line.
    static Result Parse(int argc, char** argv, Options& out, std::string& message);
    // Copies the service settings into the process-wide AppSettings.
    void Apply(eng::AppSettings& settings) const;
};

}  // namespace app
