// PlayScene: the gameplay scene's objects, HUD and panels, and what each control calls.
#include "game/scenes/PlayScene.h"

#include <memory>
#include <vector>

#include "game/ads/MyAdsManager.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/areas/CameraClamp.h"
#include "game/areas/LockCloudsManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/challenges/specialItemNotifi.h"
#include "game/flow/GameStartManager.h"
#include "game/help/CampassHolder.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/hud/BannerSpace.h"
#include "game/hud/ScrollViewAnimHandler.h"
#include "game/lives/InAppStore.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/play/CrossReady.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/play/RayCastManager.h"
#include "game/scenes/MenuCanvas.h"
#include "game/scenes/SceneClips.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneServices.h"
#include "game/sequencing/EnableComponentsInOrder.h"
#include "game/sequencing/EnableDisableEvent.h"
#include "game/sequencing/EnableWithDelay.h"
#include "game/sequencing/MRS_Manager.h"
#include "game/sequencing/UIAnimationsManager.h"
#include "game/state/GameManager.h"
#include "game/tutorial/HideGameObject.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Slider.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

constexpr int kWorldCloudOrder = 50;  // cloud cover above the level picture and its objects
constexpr int kNoticeCanvasOrder = 30;  // above the HUD (10) and the home menu (20)
// Where the clouds of a locked area rest, from the area's centre (world units).
const std::vector<Vector2> kCloudRests{{-5, 3}, {0, 3.5f}, {5, 3}, {-5, -2.5f}, {0, -3}, {5, -2.5f}};

// The home menu where the scene has one, opened on the list of the level being left; else
// the main scene (which opens on it).
void ShowMenu(eng::Engine* engine, const eng::Ref<GameObject>& menu) {
    HomeCanvesManager* home = menu ? menu->GetComponent<HomeCanvesManager>() : nullptr;
    if (home) home->OpenOn(0, GameManager::Instance()->_LevelMode);
    else if (menu) menu->SetActive(true);
    else engine->Service<eng::SceneManager>().LoadSceneAsync(1);
}

// Plays one of the game start's clips on its sound source.
void PlayClip(const eng::Ref<GameStartManager>& start, std::shared_ptr<eng::AudioClip> GameStartManager::*clip) {
    if (start && start->Sounds && (*start).*clip) start->Sounds->PlayOneShot((*start).*clip);
}

// Everything the composition shares while it builds one scene. Controls never capture the
// builder (it ends with the composition): they keep references to the components they call.
struct Builder {
    eng::Engine& engine;
    SceneKit kit;
    const SceneSettings::Play& play;
    const SceneSettings::Menu* menu;

    GameObject* hud = nullptr;
    GameObject* bottom = nullptr;  // the controls along the bottom edge, lifted above a shown banner
    eng::Camera* camera = nullptr;
    eng::PinchZoomCamera* pinch = nullptr;
    GameStartManager* start = nullptr;
    AreaUnloackManager* areas = nullptr;
    LevelManager* levels = nullptr;
    HardChallangeManager* hard = nullptr;
    BallonPopManager* balloons = nullptr;
    HelpManager* help = nullptr;
    TimerManager* timer = nullptr;
    TutorialManager* tutorial = nullptr;
    RayCastManager* taps = nullptr;
    InAppStore* store = nullptr;
    GameObject* menuCanvas = nullptr;
    // The menu canvas for the controls that open it; filled once the menu is built (last).
    std::shared_ptr<eng::Ref<GameObject>> menuSlot = std::make_shared<eng::Ref<GameObject>>();

    Builder(eng::Engine& e, const SceneSettings::Play& p, const SceneSettings::Menu* m)
        : engine(e), kit(e), play(p), menu(m) {}

    std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
        std::string file = engine.Service<eng::Assets>().Resolve("sounds/" + name + ".wav");
        if (file.empty()) {
            eng::Log::Warning("Sound " + name + " is missing");
            return nullptr;
        }
        return engine.Service<eng::Audio>().LoadClip(file);
    }

    // A plain one-colour sprite of w x h world units (bounds, backgrounds).
    std::shared_ptr<eng::Sprite> Plain(const std::string& name) {
        std::vector<std::uint8_t> white(4, 255);
        auto texture = engine.Service<eng::RenderService>().device().CreateTexture(1, 1, white, name);
        return eng::Sprite::Create(texture, 1);
    }

    void BuildCamera();
    void BuildHubs();
    void BuildClouds();
    void BuildHud();
    void BuildStrip();
    void BuildHelpButtons();
    void BuildWorldMarkers();
    void BuildPanels();
    void BuildStore();
    void BuildTutorial();
    void BuildChallengeHud();
    void Wire();
};

void Builder::BuildCamera() {
    GameObject* go = engine.CreateGameObject("Main Camera");
    go->transform().localPosition = play.DefaultPos;
    camera = go->AddComponent<eng::Camera>();
    camera->isMain = true;
    camera->orthographicSize = play.defaultFOV;
    camera->backgroundColor = Color(0.55f, 0.78f, 0.95f, 1);
    pinch = go->AddComponent<eng::PinchZoomCamera>();
    pinch->minZoom = play.minZoom;
    pinch->maxZoom = play.maxFOVs.empty() ? play.defaultFOV : play.maxFOVs[0];
    pinch->SetZoom(play.defaultFOV);

    // The bounds rectangles are never drawn: the clamp reads their pivot and world size.
    GameObject* boundsRoot = engine.CreateGameObject("CameraBounds");
    auto* clamp = go->AddComponent<CameraClamp>();
    clamp->pinchCamera = pinch;
    clamp->cam = camera;
    std::shared_ptr<eng::Sprite> plain = Plain("bounds");
    for (size_t i = 0; i < play.bounds.size(); ++i) {
        const SceneSettings::Bounds& b = play.bounds[i];
        GameObject* r = engine.CreateGameObject("Bounds" + std::to_string(i), boundsRoot);
        r->transform().localPosition = {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, 0};
        r->transform().localScale = {b.maxX - b.minX, b.maxY - b.minY, 1};
        auto* sr = r->AddComponent<eng::SpriteRenderer>();
        sr->sprite = plain;
        sr->SetEnabled(false);
        clamp->maps.push_back(sr);
    }
    clamp->maxFOVs = play.maxFOVs;

    // Music follows the player's setting through the mixer's "Music" group.
    // It plays on awake, so it starts with the scene however the scene is composed.
    GameObject* music = engine.CreateGameObject("Music");
    music->SetActive(false);
    auto* source = music->AddComponent<eng::AudioSource>();
    source->clip = Clip("Music");
    source->loop = true;
    source->volume = 0.6f;
    source->outputAudioMixerGroup = "Music";
    music->SetActive(true);
}

