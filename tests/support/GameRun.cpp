// GameRun: the in-process headless game for scene-level tests.
#include "support/GameRun.h"

#include <stdlib.h>

#include <filesystem>

#include "game/flow/GameStartManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/_SpecialItem.h"
#include "platform/anim/AnimationClip.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GameClasses.h"

namespace testsupport {

namespace {

// Start and the destructor both call this, so settings one test changed, such as the text scale or
// reduced motion, do not reach the next run in the same process.
void ResetGameClasses() {
    ResetGameHubs();
    ResetAdClasses();
    eng::Text::SetScale(1);
    eng::Text::SetHighContrast(false);
    eng::AnimationClip::SetReducedMotion(false);
}

}  // namespace

// y counts up from the bottom while the rows are stored top first, hence the flip: in a 4x3
// picture At(1, 0) reads pixel (3 - 1 - 0) * 4 + 1 = 9, which begins at byte 36. A point outside
// the picture gives a default Color.
eng::Color GameRun::Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

GameRun::GameRun(int width, int height) : width_(width), height_(height) {
    // mkdtemp writes the folder's final name over the X's, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/game-run-XXXXXX";
    dataDir_ = mkdtemp(tmpl);
}

// The order matters: the render service lets go of the device and the engine goes before the
// backend that owns the device, and the preference store is closed before its folder is deleted.
// The null checks cover a GameRun that was never started.
GameRun::~GameRun() {
    if (engine_) engine_->Service<eng::RenderService>().SetDevice(nullptr);
    engine_.reset();
    ResetGameClasses();
    eng::PlayerPrefs::Close();
    eng::DataFolder::SetPath("");
    if (backend_) backend_->Shutdown();
    std::filesystem::remove_all(dataDir_);
}

void GameRun::Start(int scene, const std::function<void(SaveData&)>& edit) {
    eng::Log::SetStderr(false);
    ResetGameClasses();
    eng::AppSettings& settings = eng::AppSettings::Get();
    settings.dataDir = dataDir_;
    settings.headless = true;
    settings.offline = true;
    settings.width = width_;
    settings.height = height_;
    eng::DataFolder::SetPath(dataDir_);
    eng::Random::InitState(7);

    backend_ = std::make_unique<eng::HeadlessBackend>();
    eng::BackendConfig config;
    config.width = width_;
    config.height = height_;
    config.fixedStep = 1.0 / 60;
    std::string error;
    if (!backend_->Init(config, error)) eng::Log::Error("GameRun: " + error);
    engine_ = std::make_unique<eng::Engine>();
    engine_->Service<eng::RenderService>().SetDevice(&backend_->device());
    engine_->Service<eng::Input>();
    GameInitializer::StartUp();
    // The edit comes after StartUp and before the scene is loaded, so the scene's objects start
    // out on the edited record.
    if (edit && SaveData::Instance) edit(*SaveData::Instance);
    GameScenes::Register(*engine_);
    eng::AppHooks::ClearQuitRequest();
    engine_->Service<eng::SceneManager>().LoadScene(scene);
    Frames(1);
}

bool GameRun::StartPlaying(int scene) {
    Start(scene, PastTutorial);
    if (!WaitFor("TapToPlayScreen") || !Click("TapToPlayScreen")) return false;
    Seconds(1);
    return true;
}

// The list is emptied first, so each of the two items appears once, with a count of 100, whatever
// the record held before.
void GameRun::PastTutorial(SaveData& record) {
    record.isTutorial = false;
    record.SpecialItemHolder.clear();
    for (const char* name : {"Star", "Gem"}) {
        _SpecialItem item;
        item.ItemName = name;
        item.ItemCount = 100;
        record.SpecialItemHolder.push_back(item);
    }
}

void GameRun::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Events are pumped before the step, so one injected by Push reaches the game in the very
        // next frame.
        backend_->PumpEvents([this](const eng::InputEvent& e) { engine_->Service<eng::Input>().Push(e); });
        engine_->Step(backend_->FrameDelta());
    }
}

eng::GameObject* GameRun::Find(const std::string& name) const {
    for (eng::GameObject* go : engine_->AllObjects(false))
        if (go->name == name && go->activeInHierarchy()) return go;
    return nullptr;
}

// Time is counted in game frames at 60 to the second, not by the clock: with seconds = 2 it gives
// up after 121 frames. An object already there costs no frame.
bool GameRun::WaitFor(const std::string& name, double seconds) {
    for (int frame = 0; !Find(name); ++frame) {
        if (frame > seconds * 60) return false;
        Frames(1);
    }
    return true;
}

// The tap goes to a screen position, not to the object itself, so true means that the object was
// found and its centre tapped, not that it reacted.
bool GameRun::Click(const std::string& name) {
    eng::GameObject* go = Find(name);
    if (!go) return false;
    const eng::Vector2 at = eng::RectTransform::Ensure(go)->ScreenCenter();
    Tap(at);
    return true;
}

// Running a frame for each event keeps a finger's down and up in separate frames.
void GameRun::Push(int type, eng::Vector2 at) {
    eng::InputEvent e;
    e.type = static_cast<eng::InputEvent::Type>(type);
    e.position = at;
    backend_->Inject(e);
    Frames(1);
}

void GameRun::Down(eng::Vector2 at) { Push(static_cast<int>(eng::InputEvent::Type::FingerDown), at); }
void GameRun::Move(eng::Vector2 at) { Push(static_cast<int>(eng::InputEvent::Type::FingerMove), at); }
void GameRun::Up(eng::Vector2 at) { Push(static_cast<int>(eng::InputEvent::Type::FingerUp), at); }

// No frame is run here, so the picture shows what the frames so far have drawn.
GameRun::Picture GameRun::Draw() {
    Picture p;
    backend_->device().ReadPixels(p.rgba, p.width, p.height);
    return p;
}

bool GameRun::Save(const std::string& png) { return backend_->device().SavePng(png); }

}  // namespace testsupport
