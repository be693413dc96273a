// Time: the clocks of the running Engine. Game time is real time scaled by timeScale
// (0 stops it); both frame durations are kept. Read through the static accessors, which
// refer to the current Engine.
#pragma once

namespace eng {

class Time {
public:
    struct State {
        double time = 0;              // game seconds since start
        double realtime = 0;          // real seconds since start
        double deltaTime = 0;         // game seconds of this frame
        double unscaledDeltaTime = 0; // real seconds of this frame
        double timeScale = 1;         // game time per real time
        long long frameCount = 0;     // frames begun so far
        int targetFrameRate = 60;     // frames per second the backend aims for
        double maximumDeltaTime = 1.0 / 3.0;  // a longer real frame counts as this much game time
    };

    static float time();
    static float realtimeSinceStartup();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace eng