void Builder::BuildHubs() {
    GameObject* go = engine.CreateGameObject("GameStart");
    auto* sounds = go->AddComponent<eng::AudioSource>();
    sounds->playOnAwake = false;
    sounds->outputAudioMixerGroup = "Sound";
    start = go->AddComponent<GameStartManager>();
    start->Sounds = sounds;
    start->isChallagneLevel = play.isChallagneLevel;
    start->isHardMode = play.isHardMode;
    start->TapOnObject = Clip("TapOnObject");
    start->ObjectCollected = Clip("ObjectCollected");
    start->WrongCollected = Clip("WrongCollected");
    start->CloudDissapear = Clip("CloudDissapear");
    start->AreaUnlockSound = Clip("AreaUnlockSound");
    start->BackorResum = Clip("BackorResum");
    start->mainMenuBarBtn = Clip("mainMenuBarBtn");
    start->OtherBtn = Clip("OtherBtn");
    start->RestartNContinueBtn = Clip("RestartNContinueBtn");
    start->SelectionBtn = Clip("SelectionBtn");
    start->LevelWinSound = Clip("LevelWinSound");
    start->LevelFailSound = Clip("LevelFailSound");
    start->TapToPlaySound = Clip("TapToPlaySound");
    start->SimpleArtLevels = LevelsPrefab::Load(play.simpleLevels);
    if (!play.doodleLevels.empty()) start->DoodleArtLevels = LevelsPrefab::Load(play.doodleLevels);
    if (!play.premiumLevels.empty()) start->PremiumLevels = LevelsPrefab::Load(play.premiumLevels);

    GameObject* hubs = engine.CreateGameObject("Hubs");
    areas = engine.CreateGameObject("AreaManager", hubs)->AddComponent<AreaUnloackManager>();
    areas->toUnlockAera = play.toUnlockAera;
    areas->cameraNextPos = play.cameraNextPos;
    areas->fov = play.fov;
    areas->isShowAdOnTimer = play.isShowAdOnTimer && !play.isChallagneLevel;
    areas->camera = camera;
    areas->Camerapinch = pinch;
    start->AreaUnlockManager = areas;

    if (!play.isChallagneLevel) {
        levels = engine.CreateGameObject("LevelManager", hubs)->AddComponent<LevelManager>();
        start->_Levelmanager = levels;
        areas->LevlManager = levels;
    }
    if (play.isHardMode) hard = engine.CreateGameObject("HardChallenge", hubs)->AddComponent<HardChallangeManager>();
    if (play.balloonPop) {
        balloons = engine.CreateGameObject("BalloonPop", hubs)->AddComponent<BallonPopManager>();
        start->SpecialChalleneg = balloons;
    }
    help = engine.CreateGameObject("HelpManager", hubs)->AddComponent<HelpManager>();
    help->camera = camera;
    help->pinchZoomCamera = pinch;
    help->fov = play.helpFov;
    if (play.isChallagneLevel) {
        timer = engine.CreateGameObject("Timer", hubs)->AddComponent<TimerManager>();
        help->timerManager = timer;
        if (balloons) balloons->TimeManager = timer;
    }
    tutorial = engine.CreateGameObject("Tutorial", hubs)->AddComponent<TutorialManager>();
    tutorial->camera = camera;
    tutorial->pinchCamera = pinch;
    tutorial->zoomFOV = play.zoomFOV;
    tutorial->tutorialPos = play.tutorialPos;
    tutorial->tutorialFOV = play.tutorialFOV;
    tutorial->DefaultPos = play.DefaultPos;
    tutorial->defaultFOV = play.defaultFOV;
    taps = engine.CreateGameObject("TapInput", hubs)->AddComponent<RayCastManager>();
    taps->camera = camera;
    taps->tutorialManager = tutorial;
    areas->Raycastmanager_ = taps;
}

void Builder::BuildClouds() {
    // One cloud group over each locked area (entry 0 unused: area 0 is open from the start).
    std::shared_ptr<eng::Sprite> cloud = kit.Sprite("ui/cloud.png", 40);
    areas->lockCoulds.push_back(nullptr);
    for (int area = 1; area < 4; ++area) {
        GameObject* group = engine.CreateGameObject("Clouds_" + std::to_string(area));
        group->transform().localPosition = {0, -18.0f + 12.0f * static_cast<float>(area), 0};
        for (size_t i = 0; i < kCloudRests.size(); ++i) {
            GameObject* c = engine.CreateGameObject("Cloud" + std::to_string(i), group);
            c->transform().localPosition = {kCloudRests[i].x, kCloudRests[i].y, 0};
            c->transform().localScale = {1.1f, 1.1f, 1};
            auto* sr = c->AddComponent<eng::SpriteRenderer>();
            sr->sprite = cloud;
            sr->sortingOrder = kWorldCloudOrder;
        }
        // A veil under the clouds hides the locked part of the picture.
        GameObject* veil = engine.CreateGameObject("Veil", group);
        veil->transform().localScale = {16, 12, 1};
        auto* vr = veil->AddComponent<eng::SpriteRenderer>();
        vr->sprite = Plain("veil");
        vr->color = Color(0.93f, 0.95f, 1.0f, 0.93f);
        vr->sortingOrder = kWorldCloudOrder - 1;
        auto* manager = group->AddComponent<LockCloudsManager>();
        auto* player = group->AddComponent<eng::AnimationPlayer>();
        player->playAutomatically = false;
        auto clip = SceneClips::CloudsAway(1.6f, kCloudRests, [manager] { manager->HideClouds(); });
        clip->AddTrack("Veil", eng::AnimProperty::Alpha, {{0, 0.93f}, {1.2f, 0}});
        player->clip = clip;
        manager->_animation = player;
        areas->lockCoulds.push_back(manager);
    }
}

