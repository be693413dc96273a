// PlayHud: the play HUD and what a tap leaves on the picture.
#include "game/scenes/PlayHud.h"

#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/challenges/specialItemNotifi.h"
#include "game/flow/GameStartManager.h"
#include "game/help/CampassHolder.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/hud/BannerSpace.h"
#include "game/hud/ScrollViewAnimHandler.h"
#include "game/play/CrossReady.h"
#include "game/play/LevelManager.h"
#include "game/play/RayCastManager.h"
#include "game/scenes/PlayComposition.h"
#include "game/scenes/SceneClips.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneNames.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"

using eng::Color;
using eng::GameObject;

namespace {

void TopBar(PlayComposition& ps) {
    ps.hud = ps.kit.Canvas("HUD", 10);
    // Top bar: level name, progress ring with the total, restart and home.
    eng::Image* bar = ps.kit.Image(ps.hud, "TopBar", "", {0, -90}, {1080, 180}, Color(1, 1, 1, 0.85f), {0.5f, 1});
    GameObject* top = bar->gameObject();
    ps.start->BottombarlevelNametext = ps.kit.Label(top, "LevelName", "", 44, {-150, 30}, {600, 60});
    eng::Text* counter = ps.kit.Label(top, "ObjectCounter", "0 / 0", 52, {-310, -35}, {280, 70});
    // What the counter counts: the level's finds against the finds that open the next area (in
    // the last area, those that finish the level, which may come before every object is found).
    if (!ps.play.balloonPop)
        ps.kit.Label(top, "ObjectCounterCaption", "found / needed to open\nthe next area or finish", 24, {-5, -35},
                     {300, 70});
    // The balloon-pop challenge counts its pops in its own box instead.
    if (!ps.play.balloonPop) ps.areas->objectCounterText = counter;
    else counter->text = "";
    if (ps.play.isChallagneLevel)
        ps.start->BottombarlevelNametext->text = ps.play.balloonPop ? "Balloon pop" : "Hard challenge";

    // Progress toward the next area: a bar under the counter.
    ps.areas->cricleSlider =
        ps.kit.Bar(top, "Progress", {-150, -78}, {520, 22}, Color(0.72f, 0.76f, 0.86f, 1), Color(0.2f, 0.68f, 0.3f, 1));
    ps.kit.Image(top, "Target", "ui/target.png", {200, -30}, {90, 90});
    ps.kit.Button(top, SceneNames::kRestart, {-470, 0}, {120, 120}, "ui/restart.png", "",
                  [s = eng::Ref<GameStartManager>(ps.start)] { if (s) s->AskRestart(); }, "GameStartManager.AskRestart",
                  SceneKit::kPlate);
    ps.kit.Button(top, SceneNames::kHome, {440, 0}, {120, 120}, "ui/home.png", "",
                  [s = eng::Ref<GameStartManager>(ps.start), e = &ps.engine, menuRef = ps.menuSlot] {
                      GameStartManager::PlayClip(&GameStartManager::mainMenuBarBtn, s.get());
                      PlayComposition::ShowMenu(e, *menuRef);
                  },
                  "Home", SceneKit::kPlate);

    // The last find: its picture, kind name and count (or a tick once the kind is complete).
    GameObject* found = ps.kit.Rect(ps.hud, "FoundDisplay", {0, -240}, {700, 110}, {0.5f, 1})->gameObject();
    found->AddComponent<eng::Image>()->color = Color(1, 1, 1, 0.7f);
    eng::Image* icon = ps.kit.Image(found, "Icon", "ui/magnifier.png", {-290, 0}, {90, 90});
    eng::Text* name = ps.kit.Label(found, "Name", "Find the objects!", 42, {-20, 0}, {420, 90});
    eng::Text* count = ps.kit.Label(found, "Count", "", 42, {260, 0}, {160, 90});
    GameObject* tick = ps.kit.Image(found, "Tick", "ui/check.png", {260, 0}, {80, 80})->gameObject();
    tick->SetActive(false);
    if (ps.levels) {
        ps.levels->iconImage = icon;
        ps.levels->nameText = name;
        ps.levels->counterText = count;
        ps.levels->tickMark = tick;
    }
    if (ps.hard) {
        ps.hard->iconImage = icon;
        ps.hard->nameText = name;
        ps.hard->counterText = count;
        ps.hard->tickMark = tick;
    }

    // Doodle levels: the moves left.
    GameObject* moves = ps.kit.Image(ps.hud, "MovesCounter", "", {0, -360}, {360, 90}, SceneKit::kPlate, {0.5f, 1})
                            ->gameObject();
    ps.start->MovesCounterText = ps.kit.Label(moves, "Text", "", 46, {0, 0}, {340, 80});
    ps.start->MovesCounter = moves;
    moves->SetActive(false);

    // The compass pointer sits under the top bar and turns toward its target.
    GameObject* pointer = ps.kit.Rect(ps.hud, "CompassPointer", {0, -470}, {140, 140}, {0.5f, 1})->gameObject();
    eng::Image* arrow = ps.kit.Image(pointer, "Arrow", "ui/arrow_up.png", {0, 0}, {140, 140});
    arrow->raycastTarget = false;
    arrow->transform().localRotation = eng::Quaternion::Euler(CampassHolder::kGraphicTurnX, 0, 0);
    auto* compass = pointer->AddComponent<CampassHolder>();
    compass->camera = ps.camera;
    ps.help->campass = compass;
    pointer->SetActive(false);
}

void Strip(PlayComposition& ps) {
    // The strip of kinds along the bottom: a horizontal snap list over the entries the level
    // brings; it slides away and back with the show / hide controls.
    // The bottom controls share one holder that a banner at the bottom lifts; the banner's own
    // place counts as interface (the camera's reach) and keeps presses off the picture under it.
    ps.bottom = ps.kit.Stretch(ps.hud, "AboveBanner")->gameObject();
    eng::RectTransform* bannerPlace = ps.kit.Rect(ps.hud, "BannerPlace", {0, 0}, {1080, 0}, {0.5f, 0});
    bannerPlace->SetAnchors({0, 0}, {1, 0});
    bannerPlace->pivot = {0.5f, 0};
    bannerPlace->SetSize({1080, 0});
    bannerPlace->gameObject()->AddComponent<eng::Image>()->color = Color(0, 0, 0, 0);
    auto* space = ps.hud->AddComponent<BannerSpace>();
    space->lifted = eng::RectTransform::Ensure(ps.bottom);
    space->place = bannerPlace;

    GameObject* strip = ps.kit.Rect(ps.bottom, "ItemStrip", {0, 130}, {1080, 260}, {0.5f, 0})->gameObject();
    auto* stripPlate = strip->AddComponent<eng::Image>();
    stripPlate->color = Color(1, 1, 1, 0.88f);
    stripPlate->contrastEdge = true;  // the cells' plate
    auto* view = strip->AddComponent<eng::ScrollRect>();
    view->vertical = false;
    eng::RectTransform* content = ps.kit.Rect(strip, "StripContent", {0, 0}, {1080, 240}, {0, 0.5f});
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
    ps.start->ScrollViesContent = content->gameObject();

    // One of the two controls shows at a time: hide while the strip is up, show while it is down.
    eng::Button* hideStrip = ps.kit.Button(ps.bottom, "HideStrip", {480, 300}, {90, 70}, "ui/arrow_down.png", "",
                                           nullptr, "", Color(1, 1, 1, 0.9f), {0.5f, 0});
    eng::Button* showStrip = ps.kit.Button(ps.bottom, "ShowStrip", {480, 40}, {90, 70}, "ui/arrow_up.png", "",
                                           nullptr, "", Color(1, 1, 1, 0.9f), {0.5f, 0});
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
    if (ps.balloons) {
        strip->SetActive(false);
        hideStrip->gameObject()->SetActive(false);
    }
}

void HelpButtons(PlayComposition& ps) {
    // The three help buttons along the right edge, each with a count badge and a video marker.
    GameObject* group = ps.kit.Rect(ps.bottom, "HelperBtns", {-90, 700}, {160, 560}, {1, 0})->gameObject();
    ps.help->HelperBtns = group;
    struct Made {
        GameObject* badge;
        eng::Text* count;
        GameObject* video;
    };
    auto make = [&](const std::string& name, const std::string& icon, float y, std::function<void()> fn,
                    const std::string& label) {
        eng::Button* b = ps.kit.Button(group, name, {0, y}, {150, 150}, icon, "", std::move(fn), label);
        GameObject* badge = ps.kit.Image(b->gameObject(), "Badge", "", {50, 50}, {64, 64}, Color(0.9f, 0.2f, 0.25f, 1))
                                ->gameObject();
        badge->GetComponent<eng::Image>()->raycastTarget = false;
        eng::Text* count = ps.kit.Label(badge, "Count", "0", 40, {0, 0}, {64, 64}, Color::white());
        GameObject* video = ps.kit.Image(b->gameObject(), "Video", "ui/video.png", {50, 50}, {64, 64})->gameObject();
        video->GetComponent<eng::Image>()->raycastTarget = false;
        video->SetActive(false);
        return Made{badge, count, video};
    };
    eng::Ref<LevelManager> lm = ps.levels;
    eng::Ref<HelpManager> hm = ps.help;
    std::function<void()> glass = ps.levels ? std::function<void()>([lm] { if (lm) lm->MGlassHelp(); })
                                         : std::function<void()>([hm] { if (hm) hm->MagnifyGlassHelp(); });
    std::function<void()> compass = ps.levels ? std::function<void()>([lm] { if (lm) lm->CompasHelp(); })
                                           : std::function<void()>([hm] { if (hm) hm->CompassHelp(); });
    Made g = make(SceneNames::kMagnifyGlassBtn, "ui/magnifier.png", 190, glass, "MagnifyGlassHelp");
    Made c = make(SceneNames::kCompassBtn, "ui/compass.png", 0, compass, "CompassHelp");
    ps.help->mgCouterBG = g.badge;
    ps.help->mgCountText = g.count;
    ps.help->mgAdBTN = g.video;
    ps.help->camCouterBG = c.badge;
    ps.help->campasCountText = c.count;
    ps.help->campssAdBTN = c.video;
    if (ps.levels) {
        // Levels hand these pieces to the help manager once the level is set up.
        ps.levels->MGlassCounter = g.badge;
        ps.levels->MGlassCounterText = g.count;
        ps.levels->MGlassCounterAdbtn = g.video;
        ps.levels->CompassCounter = c.badge;
        ps.levels->CompassCounterText = c.count;
        ps.levels->CompassCounterAdbtn = c.video;
    }
    if (ps.timer) {
        Made t = make(SceneNames::kTimerBtn, "ui/hourglass.png", -190, [hm] { if (hm) hm->TimerGlassHelp(); },
                      "TimerGlassHelp");
        ps.help->timerCouterBG = t.badge;
        ps.help->timerCountText = t.count;
        ps.help->timerAdBTN = t.video;
    }
}

void WorldMarkers(PlayComposition& ps) {
    // The cross shown where a tap missed, with its timeline calls.
    GameObject* cross = ps.engine.CreateGameObject("CrossMarker");
    auto* sr = cross->AddComponent<eng::SpriteRenderer>();
    sr->sprite = ps.kit.Sprite("ui/cross.png", 128);
    sr->sortingOrder = PlayComposition::kWorldCloudOrder + 5;
    auto* ready = cross->AddComponent<CrossReady>();
    auto* animator = cross->AddComponent<eng::Animator>();
    animator->controller = SceneClips::CrossMarker([ready](eng::AnimationClip& clip) {
        clip.AddEvent(0, [ready] { ready->SetCrossNotReady(); }, "CrossReady.SetCrossNotReady");
        clip.AddEvent(0.05f, [ready] { ready->WrongPicksound(); }, "CrossReady.WrongPicksound");
        clip.AddEvent(0.7f, [ready] { ready->SetCrossReady(); }, "CrossReady.SetCrossReady");
    });
    cross->SetActive(false);
    ps.taps->crossPrefab = cross;
    ps.taps->crossReady = ready;
    ps.areas->crossPrefab = cross;

    // The popup over a find.
    GameObject* popup = ps.engine.CreateGameObject("FoundPopup");
    GameObject* body = ps.engine.CreateGameObject("Body", popup);
    auto* pr = body->AddComponent<eng::SpriteRenderer>();
    pr->sprite = ps.kit.Sprite("ui/sparkles.png", 110);
    pr->sortingOrder = PlayComposition::kWorldCloudOrder + 6;
    body->SetActive(false);
    popup->AddComponent<eng::Animator>()->controller = SceneClips::FoundPopup();
    ps.taps->collecItemDailog = popup;
    ps.areas->collecItemDailog = popup;

    // The special item notice slides down from the top.
    GameObject* notice = ps.kit.Rect(ps.hud, "SpecialItemNotice", {0, -620}, {520, 140}, {0.5f, 1})->gameObject();
    GameObject* noticeBody = ps.kit.Image(notice, "Body", "", {0, 0}, {520, 140}, SceneKit::kCard)->gameObject();
    noticeBody->SetActive(false);
    auto* notifi = notice->AddComponent<specialItemNotifi>();
    notifi->SpecialItemsIcon = {ps.kit.Sprite("ui/star.png"), ps.kit.Sprite("ui/gem.png")};
    notifi->IconImage = ps.kit.Image(noticeBody, "Icon", "ui/star.png", {-170, 0}, {100, 100});
    notifi->CounterText = ps.kit.Label(noticeBody, "Count", "", 54, {60, 0}, {340, 110});
    auto* player = notice->AddComponent<eng::AnimationPlayer>();
    player->playAutomatically = false;
    player->clip = SceneClips::NoticeDrop(400);
    notifi->NotifAnim = player;
    ps.taps->SpecialItemNotification = notifi;
}

}  // namespace

void PlayHud::Build(PlayComposition& ps) {
    TopBar(ps);
    Strip(ps);
    HelpButtons(ps);
    WorldMarkers(ps);
}
