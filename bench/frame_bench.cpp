// Frames a player feels, in the window: the executable runs as a player runs it (SDL's dummy
// video driver, so our rasteriser draws into a window surface, paced at 60 frames a second)
// and writes each frame's own time with --frame-times: its input, update, draw and present,
// without the pacing wait or the rest after it. Each figure stands against an anchor taken
// in the same run.
//
// A find-heavy autoplay: the built-in player plays from a fresh data folder; the frames that
// hand a save to the writer (every find saves) against the frames of the same run that do
// not, and against the 16.7 ms of a 60 Hz frame. Frames in which a scene loads or becomes
// active, and the new scene's first frame (they save too, and flush the writer), are counted
// apart.
//
// Panning: the main scene with its level, the "Tap to play" overlay tapped away, then six
// one-second drags in turns up and down; the frames from the first drag's press to the last
// one's release against the same span of the same scene with no input (the tap alone). The
// gaps between presents are reported beside the frames' own times: a frame that shows
// nothing new is not presented, so a gap of two frames is not a frame of 33 ms. Pinching is
// the same with two fingers spreading apart and closing in turns (zooming in and out).
//
// The change to the play screen: the game started as a player starts it (consent screen,
// fresh data folder), several times; in each start the longest frame of the countdown (from
// 0.2 s on, where the main scene is composed ahead and its pictures made ready) and the
// longest frame of the change (the loading frames, the activation and the play screen's first
// frame), against the 16.7 ms of a 60 Hz frame and the 50 ms a change may take.
//
// HO_FRAME_BENCH_EXECUTABLE names another build's executable to measure instead (an earlier
// build, for a figure before a change).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "startup/ProbedSpawn.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Frame {
    double start = 0;  // seconds since the first frame began
    double ms = 0;     // its own time
    bool presented = false;
    bool saved = false;  // it handed at least one save to the writer
    bool scene = false;  // a scene was loading or became active in it
};

// Runs the executable with args and --frame-times, on SDL's dummy video driver or (onDisplay)
// in a window on the X display; its frames, or none when it failed.
std::vector<Frame> RunFrames(std::vector<std::string> args, bool onDisplay = false) {
    const fs::path times = fs::temp_directory_path() / ("ho-frames-" + std::to_string(getpid()) + ".txt");
    const char* other = std::getenv("HO_FRAME_BENCH_EXECUTABLE");
    args.insert(args.begin(), other && *other ? other : HO_EXECUTABLE);
    args.insert(args.end(), {"--frame-times", times.string()});
    // The probe counts presents (a byte each; a run of these lengths stays well within the
    // pipe's buffer, so the child never waits on it): they must be the frames marked presented.
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "HO_PROBE_PRESENT=0"};
    if (!onDisplay) env.emplace_back("SDL_VIDEODRIVER=dummy");
    const pid_t pid = SpawnProbed(args, env, fds[1], fds[0]);
    close(fds[1]);
    int status = 0;
    const bool ran = pid >= 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    long probed = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) probed += got;
    close(fds[0]);
    std::vector<Frame> frames;
    std::ifstream in(times);
    Frame f;
    long long presented = 0, saves = 0, marked = 0;
    int scene = 0;
    while (in >> f.start >> f.ms >> presented >> saves >> scene) {
        f.presented = presented > 0;
        f.saved = saves > 0;
        f.scene = scene != 0;
        marked += presented;
        frames.push_back(f);
    }
    fs::remove(times);
    if (!ran || marked != probed) return {};
    return frames;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
    return values[i];
}

double Max(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
    state.counters[name + "_frames"] = static_cast<double>(ms.size());
    state.counters[name + "_p50_ms"] = Percentile(ms, 0.50);
    state.counters[name + "_p95_ms"] = Percentile(ms, 0.95);
    state.counters[name + "_max_ms"] = Max(ms);
}

std::string TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("ho-" + name + "-" + std::to_string(getpid()));
}