void Builder::BuildHud() {
    hud = kit.Canvas("HUD", 10);
    // Top bar: level name, progress ring with the total, restart and home.
    eng::Image* bar = kit.Image(hud, "TopBar", "", {0, -90}, {1080, 180}, Color(1, 1, 1, 0.85f), {0.5f, 1});
    GameObject* top = bar->gameObject();
    start->BottombarlevelNametext = kit.Label(top, "LevelName", "", 44, {-150, 30}, {600, 60});
    eng::Text* counter = kit.Label(top, "ObjectCounter", "0 / 0", 52, {-310, -35}, {280, 70});
    // What the counter counts: the level's finds against the finds that open the next area (in
    // the last area, those that finish the level, which may come before every object is found).
    if (!play.balloonPop)
        kit.Label(top, "ObjectCounterCaption", "found / needed to open\nthe next area or finish", 24, {-5, -35},
                  {300, 70});
    // The balloon-pop challenge counts its pops in its own box instead.
    if (!play.balloonPop) areas->objectCounterText = counter;
    else counter->text = "";
    if (play.isChallagneLevel)
        start->BottombarlevelNametext->text = play.balloonPop ? "Balloon pop" : "Hard challenge";

    // Progress toward the next area: a bar under the counter.
    areas->cricleSlider =
        kit.Bar(top, "Progress", {-150, -78}, {520, 22}, Color(0.72f, 0.76f, 0.86f, 1), Color(0.2f, 0.68f, 0.3f, 1));
    kit.Image(top, "Target", "ui/target.png", {200, -30}, {90, 90});
    kit.Button(top, "Restart", {-470, 0}, {120, 120}, "ui/restart.png", "",
               [s = eng::Ref<GameStartManager>(start)] { if (s) s->AskRestart(); }, "GameStartManager.AskRestart",
               SceneKit::kPlate);
    kit.Button(top, "Home", {440, 0}, {120, 120}, "ui/home.png", "",
               [s = eng::Ref<GameStartManager>(start), e = &engine, menuRef = menuSlot] {
                   PlayClip(s, &GameStartManager::mainMenuBarBtn);
                   ShowMenu(e, *menuRef);
               },
               "Home", SceneKit::kPlate);

    // The last find: its picture, kind name and count (or a tick once the kind is complete).
    GameObject* found = kit.Rect(hud, "FoundDisplay", {0, -240}, {700, 110}, {0.5f, 1})->gameObject();
    found->AddComponent<eng::Image>()->color = Color(1, 1, 1, 0.7f);
    eng::Image* icon = kit.Image(found, "Icon", "ui/magnifier.png", {-290, 0}, {90, 90});
    eng::Text* name = kit.Label(found, "Name", "Find the objects!", 42, {-20, 0}, {420, 90});
    eng::Text* count = kit.Label(found, "Count", "", 42, {260, 0}, {160, 90});
    GameObject* tick = kit.Image(found, "Tick", "ui/check.png", {260, 0}, {80, 80})->gameObject();
    tick->SetActive(false);
    if (levels) {
        levels->iconImage = icon;
        levels->nameText = name;
        levels->counterText = count;
        levels->tickMark = tick;
    }
    if (hard) {
        hard->iconImage = icon;
        hard->nameText = name;
        hard->counterText = count;
        hard->tickMark = tick;
    }

    // Doodle levels: the moves left.
    GameObject* moves = kit.Image(hud, "MovesCounter", "", {0, -360}, {360, 90}, SceneKit::kPlate, {0.5f, 1})
                            ->gameObject();
    start->MovesCounterText = kit.Label(moves, "Text", "", 46, {0, 0}, {340, 80});
    start->MovesCounter = moves;
    moves->SetActive(false);

    // The compass pointer sits under the top bar and turns toward its target.
    GameObject* pointer = kit.Rect(hud, "CompassPointer", {0, -470}, {140, 140}, {0.5f, 1})->gameObject();
    eng::Image* arrow = kit.Image(pointer, "Arrow", "ui/arrow_up.png", {0, 0}, {140, 140});
    arrow->raycastTarget = false;
    arrow->transform().localRotation = eng::Quaternion::Euler(CampassHolder::kGraphicTurnX, 0, 0);
    auto* compass = pointer->AddComponent<CampassHolder>();
    compass->camera = camera;
    help->campass = compass;
    pointer->SetActive(false);
}

void Builder::BuildStrip() {
    // The strip of kinds along the bottom: a horizontal snap list over the entries the level
    // brings; it slides away and back with the show / hide controls.
    // The bottom controls share one holder that a banner at the bottom lifts; the banner's own
    // place counts as interface (the camera's reach) and keeps presses off the picture under it.
    bottom = kit.Stretch(hud, "AboveBanner")->gameObject();
    eng::RectTransform* bannerPlace = kit.Rect(hud, "BannerPlace", {0, 0}, {1080, 0}, {0.5f, 0});
    bannerPlace->SetAnchors({0, 0}, {1, 0});
    bannerPlace->pivot = {0.5f, 0};
    bannerPlace->SetSize({1080, 0});
    bannerPlace->gameObject()->AddComponent<eng::Image>()->color = Color(0, 0, 0, 0);
    auto* space = hud->AddComponent<BannerSpace>();
    space->lifted = eng::RectTransform::Ensure(bottom);
    space->place = bannerPlace;

    GameObject* strip = kit.Rect(bottom, "ItemStrip", {0, 130}, {1080, 260}, {0.5f, 0})->gameObject();
    strip->AddComponent<eng::Image>()->color = Color(1, 1, 1, 0.88f);
    auto* view = strip->AddComponent<eng::ScrollRect>();
    view->vertical = false;
    eng::RectTransform* content = kit.Rect(strip, "StripContent", {0, 0}, {1080, 240}, {0, 0.5f});
    content->pivot = {0, 0.5f};
    content->SetAnchoredPosition({0, 0});
    auto* row = content->gameObject()->AddComponent<eng::LayoutGroup>();
    row->spacing = 16;
    row->paddingLeft = 24;
    row->paddingRight = 24;
    row->fitContent = true;
    view->content = content;
    auto* snap = strip->AddComponent<eng::ScrollSnap>();
    snap->scrollRect = view;
    auto* animator = strip->AddComponent<eng::Animator>();
    animator->controller = SceneClips::StripShowHide(300, strip->transform().localPosition.y);
    auto* handler = strip->AddComponent<ScrollViewAnimHandler>();
    handler->scrollSnap = snap;
    handler->animator = animator;
    start->ScrollViesContent = content->gameObject();

    // One of the two controls shows at a time: hide while the strip is up, show while it is down.
    eng::Button* hideStrip = kit.Button(bottom, "HideStrip", {480, 300}, {90, 70}, "ui/arrow_down.png", "", nullptr, "",
                                        Color(1, 1, 1, 0.9f), {0.5f, 0});
    eng::Button* showStrip = kit.Button(bottom, "ShowStrip", {480, 40}, {90, 70}, "ui/arrow_up.png", "", nullptr, "",
                                        Color(1, 1, 1, 0.9f), {0.5f, 0});
    eng::Ref<ScrollViewAnimHandler> h = handler;
    eng::Ref<GameObject> hideGo = hideStrip->gameObject(), showGo = showStrip->gameObject();
    hideStrip->onClick.AddCall(hideGo.get(), [h, hideGo, showGo] {
        if (h) h->ShowHideItem(true);
        hideGo->SetActive(false);
        if (showGo) showGo->SetActive(true);
    }, "ScrollViewAnimHandler.ShowHideItem(true)");
    showStrip->onClick.AddCall(showGo.get(), [h, hideGo, showGo] {
        if (h) h->ShowHideItem(false);
        showGo->SetActive(false);
        if (hideGo) hideGo->SetActive(true);
    }, "ScrollViewAnimHandler.ShowHideItem(false)");
    showStrip->gameObject()->SetActive(false);
    // The balloon-pop challenge has no kinds to list.
    if (balloons) {
        strip->SetActive(false);
        hideStrip->gameObject()->SetActive(false);
    }
}

