// Idle: what a window costs while nothing on it moves. The game sits on its play screen
// (the main scene with its level, a fresh data folder) and, in turns within one run, a
// minimal SDL2 program clears and presents at vsync (bench/startup/MinimalWindow.cpp --loop). After a
// settling time, each is watched for a span: CPU time used (user and system, all threads,
// from /proc) as a share of one core, and frames presented per second (a preloaded probe
// writes a byte per present). Needs an X display: run it under xvfb-run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "startup/ProbedSpawn.h"

namespace {

constexpr double kSettle = 5;   // seconds: the scene loads and its opening tweens end
constexpr double kWatch = 30;   // seconds watched

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// CPU seconds the process has used (fields 14 and 15 of /proc/PID/stat), or -1.
double CpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Bytes the probe wrote so far (one per present).
long Drain(int fd) {
    long n = 0;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) n += got;
    return n;
}

struct Idle {
    double cpuShare = -1;      // of one core
    double presentsPerSecond = 0;
};

Idle Watch(const std::vector<std::string>& argv) {
    Idle out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const pid_t pid = SpawnProbed(argv, {"SDL_AUDIODRIVER=dummy", "HO_PROBE_PRESENT=0"}, fds[1], fds[0]);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return out;
    }
    auto sleepFor = [&](double seconds) {
        const double end = MonotonicSeconds() + seconds;
        while (MonotonicSeconds() < end) {
            Drain(fds[0]);  // keeps the pipe from filling
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    sleepFor(kSettle);
    Drain(fds[0]);
    const double cpu0 = CpuSeconds(pid), t0 = MonotonicSeconds();
    long presents = 0;
    const double end = t0 + kWatch;
    while (MonotonicSeconds() < end) {
        presents += Drain(fds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double cpu1 = CpuSeconds(pid), t1 = MonotonicSeconds();
    presents += Drain(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    if (cpu0 < 0 || cpu1 < 0) return out;
    out.cpuShare = (cpu1 - cpu0) / (t1 - t0);
    out.presentsPerSecond = static_cast<double>(presents) / (t1 - t0);
    return out;
}

void BM_IdlePlayScreen(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run)");
        return;
    }
    const std::string data = std::filesystem::temp_directory_path() / ("ho-idle-" + std::to_string(getpid()));
    Idle game, vsync;
    for (auto _ : state) {
        vsync = Watch({HO_MINIMAL_WINDOW, "--loop"});
        std::filesystem::remove_all(data);
        game = Watch({HO_EXECUTABLE, "--offline", "--scene", "1", "--data-dir", data});
        std::filesystem::remove_all(data);
        if (game.cpuShare < 0 || vsync.cpuShare < 0) {
            state.SkipWithError("a program did not run");
            break;
        }
        state.SetIterationTime(kWatch);
    }
    state.counters["game_cpu_pct"] = 100 * game.cpuShare;
    state.counters["vsync_cpu_pct"] = 100 * vsync.cpuShare;
    state.counters["ratio"] = vsync.cpuShare > 0 ? game.cpuShare / vsync.cpuShare : 0;
    state.counters["game_presents_per_s"] = game.presentsPerSecond;
    state.counters["vsync_presents_per_s"] = vsync.presentsPerSecond;
}
BENCHMARK(BM_IdlePlayScreen)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
