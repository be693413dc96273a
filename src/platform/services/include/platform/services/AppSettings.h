// AppSettings: the process-wide settings the command line (or a test) sets before the game
// starts, read by the platform services: data folder, headless mode, network reachability,
// random seed, remote configuration source and the ad stand-in's behaviour.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

enum class AdsMode { Fill, NoFill, Fail };

struct AppSettings {
    std::string dataDir;            // data folder; empty = the XDG default
    bool headless = false;          // no window, no audio device, fixed step
    bool offline = false;           // internet reachability reads as none
    std::uint64_t seed = 0;         // random seed
    bool seedSet = false;           // whether --seed was given
    std::string remoteConfig;       // remote configuration source (file path or http(s) address); empty = none
    double remoteConfigDelay = 0.5; // seconds of real time before the configuration answers
    AdsMode ads = AdsMode::Fill;    // ad stand-in: fill, nofill or fail
    double adLoadDelay = 0.5;       // seconds of real time an ad takes to load

    static AppSettings& Get();      // the process-wide instance
};

}  // namespace eng