void Builder::BuildHelpButtons() {
    // The three help buttons along the right edge, each with a count badge and a video marker.
    GameObject* group = kit.Rect(bottom, "HelperBtns", {-90, 700}, {160, 560}, {1, 0})->gameObject();
    help->HelperBtns = group;
    struct Made {
        GameObject* badge;
        eng::Text* count;
        GameObject* video;
    };
    auto make = [&](const std::string& name, const std::string& icon, float y, std::function<void()> fn,
                    const std::string& label) {
        eng::Button* b = kit.Button(group, name, {0, y}, {150, 150}, icon, "", std::move(fn), label);
        GameObject* badge = kit.Image(b->gameObject(), "Badge", "", {50, 50}, {64, 64}, Color(0.9f, 0.2f, 0.25f, 1))
                                ->gameObject();
        badge->GetComponent<eng::Image>()->raycastTarget = false;
        eng::Text* count = kit.Label(badge, "Count", "0", 40, {0, 0}, {64, 64}, Color::white());
        GameObject* video = kit.Image(b->gameObject(), "Video", "ui/video.png", {50, 50}, {64, 64})->gameObject();
        video->GetComponent<eng::Image>()->raycastTarget = false;
        video->SetActive(false);
        return Made{badge, count, video};
    };
    eng::Ref<LevelManager> lm = levels;
    eng::Ref<HelpManager> hm = help;
    std::function<void()> glass = levels ? std::function<void()>([lm] { if (lm) lm->MGlassHelp(); })
                                         : std::function<void()>([hm] { if (hm) hm->MagnifyGlassHelp(); });
    std::function<void()> compass = levels ? std::function<void()>([lm] { if (lm) lm->CompasHelp(); })
                                           : std::function<void()>([hm] { if (hm) hm->CompassHelp(); });
    Made g = make("MagnifyGlassBtn", "ui/magnifier.png", 190, glass, "MagnifyGlassHelp");
    Made c = make("CompassBtn", "ui/compass.png", 0, compass, "CompassHelp");
    help->mgCouterBG = g.badge;
    help->mgCountText = g.count;
    help->mgAdBTN = g.video;
    help->camCouterBG = c.badge;
    help->campasCountText = c.count;
    help->campssAdBTN = c.video;
    if (levels) {
        // Levels hand these pieces to the help manager once the level is set up.
        levels->MGlassCounter = g.badge;
        levels->MGlassCounterText = g.count;
        levels->MGlassCounterAdbtn = g.video;
        levels->CompassCounter = c.badge;
        levels->CompassCounterText = c.count;
        levels->CompassCounterAdbtn = c.video;
    }
    if (timer) {
        Made t = make("TimerBtn", "ui/hourglass.png", -190, [hm] { if (hm) hm->TimerGlassHelp(); }, "TimerGlassHelp");
        help->timerCouterBG = t.badge;
        help->timerCountText = t.count;
        help->timerAdBTN = t.video;
    }
}

void Builder::BuildWorldMarkers() {
    // The cross shown where a tap missed, with its timeline calls.
    GameObject* cross = engine.CreateGameObject("CrossMarker");
    auto* sr = cross->AddComponent<eng::SpriteRenderer>();
    sr->sprite = kit.Sprite("ui/cross.png", 128);
    sr->sortingOrder = kWorldCloudOrder + 5;
    auto* ready = cross->AddComponent<CrossReady>();
    auto* animator = cross->AddComponent<eng::Animator>();
    animator->controller = SceneClips::CrossMarker([ready](eng::AnimationClip& clip) {
        clip.AddEvent(0, [ready] { ready->SetCrossNotReady(); }, "CrossReady.SetCrossNotReady");
        clip.AddEvent(0.05f, [ready] { ready->WrongPicksound(); }, "CrossReady.WrongPicksound");
        clip.AddEvent(0.7f, [ready] { ready->SetCrossReady(); }, "CrossReady.SetCrossReady");
    });
    cross->SetActive(false);
    taps->crossPrefab = cross;
    taps->crossReady = ready;
    areas->crossPrefab = cross;

    // The popup over a find.
    GameObject* popup = engine.CreateGameObject("FoundPopup");
    GameObject* body = engine.CreateGameObject("Body", popup);
    auto* pr = body->AddComponent<eng::SpriteRenderer>();
    pr->sprite = kit.Sprite("ui/sparkles.png", 110);
    pr->sortingOrder = kWorldCloudOrder + 6;
    body->SetActive(false);
    popup->AddComponent<eng::Animator>()->controller = SceneClips::FoundPopup();
    taps->collecItemDailog = popup;
    areas->collecItemDailog = popup;

    // The special item notice slides down from the top.
    GameObject* notice = kit.Rect(hud, "SpecialItemNotice", {0, -620}, {520, 140}, {0.5f, 1})->gameObject();
    GameObject* noticeBody = kit.Image(notice, "Body", "", {0, 0}, {520, 140}, SceneKit::kCard)->gameObject();
    noticeBody->SetActive(false);
    auto* notifi = notice->AddComponent<specialItemNotifi>();
    notifi->SpecialItemsIcon = {kit.Sprite("ui/star.png"), kit.Sprite("ui/gem.png")};
    notifi->IconImage = kit.Image(noticeBody, "Icon", "ui/star.png", {-170, 0}, {100, 100});
    notifi->CounterText = kit.Label(noticeBody, "Count", "", 54, {60, 0}, {340, 110});
    auto* player = notice->AddComponent<eng::AnimationPlayer>();
    player->playAutomatically = false;
    player->clip = SceneClips::NoticeDrop(400);
    notifi->NotifAnim = player;
    taps->SpecialItemNotification = notifi;
}

