// SoakTest: one hour of game time at the fixed step (216,000 frames of 1/60 s) with the
// built-in player playing, run in this process the way the executable runs it (headless
// backend, the game's scenes, the player kept across scene loads), on a small offscreen
// surface so the hour takes minutes. Whenever the player's plan ends, a fresh player starts
// it again. The peak resident memory at the end may be at most 5% above the peak after the
// first ten minutes: whatever grows with play time (objects, textures, routines, log or
// record copies) would show here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameInitializer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "reliability/GameProcess.h"

namespace reliability {
namespace {

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
    return 0;
}

// Starts the peak over from the present size, so what earlier tests of this process used
// does not count; false where the kernel does not offer it.
bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

eng::GameObject* StartPlayer(eng::Engine& engine) {
    eng::GameObject* player = engine.CreateGameObject("AutoPlayer");
    engine.DontDestroyOnLoad(player);
    player->AddComponent<AutoPlayer>();
    return player;
}

TEST(Soak, HourOfAutoplayKeepsPeakMemoryWithinFivePercentOfTheTenMinuteMark) {
#ifdef HO_UNDER_ASAN
    GTEST_SKIP() << "216,000 frames under AddressSanitizer take far longer than the test run allows; the "
                    "sanitized runs of the monkey test cover the same scenes";
#endif
    constexpr double kStep = 1.0 / 60;
    constexpr long long kFrames = 60LL * 60 * 60;      // one hour
    constexpr long long kTenMinutes = 60LL * 60 * 10;  // the mark after which nothing should grow
    const fs::path dir = fs::temp_directory_path() / ("ho-rel-soak-" + std::to_string(getpid()));
    fs::remove_all(dir);

    eng::Log::SetStderr(false);
    eng::AppSettings& settings = eng::AppSettings::Get();
    settings.dataDir = (dir / "data").string();
    settings.headless = true;
    settings.offline = true;
    eng::Random::InitState(7);

    eng::HeadlessBackend backend;
    eng::BackendConfig config;
    config.width = 54;
    config.height = 96;
    config.fixedStep = kStep;
    std::string error;
    ASSERT_TRUE(backend.Init(config, error)) << error;
    long peakAtMark = 0, peakAtEnd = 0;
    int plans = 1;
    {
        eng::Engine engine;
        engine.Service<eng::RenderService>().SetDevice(&backend.device());
        engine.Service<eng::Input>();
        GameInitializer::StartUp();
        GameScenes::Register(engine);
        eng::AppHooks::ClearQuitRequest();
        eng::GameObject* player = StartPlayer(engine);
        engine.Service<eng::SceneManager>().LoadScene(0);

        eng::LogCapture log;
        const bool peakReset = ResetPeak();
        for (long long frame = 1; frame <= kFrames; ++frame) {
            backend.PumpEvents([&engine](const eng::InputEvent& e) { engine.Service<eng::Input>().Push(e); });
            engine.Step(backend.FrameDelta());
            if (eng::AppHooks::QuitRequested()) {
                // The plan has run through: play it again from wherever the game now is.
                eng::AppHooks::ClearQuitRequest();
                engine.Destroy(player);
                player = StartPlayer(engine);
                ++plans;
            }
            if (frame == kTenMinutes) peakAtMark = StatusKb("VmHWM");
            if (frame % (kTenMinutes / 2) == 0) {
                std::printf("[ soak     ] %2lld min: VmHWM %ld KB, VmRSS %ld KB, %d plans, %d log lines\n",
                            frame / 3600, StatusKb("VmHWM"), StatusKb("VmRSS"), plans,
                            static_cast<int>(log.Lines().size()));
                std::fflush(stdout);
                log.Clear();  // the capture itself must not be what grows
            }
        }
        peakAtEnd = StatusKb("VmHWM");
        engine.Service<eng::RenderService>().SetDevice(nullptr);
        if (!peakReset) std::printf("[ soak     ] the peak could not be reset; it includes earlier tests\n");
    }
    eng::PlayerPrefs::Close();
    backend.Shutdown();
    fs::remove_all(dir);

    ASSERT_GT(peakAtMark, 0) << "no VmHWM in /proc/self/status";
    RecordProperty("peak_kb_at_10_min", static_cast<int>(peakAtMark));
    RecordProperty("peak_kb_at_60_min", static_cast<int>(peakAtEnd));
    std::printf("[ figures  ] peak %ld KB at 10 min, %ld KB at 60 min (%+.2f%%), %d plans played\n", peakAtMark,
                peakAtEnd, 100.0 * (peakAtEnd - peakAtMark) / peakAtMark, plans);
    EXPECT_LT(static_cast<double>(peakAtEnd), peakAtMark * 1.05);
}

}  // namespace
}  // namespace reliability
