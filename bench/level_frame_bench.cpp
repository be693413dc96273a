// The busiest level in the real main scene: one frame of update and draw at 1080x1920 on the
// headless backend. The busiest level is the built basic, premium or doodle level whose
// template holds the most objects (the first in path order among equals); it is chosen as
// the home menu chooses a level and the main scene is loaded as the executable loads it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/play/RegisterGameComponents.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderService.h"
#include "platform/scene/RegisterEngineComponents.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppSettings.h"

namespace fs = std::filesystem;

namespace {

int CountObjects(const nlohmann::json& node) {
    int n = 1;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) n += CountObjects(child);
    return n;
}

struct Busiest {
    std::string set;  // basic, premium or doodle
    int index = -1;
    int objects = 0;
};

Busiest FindBusiest() {
    Busiest best;
    std::vector<fs::path> files;
    for (const char* set : {"basic", "premium", "doodle"}) {
        const fs::path dir = fs::path(HO_GENERATED_DIR) / "levels" / set;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (fs::exists(entry.path() / "level.template.json")) files.push_back(entry.path() / "level.template.json");
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file);
        const auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;
        const int n = CountObjects(doc);
        if (n > best.objects) {
            best.objects = n;
            best.set = file.parent_path().parent_path().filename().string();
            best.index = std::stoi(file.parent_path().filename().string());
        }
    }
    return best;
}

// The running game: backend, engine and the main scene with the busiest level.
struct Game {
    Busiest level;
    std::unique_ptr<eng::HeadlessBackend> backend;
    std::unique_ptr<eng::Engine> engine;
    std::string error;

    Game() {
        eng::Log::SetStderr(false);
        level = FindBusiest();
        if (level.index < 0) {
            error = "no built levels under " HO_GENERATED_DIR "/levels";
            return;
        }
        const fs::path data = fs::temp_directory_path() / "ho-level-frame-bench";
        fs::remove_all(data);
        eng::AppSettings& settings = eng::AppSettings::Get();
        settings.dataDir = data.string();
        settings.headless = true;
        settings.offline = true;

        eng::BackendConfig config;
        config.width = 1080;
        config.height = 1920;
        backend = std::make_unique<eng::HeadlessBackend>();
        if (!backend->Init(config, error)) return;
        engine = std::make_unique<eng::Engine>();
        engine->Service<eng::RenderService>().SetDevice(&backend->device());
        engine->Service<eng::Input>();
        GameInitializer::StartUp();
        eng::RegisterEngineComponents();
        RegisterGameComponents();
        GameScenes::Register(*engine);
        GameManager* gm = GameManager::Instance();
        gm->IsDoodleArt = level.set == "doodle";
        gm->PlayUserChoiseLevel = true;
        gm->currentLevelNo = level.index;
        gm->_LevelMode = level.set == "doodle"    ? LevelMode::DoodleLevel
                         : level.set == "premium" ? LevelMode::PremiumLevel
                                                  : LevelMode::BasicLevel;
        engine->Service<eng::SceneManager>().LoadScene(1);
        for (int i = 0; i < 120; ++i) engine->Step(1.0 / 60.0);  // past the opening animations
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void Label(benchmark::State& state, const Game& game) {
    state.SetLabel(game.level.set + "/" + std::to_string(game.level.index) + ", " +
                   std::to_string(game.level.objects) + " objects in its template, " +
                   std::to_string(game.engine->AllObjects(true).size()) + " in the scene");
}

void BM_BusiestLevelFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.engine) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.engine->Service<eng::RenderService>().SetDevice(&game.backend->device());
    for (auto _ : state) game.engine->Step(1.0 / 60.0);
    Label(state, game);
}
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMillisecond);

// The same frames drawn to a device that rasterises nothing: the main thread's share of a
// frame whose pixels a GPU fills (the browser's and the desktop window's case), that is the
// update, the sprite pass, the canvases and every device call.
void BM_BusiestLevelFrameNoRaster(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.engine) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    eng::NullRenderDevice device(game.backend->device().width(), game.backend->device().height());
    game.engine->Service<eng::RenderService>().SetDevice(&device);
    for (int i = 0; i < 3; ++i) game.engine->Step(1.0 / 60.0);  // texts and pictures made for this device
    for (auto _ : state) game.engine->Step(1.0 / 60.0);
    game.engine->Service<eng::RenderService>().SetDevice(&game.backend->device());
    Label(state, game);
}
BENCHMARK(BM_BusiestLevelFrameNoRaster)->Unit(benchmark::kMillisecond);

// The same frames without a render device: the update share of the frame.
void BM_BusiestLevelUpdateOnly(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.engine) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.engine->Service<eng::RenderService>().SetDevice(nullptr);
    for (auto _ : state) game.engine->Step(1.0 / 60.0);
    game.engine->Service<eng::RenderService>().SetDevice(&game.backend->device());
    Label(state, game);
}
BENCHMARK(BM_BusiestLevelUpdateOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