// Two-button footer of a panel's card, laid out left and right.
void Buttons(SceneKit& kit, GameObject* card, float cardHeight, const std::string& leftName,
             const std::string& leftLabel, std::function<void()> left, const std::string& leftCall,
             const std::string& rightName, const std::string& rightLabel, std::function<void()> right,
             const std::string& rightCall) {
    float y = -cardHeight / 2 + 110;
    if (right) {
        kit.Button(card, leftName, {-190, y}, {340, 130}, "", leftLabel, std::move(left), leftCall);
        kit.Button(card, rightName, {190, y}, {340, 130}, "", rightLabel, std::move(right), rightCall,
                   Color(0.55f, 0.8f, 0.45f, 1));
    } else {
        kit.Button(card, leftName, {0, y}, {420, 130}, "", leftLabel, std::move(left), leftCall);
    }
}

void Builder::BuildPanels() {
    eng::Ref<GameStartManager> s = start;
    eng::Engine* e = &engine;
    std::shared_ptr<eng::Ref<GameObject>> menuRef = menuSlot;

    // Area opened: its picture and name; travel there.
    GameObject* opened = kit.Panel(hud, "AreaUnlockedPanel", {860, 900}, "New Area!");
    GameObject* card = SceneKit::Card(opened);
    start->areaImage = kit.Image(card, "AreaImage", "", {0, 80}, {600, 450});
    start->areNameText = kit.Label(card, "AreaName", "", 52, {0, -200}, {760, 80});
    // Each opening pops the area's picture in after the card (real time: a paused game still shows it).
    auto* areaReveal = card->AddComponent<UIAnimationsManager>();
    areaReveal->scaleAbleItems = {start->areaImage->gameObject()};
    areaReveal->scaleTime = 0.4f;
    areaReveal->nextScaleDelay = 0.1f;
    areaReveal->scaleType = UIAnimationsManager::ScaleType::easeOutBack;
    areaReveal->ignoreTime = true;
    Buttons(kit, card, 900, "Travel", "Let's go!", [s, opened] {
        opened->SetActive(false);
        if (s) s->UnlockNextArea();
    }, "GameStartManager.UnlockNextArea", "", "", nullptr, "");
    start->areaUnlockedNotificaion = opened;

    // Level clear: the next level's picture and name.
    GameObject* clear = kit.Panel(hud, "LevelClearPanel", {860, 1100}, "Well done!");
    card = SceneKit::Card(clear);
    areas->LevelComplete_num = kit.Label(card, "LevelComplete", "", 56, {0, 360}, {760, 80});
    areas->LevelTypeName = kit.Label(card, "LevelType", "", 44, {0, 285}, {760, 60});
    areas->NextLevelUnlockedSprite = kit.Image(card, "NextLevelImage", "", {0, 20}, {560, 420});
    areas->NextLevelUnlockedName = kit.Label(card, "NextLevelName", "", 48, {0, -230}, {760, 70});
    areas->NewWorldUnlockText = kit.Label(card, "NewWorld", "", 40, {0, -300}, {760, 60});
    // The next level's picture, then its name, follow the card in; the buttons are there at once.
    auto* clearReveal = card->AddComponent<EnableWithDelay>();
    clearReveal->objects = {areas->NextLevelUnlockedSprite->gameObject(), areas->NextLevelUnlockedName->gameObject()};
    clearReveal->delay = 0.25f;
    for (const eng::Ref<GameObject>& piece : clearReveal->objects) piece->SetActive(false);
    start->LevelClearPanel = clear;
    Buttons(kit, card, 1100, "LevelClearHome", "Menu", [e, menuRef, clear] {
        clear->SetActive(false);
        ShowMenu(e, *menuRef);
    }, "Home", "LevelClearNext", "Next level", [e, menuRef, clear] {
        clear->SetActive(false);
        HomeCanvesManager* home = *menuRef ? (*menuRef)->GetComponent<HomeCanvesManager>() : nullptr;
        if (home) home->OnclickNextLevel();
        else ShowMenu(e, *menuRef);
    }, "HomeCanvesManager.OnclickNextLevel");

    // An already completed level: replay it from the start, or go back.
    GameObject* retry = kit.Panel(hud, "RetryCompletedLevelPanel", {860, 760}, "Play again?");
    card = SceneKit::Card(retry);
    start->ResetLvlPenalModeText = kit.Label(card, "Mode", "", 44, {0, 170}, {760, 60});
    start->ResetLvlPenalLvlNameText = kit.Label(card, "LevelName", "", 52, {0, 80}, {760, 80});
    Buttons(kit, card, 760, "RetryMenu", "Menu", [e, menuRef, retry] {
        retry->SetActive(false);
        ShowMenu(e, *menuRef);
    }, "Home", "Replay", "Replay", [s, retry] {
        retry->SetActive(false);
        if (s) s->ResetLevel();
    }, "GameStartManager.ResetLevel");
    start->RetryCompletedLevel = retry;

    // The top bar's restart asks first.
    GameObject* restart = kit.Panel(hud, "RestartConfirmPanel", {860, 640}, "Restart?");
    card = SceneKit::Card(restart);
    start->RestartConfirmText = kit.Label(card, "Text", "", 44, {0, 40}, {760, 200});
    Buttons(kit, card, 640, "RestartCancel", "Cancel", [s] { if (s) s->CancelRestart(); }, "GameStartManager.CancelRestart",
            "RestartConfirm", "Restart", [s] { if (s) s->ConfirmRestart(); }, "GameStartManager.ConfirmRestart");
    start->RestartConfirmPanel = restart;

    // The play-time reminder.
    GameObject* reminder = kit.Panel(hud, "ReminderPanel", {860, 640}, "Keep going!");
    card = SceneKit::Card(reminder);
    start->amazingText = kit.Label(card, "Text", "", 44, {0, 40}, {760, 200});
    Buttons(kit, card, 640, "ReminderContinue", "Continue", [s] { if (s) s->HideAdDialogBox(); },
            "GameStartManager.HideAdDialogBox", "", "", nullptr, "");
    start->midAreaNotification = reminder;

    // Out of moves in a doodle level: ten more for a video, or give up.
    GameObject* failed = kit.Panel(hud, "OutOfMovesPanel", {860, 700}, "Out of moves");
    card = SceneKit::Card(failed);
    kit.Label(card, "Text", "Watch a video\nfor 10 more moves?", 42, {0, 60}, {760, 160});
    Buttons(kit, card, 700, "GiveUpDoodle", "Give up", [s, e, menuRef, failed] {
        PlayClip(s, &GameStartManager::RestartNContinueBtn);
        if (s) s->DooldeModefail();
        failed->SetActive(false);
        ShowMenu(e, *menuRef);
    }, "GameStartManager.DooldeModefail", "WatchVideoForMoves", "+10 moves", [s] {
        if (s) s->OnclickWatchVidGetMoves();
    }, "GameStartManager.OnclickWatchVidGetMoves");
    start->DoodleModeFailedpanel = failed;

    // Ad not available: on a canvas of its own above the HUD and the home menu, so it shows
    // over whichever panel asked for the video.
    GameObject* notices = kit.Canvas("NoticeCanvas", kNoticeCanvasOrder);
    GameObject* noAd = kit.Panel(notices, "AdNotAvailablePanel", {760, 420}, "No video right now");
    kit.Label(SceneKit::Card(noAd), "Text", "Please try again later.", 42, {0, -40}, {700, 80});
    if (MyAdsManager::instance) MyAdsManager::instance->AdNotAvailablePanel = noAd;
}

