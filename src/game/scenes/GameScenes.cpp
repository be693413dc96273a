// GameScenes: scene registration and the two small screens (consent, loading).
#include "game/scenes/GameScenes.h"

#include "game/flow/Concent.h"
#include "game/flow/LevelDownloads.h"
#include "game/flow/LoadingManager.h"
#include "game/scenes/PlayScene.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneServices.h"
#include "game/scenes/SceneSettings.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

namespace {

// A bar that fills over `seconds` (the consent screen's own animation of its bar).
std::shared_ptr<eng::AnimationClip> FillOver(float seconds) {
    // The clip has one custom track with two keys, 0 at the start and 1 at `seconds`. The setter
    // looks the Image up on the object being played and does nothing where there is none, so the
    // clip holds no pointer to a particular bar.
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Fill";
    clip->AddCustomTrack("", [](eng::GameObject* go, float v) {
        if (auto* image = go->GetComponent<eng::Image>()) image->fillAmount = v;
    }, {{0, 0}, {seconds, 1}});
    return clip;
}

// Builds a faint full-width plate with the real bar as its child and returns the bar, empty. The
// caller or a component it is handed to moves fillAmount from 0 to 1; nothing here does.
eng::Image* LoadingBar(SceneKit& kit, eng::GameObject* canvas) {
    eng::Image* back = kit.Image(canvas, "BarBack", "", {0, -500}, {800, 50}, eng::Color(1, 1, 1, 0.4f));
    eng::Image* bar = kit.Image(back->gameObject(), "Bar", "", {0, 0}, {800, 50}, SceneKit::kPlate);
    bar->fillMethod = eng::Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    return bar;
}

// Settings are read before any object is created, so a failed load leaves nothing half built: the
// error is logged, the refusal is built in place of the screen, and the function ends.
void Consent(eng::Engine& engine) {
    const std::string file = "scenes/consent.json";
    SceneSettings::Consent settings;
    std::string error;
    if (!SceneSettings::Load(file, settings, error)) {
        eng::Log::Error(error);
        PlayScene::BuildRefusal(engine, error);
        return;
    }
    // Needs the AppKey from the loaded settings, so it cannot move above the load.
    SceneServices::Ensure(engine, settings.AppKey);
    engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>()->isMain = true;
    SceneKit kit(engine);
    eng::GameObject* canvas = kit.Canvas(SceneNames::kConsentCanvas, 0);
    kit.Image(canvas, "Background", "", {0, 0}, {1080, 1920}, eng::Color(0.36f, 0.55f, 0.85f, 1));
    kit.Image(canvas, "Logo", "ui/magnifier.png", {0, 380}, {420, 420});
    kit.Label(canvas, "Title", "Hidden Objects", 96, {0, 80}, {1000, 140}, eng::Color::white());
    kit.Label(canvas, "Consent", "We use anonymous play statistics\nto improve the game.", 40, {0, -160},
              {900, 140}, eng::Color::white());
    eng::Image* bar = LoadingBar(kit, canvas);
    // The bar is on screen already, so its player was enabled as it was added: start the
    // clip once it is set.
    auto* player = bar->gameObject()->AddComponent<eng::AnimationPlayer>();
    // The last key lies half a second after the consent delay: a delay of 3 gives a clip of 3.5
    // seconds, so the bar is not yet at its end when the delay runs out.
    player->clip = FillOver(settings.delay + 0.5f);
    player->Play();
    eng::GameObject* holder = engine.CreateGameObject("Consent");
    // The holder is switched off before Concent is added and on again after its fields are set, so
    // the component starts with its delay, bar and label in place.
    holder->SetActive(false);
    auto* consent = holder->AddComponent<Concent>();
    consent->delay = settings.delay;
    consent->loadingBar = bar;
    consent->loadingText = kit.Label(canvas, "Percent", "%", 48, {0, -590}, {400, 70}, eng::Color::white());
    holder->SetActive(true);
}

void Loading(eng::Engine& engine) {
    const std::string file = "scenes/loading.json";
    SceneSettings::Loading settings;
    std::string error;
    if (!SceneSettings::Load(file, settings, error)) {
        eng::Log::Error(error);
        PlayScene::BuildRefusal(engine, error);
        return;
    }
    engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>()->isMain = true;
    SceneKit kit(engine);
    eng::GameObject* canvas = kit.Canvas("LoadingCanvas", 0);
    kit.Image(canvas, "Background", "", {0, 0}, {1080, 1920}, eng::Color(0.36f, 0.55f, 0.85f, 1));
    kit.Label(canvas, "Title", "Loading...", 80, {0, 0}, {900, 120}, eng::Color::white());
    eng::GameObject* holder = engine.CreateGameObject("Loading");
    holder->SetActive(false);
    // Added to an inactive holder for the same reason as on the consent screen: levelName and
    // loadingBar must be set before the component starts.
    auto* loading = holder->AddComponent<LoadingManager>();
    loading->levelName = settings.levelName;
    loading->loadingBar = LoadingBar(kit, canvas);
    holder->SetActive(true);
}

// Returns the building steps instead of building at once. The settings live in a shared_ptr
// because the steps run after this function has returned, and the address of settings->menu points
// into that same object.
eng::SceneManager::Steps Main(eng::Engine& engine) {
    const std::string file = "scenes/main.json";
    auto settings = std::make_shared<SceneSettings::Main>();
    std::string error;
    if (!SceneSettings::Load(file, *settings, error)) {
        eng::Log::Error(error);
        // A refusal is returned as a single step. The error text is captured by value, since the
        // local string is gone by the time the step runs.
        return {[&engine, error] { PlayScene::BuildRefusal(engine, error); }};
    }
    return PlayScene::Steps(engine, file, settings, settings->play, &settings->menu);
}

// Shared by both challenge scenes, which differ just in their file. Build does its work during the
// call, so settings on the stack are enough here, and null stands where Main passes its menu
// settings.
void Challenge(eng::Engine& engine, const std::string& file) {
    SceneSettings::Play settings;
    std::string error;
    if (!SceneSettings::Load(file, settings, error)) {
        eng::Log::Error(error);
        PlayScene::BuildRefusal(engine, error);
        return;
    }
    PlayScene::Build(engine, file, settings, nullptr);
}

}  // namespace

void GameScenes::Register(eng::Engine& engine) {
    // The order of the first four registrations gives the build indexes: Consent 0, Main 1,
    // EasyChallenge 2, HardChallenge 3. A scene inserted between them would shift the later
    // indexes.
    auto& scenes = engine.Service<eng::SceneManager>();
    scenes.AddScene("Consent", Consent);
    scenes.AddSceneInSteps("Main", Main);
    scenes.AddScene("EasyChallenge", [](eng::Engine& e) { Challenge(e, "scenes/easy_challenge.json"); });
    scenes.AddScene("HardChallenge", [](eng::Engine& e) { Challenge(e, "scenes/hard_challenge.json"); });
    scenes.AddScene("Loading", Loading);
    LevelDownloads::Install(engine);
}
