// Start-up: time from launching a process to its first interactive frame, for the game and
// for a minimal SDL2 program that opens a window and presents one frame, measured in turns
// within one run. Both run with SDL's dummy video driver (no display needed) under a
// preloaded probe that notes the clock at a chosen present and ends the process there.
//
// The game is started as a player starts it, on the consent screen (no --scene), with a fresh
// data folder (a first start) and with the folder of an earlier start (every later start),
// and, as a third figure, straight in its main scene (--scene 1) with a fresh folder.
// Its first interactive frame is its first frame: it shows the screen laid out (the consent
// screen's first and second frames are the same picture), and input from then on is taken:
// a scripted press after it reaches the HUD's Home button and opens the menu. The second
// present is noted too: it comes a paced frame (1/60 s) after the first.
//
// Launch to the first tappable play screen: the game as a player starts it, noted at the
// first present of the screen after the consent screen (the probe's change mode), against a
// minimal SDL2 program that loads one 2048x2048 PNG (the first level's picture scaled to that
// size, written once per run) and presents it.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "startup/ProbedSpawn.h"

namespace {

long long NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Seconds from spawning argv to the probe's note at the given present (a number, or
// "change"); negative on failure.
double TimeToPresent(const std::vector<std::string>& argv, const std::string& present) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const long long start = NowNs();
    const pid_t pid = SpawnProbed(
        argv, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HO_PROBE_PRESENT=" + present},
        fds[1], fds[0]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (text.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return (std::atoll(text.c_str()) - start) / 1e9;
}

// Times the game started with extraArgs against the minimal program, in turns: with a fresh
// data folder each time (a first start), or again and again on one (every later start).
void StartToInteractiveFrame(benchmark::State& state, const std::vector<std::string>& extraArgs, bool fresh) {
    double gameTotal = 0, minimalTotal = 0, secondTotal = 0;
    long runs = 0;
    const std::string data = std::filesystem::temp_directory_path() / ("ho-startup-" + std::to_string(getpid()));
    std::vector<std::string> argv{HO_EXECUTABLE};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    for (const char* a : {"--offline", "--data-dir"}) argv.emplace_back(a);
    argv.push_back(data);
    std::filesystem::remove_all(data);
    if (!fresh && TimeToPresent(argv, "1") < 0) {
        state.SkipWithError("the game did not reach its first frame");
        return;
    }
    for (auto _ : state) {
        if (fresh) std::filesystem::remove_all(data);
        const double minimal = TimeToPresent({HO_MINIMAL_WINDOW}, "1");
        const double game = TimeToPresent(argv, "1");
        if (fresh) std::filesystem::remove_all(data);
        const double second = TimeToPresent(argv, "2");
        if (minimal < 0 || game < 0 || second < 0) {
            state.SkipWithError("a program did not reach its frame");
            break;
        }
        state.SetIterationTime(game);
        gameTotal += game;
        minimalTotal += minimal;
        secondTotal += second;
        ++runs;
    }
    std::filesystem::remove_all(data);
    if (runs == 0) return;
    state.counters["game_ms"] = 1e3 * gameTotal / runs;
    state.counters["minimal_sdl_ms"] = 1e3 * minimalTotal / runs;
    state.counters["ratio"] = gameTotal / minimalTotal;
    state.counters["second_frame_ms"] = 1e3 * secondTotal / runs;
}

// A player's first start: the consent screen, a fresh data folder.
void BM_StartToInteractiveFrame(benchmark::State& state) { StartToInteractiveFrame(state, {}, true); }
BENCHMARK(BM_StartToInteractiveFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Every later start: the consent screen, the data folder of an earlier start.
void BM_StartToInteractiveFrameAgain(benchmark::State& state) { StartToInteractiveFrame(state, {}, false); }
BENCHMARK(BM_StartToInteractiveFrameAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Straight into the main scene with its level, a fresh data folder.
void BM_StartToInteractiveFrameMainScene(benchmark::State& state) {
    StartToInteractiveFrame(state, {"--scene", "1"}, true);
}
BENCHMARK(BM_StartToInteractiveFrameMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A file removed when the program ends.
struct TemporaryFile {
    std::string path;
    ~TemporaryFile() {
        if (!path.empty()) std::filesystem::remove(path);
    }
};

// The anchor's picture: the first level's whole picture (the one its map keeps) scaled to
// 2048x2048; "" when it cannot be made.
std::string AnchorPicture() {
    static const TemporaryFile file{[] {
        const std::string out = std::filesystem::temp_directory_path() / ("ho-anchor-" + std::to_string(getpid()) + ".png");
        SDL_Surface* level = IMG_Load(HO_GENERATED_DIR "/levels/basic/00/map/picture.png");
        if (!level) return std::string();
        SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_ABGR8888);
        const bool ok = square && SDL_BlitScaled(level, nullptr, square, nullptr) == 0 && IMG_SavePNG(square, out.c_str()) == 0;
        SDL_FreeSurface(square);
        SDL_FreeSurface(level);
        return ok ? out : std::string();
    }()};
    return file.path;
}

// Launch to the first frame of the play screen, a first start (fresh folder) or a later one.
void StartToPlayScreen(benchmark::State& state, bool fresh) {
    const std::string picture = AnchorPicture();
    if (picture.empty()) {
        state.SkipWithError("the anchor's picture could not be made");
        return;
    }
    double gameTotal = 0, anchorTotal = 0;
    long runs = 0;
    const std::string data = std::filesystem::temp_directory_path() / ("ho-playscreen-" + std::to_string(getpid()));
    const std::vector<std::string> argv{HO_EXECUTABLE, "--offline", "--data-dir", data};
    std::filesystem::remove_all(data);
    if (!fresh && TimeToPresent(argv, "change") < 0) {
        state.SkipWithError("the game did not reach its play screen");
        return;
    }
    for (auto _ : state) {
        if (fresh) std::filesystem::remove_all(data);
        const double anchor = TimeToPresent({HO_PICTURE_WINDOW, picture}, "1");
        const double game = TimeToPresent(argv, "change");
        if (anchor < 0 || game < 0) {
            state.SkipWithError("a program did not reach its frame");
            break;
        }
        state.SetIterationTime(game);
        gameTotal += game;
        anchorTotal += anchor;
        ++runs;
    }
    std::filesystem::remove_all(data);
    if (runs == 0) return;
    state.counters["game_ms"] = 1e3 * gameTotal / runs;
    state.counters["png_anchor_ms"] = 1e3 * anchorTotal / runs;
    state.counters["ratio"] = gameTotal / anchorTotal;
}

void BM_StartToPlayScreen(benchmark::State& state) { StartToPlayScreen(state, true); }
BENCHMARK(BM_StartToPlayScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToPlayScreenAgain(benchmark::State& state) { StartToPlayScreen(state, false); }
BENCHMARK(BM_StartToPlayScreenAgain)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