void Builder::BuildStore() {
    // The in-game store: a section per help item (compass 0, glass 1, timer 2), a video life,
    // see more and close.
    GameObject* panel = kit.Panel(hud, "InGameStore", {900, 1200}, "Store");
    GameObject* card = SceneKit::Card(panel);
    // The list rests with its top at the viewport's pivot (its top edge), so the store's
    // local positions (rest at 0, see-more at 300 up) move it within the view.
    eng::RectTransform* viewport = kit.Rect(card, "Viewport", {0, 20 + 430}, {820, 860});
    viewport->pivot = {0.5f, 1};
    viewport->SetAnchoredPosition({0, 20 + 430});
    auto* scroll = viewport->gameObject()->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;
    eng::RectTransform* content = kit.Rect(viewport->gameObject(), "Content", {0, 0}, {820, 1200}, {0.5f, 1});
    content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    store = panel->AddComponent<InAppStore>();
    eng::Ref<InAppStore> st = store;
    eng::Ref<HelpManager> hm = help;
    struct Section {
        const char* name;
        const char* icon;
        const char* text;
    };
    const Section sections[] = {{"CompassSection", "ui/compass.png", "Compass: points at a hidden object"},
                                {"MGlassSection", "ui/magnifier.png", "Magnifying glass: shows a hidden object"},
                                {"TimerSection", "ui/hourglass.png", "Extra time: 15 more seconds"}};
    for (const Section& s : sections) {
        GameObject* section = kit.Image(content->gameObject(), s.name, "", {0, -160}, {780, 280}, Color(1, 1, 1, 1),
                                        {0.5f, 1})
                                  ->gameObject();
        kit.Image(section, "Icon", s.icon, {-290, 0}, {160, 160});
        kit.Label(section, "Text", s.text, 40, {90, 40}, {560, 120});
        section->SetActive(false);
        store->DisableObjects.push_back(section);
    }
    GameObject* life = kit.Image(content->gameObject(), "LifeSection", "", {0, -480}, {780, 240}, Color(1, 1, 1, 1),
                                 {0.5f, 1})
                           ->gameObject();
    kit.Image(life, "Icon", "ui/heart.png", {-290, 0}, {140, 140});
    kit.Button(life, "StoreWatchVideoForLife", {90, 0}, {460, 130}, "ui/video.png", "Free life",
               [st] { if (st) st->OnclickWatchVidGetLife(); }, "InAppStore.OnclickWatchVidGetLife");
    store->seemoreBtn = kit.Button(card, "SeeMore", {-190, -520}, {340, 120}, "", "See more",
                                   [st] { if (st) st->OnclickSeemore(); }, "InAppStore.OnclickSeemore")
                            ->gameObject();
    kit.Button(card, "CloseStore", {190, -520}, {340, 120}, "ui/close.png", "Close",
               [st, panel] {
                   if (st) st->OnCloseInGameStore();
                   panel->SetActive(false);
               },
               "InAppStore.OnCloseInGameStore");
    store->scrollReact = scroll;
    store->ContentTransform = content;
    store->TimeManager = timer;
    help->InGameStore = panel;

    // The three video offers of an empty stock.
    struct Offer {
        const char* name;
        const char* icon;
        const char* title;
        void (HelpManager::*watch)();
        const char* call;
    };
    const Offer offers[] = {
        {"MGlassOffer", "ui/magnifier.png", "Free magnifying glass", &HelpManager::ShowAdForMGlass, "HelpManager.ShowAdForMGlass"},
        {"CompassOffer", "ui/compass.png", "Free compass", &HelpManager::ShowAdForCompass, "HelpManager.ShowAdForCompass"},
        {"TimerOffer", "ui/hourglass.png", "Free extra time", &HelpManager::ShowAdForTimer, "HelpManager.ShowAdForTimer"},
    };
    for (const Offer& o : offers) {
        GameObject* offer = kit.Panel(hud, o.name, {820, 760}, o.title);
        GameObject* oc = SceneKit::Card(offer);
        kit.Image(oc, "Icon", o.icon, {0, 60}, {220, 220});
        bool isTimer = o.watch == &HelpManager::ShowAdForTimer;
        auto watch = o.watch;
        Buttons(kit, oc, 760, std::string(o.name) + "Close", "No thanks",
                [hm, offer, isTimer] {
                    offer->SetActive(false);
                    if (isTimer && hm) hm->OncloseTimerAdPanel();
                },
                isTimer ? "HelpManager.OncloseTimerAdPanel" : "Close",
                std::string(o.name) + "Watch", "Watch video", [hm, watch] { if (hm) ((*hm).*watch)(); }, o.call);
        // A video offer is an ad screen: closing the store under it does not resume the timer.
        auto* adScreen = offer->AddComponent<EnableDisableEvent>();
        adScreen->Enable.AddCall(offer, [st] { if (st) st->AdScreenIsactive(true); }, "InAppStore.AdScreenIsactive(true)");
        adScreen->Disable.AddCall(offer, [st] { if (st) st->AdScreenIsactive(false); },
                                  "InAppStore.AdScreenIsactive(false)");
        if (o.watch == &HelpManager::ShowAdForMGlass) help->showAdForMGlass = offer;
        if (o.watch == &HelpManager::ShowAdForCompass) help->showAdForCampass = offer;
        if (isTimer) help->showAdForTimer = offer;
    }
}

