// Runner: start-up order matters: log file first (so every later line reaches it), then
// settings and seed, then the backend, then the engine whose services use the device.
// The engine goes before the backend at the end, so no texture outlives its renderer.
#include "Runner.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "RegisterGameScenes.h"
#include "ScriptPlayer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/PlayerWalk.h"
#include "game/autoplay/SaveMaker.h"
#include "game/state/AccessSettings.h"
#include "game/state/GameInitializer.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/backend/WindowBackend.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/InputScript.h"
#include "platform/core/BackgroundWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/File.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreStatus.h"

namespace app {

Runner::Runner(Options options) : options_(std::move(options)) {}

Runner::~Runner() {
    if (backend_) backend_->SetEvents({});  // nothing more reaches the engine
    engine_.reset();
    eng::BackgroundWriter::Stop();  // the saves still on their way are stored first
    // Values set without a save of their own (the remote ad settings) reach the disk here,
    // with the backend's after-flush call.
    eng::PlayerPrefs::Close();
    if (backend_) {
        backend_->Disconnect();
        backend_->Shutdown();
    }
    eng::Log::CloseFile();
    if (frameTimes_) std::fclose(frameTimes_);
}

int Runner::Run() {
    if (!options_.log.empty() && !eng::Log::OpenFile(options_.log)) {
        std::fprintf(stderr, "hidden-objects: --log: cannot write '%s'\n", options_.log.c_str());
        return 2;
    }
    if (!options_.frameTimes.empty() && !(frameTimes_ = std::fopen(options_.frameTimes.c_str(), "w"))) {
        std::fprintf(stderr, "hidden-objects: --frame-times: cannot write '%s'\n", options_.frameTimes.c_str());
        return 2;
    }
    eng::InputScript script;
    if (!options_.script.empty()) {
        std::string error;
        if (!script.Load(options_.script, error)) {
            std::fprintf(stderr, "hidden-objects: --script: %s\n", error.c_str());
            return 2;
        }
    }
    options_.Apply(eng::AppSettings::Get());
    const std::string folder = options_.dataDir.empty() ? eng::DataFolder::DefaultPath() : options_.dataDir;
    const std::string unusable = eng::DataFolder::Unusable(folder);
    if (!unusable.empty()) {
        std::fprintf(stderr, "hidden-objects: the data folder \"%s\" cannot be used: %s\n", folder.c_str(),
                     unusable.c_str());
        return 2;
    }
    if (options_.seedSet) eng::Random::InitState(options_.seed);

    eng::BackendConfig config;
    config.width = options_.width;
    config.height = options_.height;
    config.fixedStep = options_.dt;
    if (options_.headless) {
        auto headless = std::make_unique<eng::HeadlessBackend>();
        headless_ = headless.get();
        backend_ = std::move(headless);
    } else {
        backend_ = eng::CreateWindowBackend();
    }
    std::string error;
    if (!backend_->Init(config, error)) {
        std::fprintf(stderr, "hidden-objects: cannot open the %s: %s\n",
                     options_.headless ? "offscreen surface" : "window", error.c_str());
        return 1;
    }

    engine_ = std::make_unique<eng::Engine>();
    engine_->Service<eng::RenderService>().SetDevice(&backend_->device());
    // On a screen, a frame that shows nothing new is not drawn and the loop rests (headless
    // runs keep drawing every frame: tests and screenshots count on it).
    if (!options_.headless) engine_->Service<eng::RenderService>().SetSkipUnchangedFrames(true);
    // The platform's pause, resizes and lost screens reach the engine from here on, and its
    // sound, haptics, opener, store and content hooks are in place before the progress loads.
    backend_->Connect(*engine_);
    engine_->Service<eng::Input>();
    if (!options_.script.empty()) {
        eng::Engine* engine = engine_.get();
        ScriptPlayer::Sink sink;
        if (headless_) sink = [this](const eng::InputEvent& e) { headless_->Inject(e); };
        else sink = [engine](const eng::InputEvent& e) { engine->Service<eng::Input>().Push(e); };
        script_ = std::make_unique<ScriptPlayer>(std::move(script), std::move(sink));
    }
    GameInitializer::StartUp();  // progress loaded before any scene starts
    // From here on a save costs the frame a copy of the record; the writer thread does the rest.
    Tolm_SaveLoad::SetWriteInBackground(true);
    if (!options_.playSettings.empty()) {
        std::string unused;  // the options' check has already taken the text
        AccessSettings::SetFromText(options_.playSettings, unused);
    }
    RegisterGameScenes(*engine_);
    if (!options_.makeSave.empty()) {
        std::string problem;
        if (SaveMaker::Make(*engine_, options_.makeSave, problem)) return 0;
        std::fprintf(stderr, "hidden-objects: --make-save: %s\n", problem.c_str());
        return 1;
    }
    eng::AppHooks::ClearQuitRequest();
    if (options_.autoplay) {
        // The built-in player outlives every scene load; it ends the run through the quit hook.
        eng::GameObject* player = engine_->CreateGameObject("AutoPlayer");
        engine_->DontDestroyOnLoad(player);
        player->AddComponent<AutoPlayer>();
    }
    if (options_.walk) {
        PlayerWalk::Config walk;
        walk.seed = options_.walkSeed;
        walk.steps = options_.walkSteps;
        walk.actionsFile = options_.walkActions;
        walk.checkLabels = options_.walkLabels;
        if (!options_.walkReplay.empty() && !PlayerWalk::ReadActions(options_.walkReplay, walk.replay)) {
            std::fprintf(stderr, "hidden-objects: --walk-replay: cannot read '%s'\n", options_.walkReplay.c_str());
            return 2;
        }
        eng::GameObject* player = engine_->CreateGameObject("PlayerWalk");
        engine_->DontDestroyOnLoad(player);
        player->AddComponent<PlayerWalk>()->Configure(std::move(walk));
    }
    auto& scenes = engine_->Service<eng::SceneManager>();
    if (scenes.sceneCountInBuildSettings() > 0) {
        if (options_.scene >= scenes.sceneCountInBuildSettings()) {
            std::fprintf(stderr, "hidden-objects: --scene: no scene %d (the game has %d)\n", options_.scene,
                         scenes.sceneCountInBuildSettings());
            return 2;
        }
        scenes.LoadScene(options_.scene);  // between frames: active before the first frame
    }

    if (options_.frames != 0) backend_->Run([this] { return Frame(); });

    int code = eng::AppHooks::QuitExitCode();
    if (!options_.screenshot.empty() && !screenshotTaken_) {
        // The run ended without a known last frame (window closed): save what was drawn last.
        screenshotOk_ = backend_->device().SavePng(options_.screenshot);
        if (!screenshotOk_) eng::Log::Error(fmt::format("Screenshot {} could not be written", options_.screenshot));
    }
    if (!screenshotOk_ && code == 0) code = 1;
    Tolm_SaveLoad::Flush();
    if (!options_.dumpState.empty() && !WriteStateDump() && code == 0) code = 1;
    if (frameTimes_ && (std::fflush(frameTimes_) != 0 || frameTimesFailed_)) {
        std::fprintf(stderr, "hidden-objects: --frame-times: cannot write '%s'\n", options_.frameTimes.c_str());
        if (code == 0) code = 1;
    }
    if (eng::Log::FileWriteFailed()) {
        std::fprintf(stderr, "hidden-objects: --log: cannot write '%s'\n", options_.log.c_str());
        if (code == 0) code = 1;
    }
    if (!eng::PlayerPrefs::Save()) {
        // Changes that never reached the disk: the run lost progress, and says so.
        eng::Log::Error("Progress of this run could not be saved: " + eng::StoreStatus::Reason());
        if (code == 0) code = 1;
    }
    engine_->Service<eng::RenderService>().SetDevice(nullptr);
    return code;
}

bool Runner::Frame() {
    const auto began = std::chrono::steady_clock::now();
    eng::Engine& engine = *engine_;
    const long long presented = engine.Service<eng::RenderService>().framesPresented();
    const long long saves = eng::BackgroundWriter::jobsSubmitted();
    auto& scenes = engine.Service<eng::SceneManager>();
    const long long activated = scenes.scenesActivated();
    const bool loading = scenes.IsLoading();
    backend_->PumpEvents([&engine](const eng::InputEvent& e) { engine.Service<eng::Input>().Push(e); });
    if (script_) {
        script_->BeforeFrame(engine, engine.time().realtime);
        // Scripted events reach the headless backend's queue; hand them on for this frame.
        if (headless_)
            backend_->PumpEvents([&engine](const eng::InputEvent& e) { engine.Service<eng::Input>().Push(e); });
    }
    bool last = (script_ && script_->quitRequested()) || eng::AppHooks::QuitRequested() ||
                (options_.frames > 0 && framesRun_ + 1 >= options_.frames);
    if (last && !options_.screenshot.empty()) {
        screenshotTaken_ = true;
        engine.Service<eng::RenderService>().RequestScreenshot(options_.screenshot,
                                                               [this](bool ok) { screenshotOk_ = ok; });
    }
    engine.Step(backend_->FrameDelta());
    ++framesRun_;
    eng::BackgroundWriter::AfterFrame();
    if (frameTimes_) {
        if (framesRun_ == 1) firstFrame_ = began;
        const double since = std::chrono::duration<double>(began - firstFrame_).count();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        const bool changingScene = loading || scenes.IsLoading() || scenes.scenesActivated() != activated;
        if (std::fprintf(frameTimes_, "%.6f %.3f %lld %lld %d\n", since, ms,
                         engine.Service<eng::RenderService>().framesPresented() - presented,
                         eng::BackgroundWriter::jobsSubmitted() - saves, changingScene ? 1 : 0) < 0)
            frameTimesFailed_ = true;
    }
    if (!last) backend_->RestUntilInput(engine.restAllowance());
    return !last;
}

bool Runner::WriteStateDump() const {
    nlohmann::ordered_json out;
    // -1 while no scene is loaded (the game registers none yet).
    out["scene"] = engine_->Service<eng::SceneManager>().GetActiveSceneBuildIndex();
    out["state"] = nullptr;
    if (eng::AppHooks::HasStateDump()) {
        std::string text = eng::AppHooks::DumpState();
        auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
        if (parsed.is_discarded()) eng::Log::Error("--dump-state: the game's state is not valid JSON");
        else out["state"] = std::move(parsed);
    }
    std::string error;
    if (!eng::File::WriteOutput(options_.dumpState, out.dump(4) + "\n", error)) {
        eng::Log::Error(fmt::format("--dump-state: cannot write {}: {}", options_.dumpState, error));
        return false;
    }
    return true;
}

}  // namespace app
