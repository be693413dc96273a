// PlayScene: the gameplay scene's world (camera, bounds, music, hubs, cloud cover) and the
// order of its composition steps.
#include "game/scenes/PlayScene.h"

#include <memory>
#include <vector>

#include "game/areas/AreaUnloackManager.h"
#include "game/areas/CameraClamp.h"
#include "game/areas/LockCloudsManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/play/RayCastManager.h"
#include "game/scenes/ChallengeHud.h"
#include "game/scenes/PlayComposition.h"
#include "game/scenes/PlayHud.h"
#include "game/scenes/PlayMenu.h"
#include "game/scenes/PlayPanels.h"
#include "game/scenes/PlayStore.h"
#include "game/scenes/SceneClips.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneNames.h"
#include "game/scenes/SceneServices.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;

// Where the clouds of a locked area rest, from the area's centre (world units).
const std::vector<Vector2> kCloudRests{{-5, 3}, {0, 3.5f}, {5, 3}, {-5, -2.5f}, {0, -3}, {5, -2.5f}};

// Fills ps.camera and ps.pinch, which Hubs then hands to the managers and Cover uses to find the
// clamp again, so it has to run before both.
void Camera(PlayComposition& ps) {
    GameObject* go = ps.engine.CreateGameObject("Main Camera");
    go->transform().localPosition = ps.play.DefaultPos;
    ps.camera = go->AddComponent<eng::Camera>();
    ps.camera->isMain = true;
    ps.camera->orthographicSize = ps.play.defaultFOV;
    ps.camera->backgroundColor = Color(0.55f, 0.78f, 0.95f, 1);
    ps.pinch = go->AddComponent<eng::PinchZoomCamera>();
    ps.pinch->minZoom = ps.play.minZoom;
    // Zooming out starts limited by entry 0 of maxFOVs, the limit of the first area; with an empty
    // list the default view is itself the widest. Both limits are set before SetZoom applies the
    // starting view.
    ps.pinch->maxZoom = ps.play.maxFOVs.empty() ? ps.play.defaultFOV : ps.play.maxFOVs[0];
    ps.pinch->SetZoom(ps.play.defaultFOV);

    // The bounds rectangles are never drawn: the clamp reads their pivot and world size.
    GameObject* boundsRoot = ps.engine.CreateGameObject("CameraBounds");
    auto* clamp = go->AddComponent<CameraClamp>();
    clamp->pinchCamera = ps.pinch;
    clamp->cam = ps.camera;
    std::shared_ptr<eng::Sprite> plain = ps.Plain("bounds");
    for (size_t i = 0; i < ps.play.bounds.size(); ++i) {
        const SceneSettings::Bounds& b = ps.play.bounds[i];
        GameObject* r = ps.engine.CreateGameObject("Bounds" + std::to_string(i), boundsRoot);
        // A rectangle given by its edges becomes a centre and a size: minX -8 and maxX 4 give x =
        // -2 and a width scale of 12. The scale serves as the world size, so the plain sprite has
        // to measure one unit.
        r->transform().localPosition = {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, 0};
        r->transform().localScale = {b.maxX - b.minX, b.maxY - b.minY, 1};
        auto* sr = r->AddComponent<eng::SpriteRenderer>();
        sr->sprite = plain;
        sr->SetEnabled(false);
        // Pushed in the order of play.bounds, so an index into maps is an index into the settings'
        // list.
        clamp->maps.push_back(sr);
    }
    clamp->maxFOVs = ps.play.maxFOVs;

    // Music follows the player's setting through the mixer's "Music" group.
    // It plays on awake, so it starts with the scene however the scene is composed.
    GameObject* music = ps.engine.CreateGameObject("Music");
    // The object stays inactive while its source is filled in, so that waking finds the clip,
    // loop, volume and mixer group already set. Added to an active object, the source could wake
    // with no clip to play.
    music->SetActive(false);
    auto* source = music->AddComponent<eng::AudioSource>();
    source->clip = ps.Clip("Music");
    source->loop = true;
    source->volume = 0.6f;
    source->outputAudioMixerGroup = "Music";
    music->SetActive(true);
}