void Builder::BuildTutorial() {
    // Start-up clouds part over the picture; at their end the intro zoom begins.
    GameObject* clouds = engine.CreateGameObject("StartupClouds");
    clouds->SetActive(false);  // shown by the tutorial's intro, once its clip is set
    clouds->transform().SetParent(camera->gameObject(), false);
    clouds->transform().localPosition = {0, 0, 10};
    std::shared_ptr<eng::Sprite> cloud = kit.Sprite("ui/cloud.png", 40);
    const std::vector<Vector2> rests{{-2.2f, 3}, {2.2f, 3}, {-2.2f, 0}, {2.2f, 0}, {-2.2f, -3}, {2.2f, -3}};
    for (size_t i = 0; i < rests.size(); ++i) {
        GameObject* c = engine.CreateGameObject("Cloud" + std::to_string(i), clouds);
        c->transform().localPosition = {rests[i].x, rests[i].y, 0};
        c->transform().localScale = {0.9f, 0.9f, 1};
        auto* sr = c->AddComponent<eng::SpriteRenderer>();
        sr->sprite = cloud;
        sr->sortingOrder = kWorldCloudOrder + 10;
    }
    auto* hider = clouds->AddComponent<HideGameObject>();
    hider->tutorialManager = tutorial;
    auto* player = clouds->AddComponent<eng::AnimationPlayer>();
    player->clip = SceneClips::CloudsAway(1.5f, rests, [hider] { hider->HideStartUpClouds(); });
    tutorial->startupClouds = clouds;

    // Tap to play.
    GameObject* tapScreen = kit.Stretch(hud, "TapToPlayScreen")->gameObject();
    tapScreen->AddComponent<eng::Image>()->color = Color(0, 0, 0, 0.35f);
    auto* tapButton = tapScreen->AddComponent<eng::Button>();
    tapButton->onClick.AddCall(tapScreen, [t = eng::Ref<TutorialManager>(tutorial)] {
        if (!t) return;
        t->ReadyForTutorial();
        t->HideScreen();
    }, "TutorialManager.ReadyForTutorial + HideScreen");
    eng::Text* tapText = kit.Label(tapScreen, "Text", "Tap to play", 96, {0, 0}, {900, 160}, Color::white());
    // The call to tap pulses: grows a little and back, over and over, whatever the time scale.
    auto* pulse = tapText->gameObject()->AddComponent<MRS_Manager>();
    pulse->scaleProps.scaleNow = ScaleProperties::ScaleNow::yes;
    pulse->scaleProps.scaleValue = {1.12f, 1.12f, 1};
    pulse->scaleProps.scaleTime = 0.6f;
    pulse->scaleProps.easeType = MRS_EaseType::easeOutBack;
    pulse->scaleProps.loopType = MRS_LoopType::pingPong;
    pulse->scaleProps.ignoreTimeScale = true;
    tapScreen->SetActive(false);
    tutorial->tapToPlayScreen = tapScreen;
    // Beneath every panel: a question asked at the start ("Play again?") is answered first.
    for (GameObject* child : hud->transform().children())
        if (child->transform().Find("Card")) {
            tapScreen->transform().SetSiblingIndex(child->transform().GetSiblingIndex());
            break;
        }

    // The two dialogs of the first game.
    GameObject* d1 = kit.Rect(hud, "TutorialDialog1", {0, 520}, {900, 260}, {0.5f, 0})->gameObject();
    d1->AddComponent<eng::Image>()->color = SceneKit::kCard;
    d1->GetComponent<eng::Image>()->raycastTarget = false;
    kit.Label(d1, "Text", "Find the objects shown in the strip\nbelow and tap them!", 44, {0, 0}, {840, 220});
    d1->SetActive(false);
    GameObject* d2 = kit.Panel(hud, "TutorialDialog2", {860, 600}, "Great!");
    kit.Label(SceneKit::Card(d2), "Text", "Find enough objects\nto open new areas.", 44, {0, 30}, {760, 200});
    Buttons(kit, SceneKit::Card(d2), 600, "TutorialDone", "OK", [d2] { d2->SetActive(false); }, "Close", "", "",
            nullptr, "");
    tutorial->toturailDaillog1 = d1;
    tutorial->toturailDaillog2 = d2;
}