// 2,700 frames (45 s) of the built-in player from a fresh folder.
void BM_AutoplayFindFrames(benchmark::State& state) {
    const std::string data = TempPath("autoplay-frames");
    std::vector<double> saving, other, changes;
    for (auto _ : state) {
        fs::remove_all(data);
        const std::vector<Frame> frames =
            RunFrames({"--autoplay", "--seed", "1", "--offline", "--frames", "2700", "--data-dir", data});
        fs::remove_all(data);
        if (frames.empty()) {
            state.SkipWithError("the game did not run to its last frame, or its frame times miss presents");
            return;
        }
        double seconds = 0;
        bool sceneBefore = false;
        for (const Frame& f : frames) {
            // The first frame of a scene (after the one that made it active) starts its objects
            // and draws it for the first time: it belongs to the change.
            (f.scene || sceneBefore ? changes : f.saved ? saving : other).push_back(f.ms);
            sceneBefore = f.scene;
            seconds = f.start;
        }
        state.SetIterationTime(seconds);
    }
    Report(state, "save", saving);
    Report(state, "other", other);
    Report(state, "scene_change", changes);
    state.counters["save_max_per_60hz_frame"] = Max(saving) / kFrameMs;
    state.counters["save_p95_per_other_p95"] = Percentile(other, 0.95) > 0 ? Percentile(saving, 0.95) / Percentile(other, 0.95) : 0;
    state.counters["saves_over_60hz_frame"] =
        static_cast<double>(std::count_if(saving.begin(), saving.end(), [](double ms) { return ms > kFrameMs; }));
}
BENCHMARK(BM_AutoplayFindFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

constexpr double kTap = 3.0;         // seconds: the overlay is tapped away
constexpr double kFirstDrag = 4.0;   // the first drag's press
constexpr int kDrags = 6;
constexpr double kDragEvery = 1.05;  // a second of moves, 50 ms between drags
constexpr double kLastRelease = kFirstDrag + (kDrags - 1) * kDragEvery + 1.0;

enum class Gesture { None, Drag, Pinch };

// The input script: the tap, then the gestures, each a second of 60 moves: drags in turns up
// and down the level so the view never rests against an edge, or pinches of two fingers
// about the middle of the screen spreading apart and closing in turns; quit half a second
// after.
std::string GestureScript(Gesture gesture) {
    std::string out = std::to_string(kTap) + " tap 270 480\n";
    char line[96];
    for (int d = 0; gesture == Gesture::Drag && d < kDrags; ++d) {
        const double t0 = kFirstDrag + d * kDragEvery;
        const float y0 = d % 2 == 0 ? 300.f : 700.f, y1 = d % 2 == 0 ? 700.f : 300.f;
        const float x0 = d % 2 == 0 ? 200.f : 340.f, x1 = d % 2 == 0 ? 340.f : 200.f;
        std::snprintf(line, sizeof line, "%.4f down %.1f %.1f\n", t0, x0, y0);
        out += line;
        for (int i = 1; i <= 60; ++i) {
            const float k = static_cast<float>(i) / 60.f;
            std::snprintf(line, sizeof line, "%.4f %s %.1f %.1f\n", t0 + i / 60.0, i == 60 ? "up" : "move",
                          x0 + (x1 - x0) * k, y0 + (y1 - y0) * k);
            out += line;
        }
    }
    for (int d = 0; gesture == Gesture::Pinch && d < kDrags; ++d) {
        const double t0 = kFirstDrag + d * kDragEvery;
        // The fingers' distance from the middle, in pixels along the vertical: twice as far, then
        // back (the zoom of a fresh game's first area spans 2.4 times).
        const float r0 = d % 2 == 0 ? 80.f : 160.f, r1 = d % 2 == 0 ? 160.f : 80.f;
        for (int i = 0; i <= 60; ++i) {
            const float r = r0 + (r1 - r0) * static_cast<float>(i) / 60.f;
            const char* what = i == 0 ? "down" : i == 60 ? "up" : "move";
            for (int finger = 0; finger < 2; ++finger) {
                std::snprintf(line, sizeof line, "%.4f %s 270.0 %.1f finger %d\n", t0 + i / 60.0, what,
                              finger == 0 ? 480.f - r : 480.f + r, finger);
                out += line;
            }
        }
    }
    return out + std::to_string(kLastRelease + 0.5) + " quit\n";
}

// The frames of one run that begin between the first press and the last release, and the
// gaps between the presents among them.
struct Span {
    std::vector<double> ms, presentedMs, gaps;
};

Span RunGesture(Gesture gesture, const std::string& data, bool onDisplay) {
    const std::string script = TempPath("gesture-script") + ".txt";
    std::ofstream(script) << GestureScript(gesture);
    fs::remove_all(data);
    const std::vector<Frame> frames =
        RunFrames({"--scene", "1", "--offline", "--script", script, "--data-dir", data}, onDisplay);
    fs::remove_all(data);
    fs::remove(script);
    Span span;
    double lastPresent = -1;
    for (const Frame& f : frames) {
        if (f.start < kFirstDrag || f.start > kLastRelease) continue;
        span.ms.push_back(f.ms);
        if (!f.presented) continue;
        span.presentedMs.push_back(f.ms);
        if (lastPresent >= 0) span.gaps.push_back(1e3 * (f.start - lastPresent));
        lastPresent = f.start;
    }
    return span;
}

void GestureFrames(benchmark::State& state, Gesture gesture, bool onDisplay) {
    if (onDisplay && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    const std::string name = gesture == Gesture::Pinch ? "pinch" : "pan";
    const std::string data = TempPath(name + "-frames");
    Span moving, still;
    for (auto _ : state) {
        still = RunGesture(Gesture::None, data, onDisplay);
        moving = RunGesture(gesture, data, onDisplay);
        if (moving.ms.empty() || still.ms.empty()) {
            state.SkipWithError("the game did not run its script, or its frame times miss presents");
            return;
        }
        state.SetIterationTime(kLastRelease - kFirstDrag);
    }
    Report(state, name, moving.ms);
    Report(state, name + "_presented", moving.presentedMs);
    Report(state, name + "_present_gap", moving.gaps);
    Report(state, "still", still.ms);
    state.counters[name + "_p95_per_60hz_frame"] = Percentile(moving.ms, 0.95) / kFrameMs;
    state.counters[name + "_p95_per_still_p95"] =
        Percentile(still.ms, 0.95) > 0 ? Percentile(moving.ms, 0.95) / Percentile(still.ms, 0.95) : 0;
}

void BM_PanFrames(benchmark::State& state) { GestureFrames(state, Gesture::Drag, false); }
BENCHMARK(BM_PanFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The same in a window on the X display (under xvfb-run: the machine's GL).
void BM_PanFramesOnDisplay(benchmark::State& state) { GestureFrames(state, Gesture::Drag, true); }
BENCHMARK(BM_PanFramesOnDisplay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_PinchFrames(benchmark::State& state) { GestureFrames(state, Gesture::Pinch, false); }
BENCHMARK(BM_PinchFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_PinchFramesOnDisplay(benchmark::State& state) { GestureFrames(state, Gesture::Pinch, true); }
BENCHMARK(BM_PinchFramesOnDisplay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

constexpr int kStarts = 7;            // starts measured
constexpr double kCountdownFrom = 0.2;  // seconds: the consent screen's own first frames are left out
constexpr double kChangeGoalMs = 50;  // the longest frame a scene change may take

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

// A player's starts, each from a fresh folder to a second after the play screen came.
void SceneChangeFrames(benchmark::State& state, bool onDisplay) {
    if (onDisplay && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    const std::string data = TempPath("change-frames");
    std::vector<double> countdown, change;  // the longest of each start
    for (auto _ : state) {
        double seconds = 0;
        for (int run = 0; run < kStarts; ++run) {
            fs::remove_all(data);
            const std::vector<Frame> frames =
                RunFrames({"--offline", "--frames", "190", "--data-dir", data}, onDisplay);
            fs::remove_all(data);
            double longestCountdown = 0, longestChange = 0;
            bool changing = false, changed = false;
            for (const Frame& f : frames) {
                // The play screen's first frame follows the one that made it active.
                if (f.scene || changing) {
                    longestChange = std::max(longestChange, f.ms);
                    changed = changed || !f.scene;
                } else if (!changed && f.start >= kCountdownFrom) {
                    longestCountdown = std::max(longestCountdown, f.ms);
                }
                changing = f.scene;
                seconds += f.ms / 1e3;
            }
            if (!changed) {
                state.SkipWithError("the game did not reach the play screen, or its frame times miss presents");
                return;
            }
            countdown.push_back(longestCountdown);
            change.push_back(longestChange);
        }
        state.SetIterationTime(seconds);
    }
    state.counters["starts"] = static_cast<double>(change.size());
    state.counters["countdown_max_median_ms"] = Median(countdown);
    state.counters["countdown_max_max_ms"] = Max(countdown);
    state.counters["change_max_median_ms"] = Median(change);
    state.counters["change_max_max_ms"] = Max(change);
    state.counters["countdown_median_per_60hz_frame"] = Median(countdown) / kFrameMs;
    state.counters["change_median_per_50ms"] = Median(change) / kChangeGoalMs;
}

void BM_SceneChangeFrames(benchmark::State& state) { SceneChangeFrames(state, false); }
BENCHMARK(BM_SceneChangeFrames)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_SceneChangeFramesOnDisplay(benchmark::State& state) { SceneChangeFrames(state, true); }
BENCHMARK(BM_SceneChangeFramesOnDisplay)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