void Hubs(PlayComposition& ps) {
    GameObject* go = ps.engine.CreateGameObject(SceneNames::kGameStart);
    auto* sounds = go->AddComponent<eng::AudioSource>();
    // One source serves for the effects. It has no clip of its own and must stay silent on waking;
    // the clips sit in the manager's fields below.
    sounds->playOnAwake = false;
    sounds->outputAudioMixerGroup = "Sound";
    ps.start = go->AddComponent<GameStartManager>();
    ps.start->Sounds = sounds;
    ps.start->isChallagneLevel = ps.play.isChallagneLevel;
    ps.start->isHardMode = ps.play.isHardMode;
    ps.start->TapOnObject = ps.Clip("TapOnObject");
    ps.start->ObjectCollected = ps.Clip("ObjectCollected");
    ps.start->WrongCollected = ps.Clip("WrongCollected");
    ps.start->CloudDissapear = ps.Clip("CloudDissapear");
    ps.start->AreaUnlockSound = ps.Clip("AreaUnlockSound");
    ps.start->BackorResum = ps.Clip("BackorResum");
    ps.start->mainMenuBarBtn = ps.Clip("mainMenuBarBtn");
    ps.start->OtherBtn = ps.Clip("OtherBtn");
    ps.start->RestartNContinueBtn = ps.Clip("RestartNContinueBtn");
    ps.start->SelectionBtn = ps.Clip("SelectionBtn");
    ps.start->LevelWinSound = ps.Clip("LevelWinSound");
    ps.start->LevelFailSound = ps.Clip("LevelFailSound");
    ps.start->TapToPlaySound = ps.Clip("TapToPlaySound");
    ps.start->SimpleArtLevels = LevelsPrefab::Load(ps.play.simpleLevels);
    // The simple levels are loaded in every scene, while the doodle and premium sets are optional:
    // an empty setting leaves the field untouched and loads nothing.
    if (!ps.play.doodleLevels.empty()) ps.start->DoodleArtLevels = LevelsPrefab::Load(ps.play.doodleLevels);
    if (!ps.play.premiumLevels.empty()) ps.start->PremiumLevels = LevelsPrefab::Load(ps.play.premiumLevels);

    GameObject* hubs = ps.engine.CreateGameObject("Hubs");
    ps.areas = ps.engine.CreateGameObject("AreaManager", hubs)->AddComponent<AreaUnloackManager>();
    ps.areas->toUnlockAera = ps.play.toUnlockAera;
    ps.areas->cameraNextPos = ps.play.cameraNextPos;
    ps.areas->fov = ps.play.fov;
    // A challenge level turns the timed ad off even where its settings ask for it.
    ps.areas->isShowAdOnTimer = ps.play.isShowAdOnTimer && !ps.play.isChallagneLevel;
    ps.areas->camera = ps.camera;
    ps.areas->Camerapinch = ps.pinch;
    ps.start->AreaUnlockManager = ps.areas;

    // A scene gets either a level manager or, further down, a countdown timer, by the same flag.
    // In a challenge scene the _Levelmanager and LevlManager links are therefore not set here.
    if (!ps.play.isChallagneLevel) {
        ps.levels = ps.engine.CreateGameObject("LevelManager", hubs)->AddComponent<LevelManager>();
        ps.start->_Levelmanager = ps.levels;
        ps.areas->LevlManager = ps.levels;
    }
    if (ps.play.isHardMode)
        ps.hard = ps.engine.CreateGameObject("HardChallenge", hubs)->AddComponent<HardChallangeManager>();
    // Created ahead of the timer, because the timer block links itself to the balloons if they
    // exist.
    if (ps.play.balloonPop) {
        ps.balloons = ps.engine.CreateGameObject("BalloonPop", hubs)->AddComponent<BallonPopManager>();
        ps.start->SpecialChalleneg = ps.balloons;
    }
    ps.help = ps.engine.CreateGameObject("HelpManager", hubs)->AddComponent<HelpManager>();
    ps.help->camera = ps.camera;
    ps.help->pinchZoomCamera = ps.pinch;
    ps.help->fov = ps.play.helpFov;
    // Later steps take ps.timer as the sign of a countdown, so code that uses it has to test it
    // first.
    if (ps.play.isChallagneLevel) {
        ps.timer = ps.engine.CreateGameObject("Timer", hubs)->AddComponent<TimerManager>();
        ps.help->timerManager = ps.timer;
        if (ps.balloons) ps.balloons->TimeManager = ps.timer;
    }
    ps.tutorial = ps.engine.CreateGameObject("Tutorial", hubs)->AddComponent<TutorialManager>();
    ps.tutorial->camera = ps.camera;
    ps.tutorial->pinchCamera = ps.pinch;
    ps.tutorial->zoomFOV = ps.play.zoomFOV;
    ps.tutorial->tutorialPos = ps.play.tutorialPos;
    ps.tutorial->tutorialFOV = ps.play.tutorialFOV;
    ps.tutorial->DefaultPos = ps.play.DefaultPos;
    ps.tutorial->defaultFOV = ps.play.defaultFOV;
    ps.taps = ps.engine.CreateGameObject("TapInput", hubs)->AddComponent<RayCastManager>();
    ps.taps->camera = ps.camera;
    ps.taps->tutorialManager = ps.tutorial;
    // Completes a link that could not be made when the area manager was created, as the tap input
    // did not exist yet.
    ps.areas->Raycastmanager_ = ps.taps;
}