void Builder::BuildChallengeHud() {
    if (!timer && !balloons && !hard) return;
    // The countdown, and in the balloon-pop scene the pops counter.
    GameObject* box = kit.Image(hud, "TimerBox", "", {0, -360}, {520, 110}, SceneKit::kCard, {0.5f, 1})->gameObject();
    kit.Image(box, "Icon", "ui/timer.png", {-200, 0}, {80, 80});
    timer->timerTEXT = kit.Label(box, "Time", "00:00:00", 52, {40, 10}, {400, 70});
    timer->timerSlider =
        kit.Bar(box, "Bar", {40, -38}, {380, 18}, Color(0.85f, 0.85f, 0.9f, 1), Color(0.95f, 0.55f, 0.2f, 1));

    eng::Ref<GameStartManager> s = start;
    eng::Ref<TimerManager> tm = timer;
    eng::Engine* e = &engine;
    GameObject* failed = kit.Panel(hud, "ChallengeFailedMenu", {860, 820}, "Time is up!");
    GameObject* card = SceneKit::Card(failed);
    kit.Image(card, "Icon", "ui/hourglass.png", {-80, 90}, {150, 150});
    timer->timerpowerupcount = kit.Label(card, "TimerCount", "0", 56, {80, 90}, {160, 100});
    Buttons(kit, card, 820, "GiveUpChallenge", "Give up", [s, e, failed] {
        failed->SetActive(false);
        if (s) s->ChallengeMissOut();
        e->Service<eng::SceneManager>().LoadSceneAsync(1);
    }, "GameStartManager.ChallengeMissOut", "ExtraTime", "+15 s", [tm] { if (tm) tm->RunTimerAgian(); },
            "TimerManager.RunTimerAgian");
    timer->challageFailMenu = failed;

    GameObject* done = kit.Panel(hud, "ChallengeCompletePanel", {860, 1000}, "Challenge complete!");
    card = SceneKit::Card(done);
    eng::Image* picture = kit.Image(card, "Picture", "", {0, 60}, {600, 450});
    // The picture comes in a moment after the card; the reveal then removes itself.
    auto* reveal = kit.Rect(card, "PictureReveal", {0, 0}, {0, 0})->gameObject()->AddComponent<EnableComponentsInOrder>();
    reveal->delayValue = 0.15f;
    reveal->componentsToEnableWithDelay = {picture->gameObject()};
    picture->gameObject()->SetActive(false);
    Buttons(kit, card, 1000, "ChallengeDone", "Continue", [e, done] {
        done->SetActive(false);
        e->Service<eng::SceneManager>().LoadSceneAsync(1);
    }, "Home", "", "", nullptr, "");
    start->chllangeCompleteMenu = done;
    start->ChallenegeComArea = picture;
    if (balloons) {
        balloons->ChallengeCompletePanel = done;
        balloons->ChallenegeCompArea = picture;
        GameObject* pops = kit.Image(hud, "PopsBox", "", {0, -240}, {700, 110}, SceneKit::kCard, {0.5f, 1})
                               ->gameObject();
        kit.Image(pops, "Icon", "ui/balloon.png", {-290, 0}, {90, 90});
        balloons->totalCounterTEXT = kit.Label(pops, "Total", "0 / 0", 52, {-40, 0}, {360, 80});
        balloons->counterText = kit.Label(pops, "Left", "", 40, {250, 0}, {160, 80});
        GameObject* tick = kit.Image(pops, "Tick", "ui/check.png", {250, 0}, {80, 80})->gameObject();
        tick->SetActive(false);
        balloons->tickMark = tick;
        balloons->slider =
            kit.Bar(pops, "Bar", {0, -60}, {660, 14}, Color(0.85f, 0.85f, 0.9f, 1), Color(0.3f, 0.7f, 0.95f, 1));
    }
}

void Builder::Wire() {
    // What the play screen's interface covers along each edge, for the camera's reach.
    auto* clamp = camera->gameObject()->GetComponent<CameraClamp>();
    auto cover = [this](std::initializer_list<const char*> names) {
        std::vector<eng::Ref<eng::RectTransform>> out;
        for (const char* n : names)
            for (GameObject* holder : {hud, bottom})
                if (GameObject* go = holder->transform().Find(n)) out.push_back(eng::RectTransform::Ensure(go));
        return out;
    };
    clamp->coverTop = cover({"TopBar", "FoundDisplay", "MovesCounter", "TimerBox", "PopsBox"});
    clamp->coverBottom = cover({"ItemStrip", "BannerPlace"});
    clamp->coverRight = cover({"HelperBtns"});
    if (menu && play.hasMenu) {
        MenuCanvas::Counts counts;
        counts.basicLevels = start->SimpleArtLevels ? start->SimpleArtLevels->Count() : 0;
        counts.doodleLevels = start->DoodleArtLevels ? start->DoodleArtLevels->Count() : 0;
        counts.premiumLevels = start->PremiumLevels ? start->PremiumLevels->Count() : 0;
        menuCanvas = MenuCanvas::Build(kit, *menu, counts);
        *menuSlot = menuCanvas;
        start->menuCanves = menuCanvas;
        if (menuCanvas) {
            store->canvasManager = menuCanvas->GetComponent<HomeCanvesManager>();
            // While the menu covers the picture, presses on it never reach the picture below
            // (in the first game the tutorial lets presses over the UI find objects).
            auto* shown = menuCanvas->AddComponent<EnableDisableEvent>();
            shown->Enable.AddCall(menuCanvas, [] { GameManager::Instance()->isShowingUI = true; },
                                  "GameManager.isShowingUI = true");
            shown->Disable.AddCall(menuCanvas, [] { GameManager::Instance()->isShowingUI = false; },
                                   "GameManager.isShowingUI = false");
        }
    }
    // The timer waits for the scene to say when it may run: once the player is in.
    if (timer) tutorial->tapToPlayScreen->GetComponent<eng::Button>()->onClick.AddCall(
        timer->gameObject(), [tm = eng::Ref<TimerManager>(timer)] { if (tm) tm->TimerIsReady(); },
        "TimerManager.TimerIsReady");
}

}  // namespace

void PlayScene::Build(eng::Engine& engine, const std::string& file, const SceneSettings::Play& play,
                      const SceneSettings::Menu* menu) {
    std::string error;
    if (!SceneSettings::Check(file, play, error) || (menu && !SceneSettings::Check(file, *menu, error))) {
        eng::Log::Error(error);
        BuildRefusal(engine, error);
        return;
    }
    Builder b(engine, play, menu);
    SceneServices::Ensure(engine, play.AppKey);
    b.BuildCamera();
    b.BuildHubs();
    b.BuildClouds();
    b.BuildHud();
    b.BuildStrip();
    b.BuildHelpButtons();
    b.BuildWorldMarkers();
    b.BuildPanels();
    b.BuildStore();
    b.BuildTutorial();
    b.BuildChallengeHud();
    b.Wire();
    // The scene's own lists, as the components that index them see them.
    std::string why;
    auto* clamp = b.camera->gameObject()->GetComponent<CameraClamp>();
    if (!b.areas->CheckSceneData(why) || !clamp->CheckSceneData(why)) eng::Log::Error(file + ": " + why);
}

void PlayScene::BuildRefusal(eng::Engine& engine, const std::string& message) {
    SceneKit kit(engine);
    GameObject* canvas = kit.Canvas("Refusal", 0);
    kit.Label(canvas, "Message", message, 40, {0, 0}, {1000, 600}, Color::white());
}