// Needs ps.areas from Hubs. Each group carries its own renderers, player and manager, and the area
// manager reaches it by area number through lockCoulds.
void Clouds(PlayComposition& ps) {
    // One cloud group over each locked area (entry 0 unused: area 0 is open from the start).
    std::shared_ptr<eng::Sprite> cloud = ps.kit.Sprite("ui/cloud.png", 40);
    // The null entry keeps index and area number equal: area 1 is at index 1. Without it each
    // lookup would open the cover of the next area.
    ps.areas->lockCoulds.push_back(nullptr);
    for (int area = 1; area < 4; ++area) {
        GameObject* group = ps.engine.CreateGameObject("Clouds_" + std::to_string(area));
        // Areas are stacked upwards 12 units apart: area 1 is centred at y = -6, area 2 at 6 and
        // area 3 at 18. The step equals the veil's height scale below, so neighbouring veils meet
        // edge to edge.
        group->transform().localPosition = {0, -18.0f + 12.0f * static_cast<float>(area), 0};
        for (size_t i = 0; i < kCloudRests.size(); ++i) {
            // CloudsAway addresses these children by name, "Cloud0" to "Cloud5", and the veil as
            // "Veil". The names and the order of kCloudRests must match its tracks, or a cloud
            // would stay behind when the area opens.
            GameObject* c = ps.engine.CreateGameObject("Cloud" + std::to_string(i), group);
            c->transform().localPosition = {kCloudRests[i].x, kCloudRests[i].y, 0};
            c->transform().localScale = {1.1f, 1.1f, 1};
            auto* sr = c->AddComponent<eng::SpriteRenderer>();
            sr->sprite = cloud;
            sr->sortingOrder = PlayComposition::kWorldCloudOrder;
        }
        // A veil under the clouds hides the locked part of the picture.
        GameObject* veil = ps.engine.CreateGameObject("Veil", group);
        veil->transform().localScale = {16, 12, 1};
        auto* vr = veil->AddComponent<eng::SpriteRenderer>();
        vr->sprite = ps.Plain("veil");
        vr->color = Color(0.93f, 0.95f, 1.0f, 0.93f);
        // One below the clouds, so they are drawn over the veil.
        vr->sortingOrder = PlayComposition::kWorldCloudOrder - 1;
        auto* manager = group->AddComponent<LockCloudsManager>();
        auto* player = group->AddComponent<eng::AnimationPlayer>();
        // The cover has to stay until its area is opened, so the clip waits to be played.
        player->playAutomatically = false;
        // The veil alpha passed here equals the one in the veil's colour, so the fade starts
        // without a jump. The end event calls HideClouds on the manager of this same group,
        // whichever form of the clip is played.
        player->clip = SceneClips::CloudsAway(1.6f, kCloudRests, [manager] { manager->HideClouds(); }, 0.93f);
        manager->_animation = player;
        ps.areas->lockCoulds.push_back(manager);
    }
}

// What the play screen's interface covers along each edge, for the camera's reach.
void Cover(PlayComposition& ps) {
    auto* clamp = ps.camera->gameObject()->GetComponent<CameraClamp>();
    // Looks for each name under both the HUD and the bottom holder and keeps those that exist, so
    // one list of names serves scenes with different controls. Objects made after this step are
    // not picked up, which is why it comes after PlayHud and ChallengeHud.
    auto cover = [&ps](std::initializer_list<const char*> names) {
        std::vector<eng::Ref<eng::RectTransform>> out;
        for (const char* n : names)
            for (GameObject* holder : {ps.hud, ps.bottom})
                if (GameObject* go = holder->transform().Find(n)) out.push_back(eng::RectTransform::Ensure(go));
        return out;
    };
    clamp->coverTop = cover({"TopBar", "FoundDisplay", "MovesCounter", "TimerBox", "PopsBox"});
    clamp->coverBottom = cover({"ItemStrip", "BannerPlace"});
    clamp->coverRight = cover({"HelperBtns"});
}

}  // namespace

// Checks the settings before anything is built, then returns the work as closures to be run in
// order. A refusal comes back as a list too, with one step that shows the message, so the caller
// handles both cases alike. The engine is captured by reference and must outlive the steps.
eng::SceneManager::Steps PlayScene::Steps(eng::Engine& engine, const std::string& file,
                                          std::shared_ptr<const void> settings, const SceneSettings::Play& play,
                                          const SceneSettings::Menu* menu) {
    std::string error;
    if (!SceneSettings::Check(file, play, menu, error)) {
        eng::Log::Error(error);
        return {[&engine, error] { BuildRefusal(engine, error); }};
    }
    // The composition and the settings it reads live as long as a step may still run.
    struct Shared {
        Shared(std::shared_ptr<const void> s, eng::Engine& e, const SceneSettings::Play& p,
               const SceneSettings::Menu* m)
            : settings(std::move(s)), ps(e, p, m) {}
        // Declared before ps and so destroyed after it, since members are destroyed in reverse
        // order. The composition refers to settings that this pointer keeps alive.
        std::shared_ptr<const void> settings;
        PlayComposition ps;
    };
    auto shared = std::make_shared<Shared>(std::move(settings), engine, play, menu);
    // Each closure holds a share of the composition, which is freed when the last of them is gone.
    // Builders are plain function pointers, so a lambda passed here must capture nothing.
    auto step = [shared](void (*build)(PlayComposition&)) { return [shared, build] { build(shared->ps); }; };
    return {
        step([](PlayComposition& ps) {
            // Order matters within this step: Hubs copies the pointers Camera sets, and Clouds
            // fills a list in the area manager that Hubs creates.
            SceneServices::Ensure(ps.engine, ps.play.AppKey);
            Camera(ps);
            Hubs(ps);
            Clouds(ps);
        }),
        step(PlayHud::Build),
        step(PlayPanels::Build),
        step(PlayStore::Build),
        step(PlayPanels::BuildStart),
        step(ChallengeHud::Build),
        step(Cover),
        step(PlayMenu::Build),
        [shared, file] {
            // Comes last because it reads what earlier steps made, among them the tutorial's tap
            // to play screen, which must be set and carry a Button by now.
            PlayComposition& ps = shared->ps;
            // The timer waits for the scene to say when it may run: once the player is in.
            if (ps.timer) ps.tutorial->tapToPlayScreen->GetComponent<eng::Button>()->onClick.AddCall(
                ps.timer->gameObject(), [tm = eng::Ref<TimerManager>(ps.timer)] { if (tm) tm->TimerIsReady(); },
                "TimerManager.TimerIsReady");
            // The scene's own lists, as the components that index them see them.
            std::string why;
            auto* clamp = ps.camera->gameObject()->GetComponent<CameraClamp>();
            // The clamp is checked only if the areas pass, so one reason is logged at a time. A
            // failure here is reported, but the composed scene remains.
            if (!ps.areas->CheckSceneData(why) || !clamp->CheckSceneData(why)) eng::Log::Error(file + ": " + why);
        },
    };
}

void PlayScene::Build(eng::Engine& engine, const std::string& file, const SceneSettings::Play& play,
                      const SceneSettings::Menu* menu) {
    // No owner for the settings is needed: the steps all run before this returns, while the
    // caller's play and menu are still valid.
    for (const auto& step : Steps(engine, file, nullptr, play, menu)) step();
}

// Makes its own kit and canvas because no PlayComposition exists when the settings are refused.
void PlayScene::BuildRefusal(eng::Engine& engine, const std::string& message) {
    SceneKit kit(engine);
    GameObject* canvas = kit.Canvas("Refusal", 0);
    kit.Label(canvas, "Message", message, 40, {0, 0}, {1000, 600}, Color::white());
}
