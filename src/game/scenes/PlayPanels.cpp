// PlayPanels: the panels of play and the start of play.
#include "game/scenes/PlayPanels.h"

#include "game/ads/MyAdsManager.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/flow/GameStartManager.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/scenes/PlayComposition.h"
#include "game/scenes/SceneClips.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneNames.h"
#include "game/sequencing/EnableWithDelay.h"
#include "game/sequencing/MRS_Manager.h"
#include "game/sequencing/UIAnimationsManager.h"
#include "game/tutorial/HideGameObject.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using eng::Color;
using eng::GameObject;
using eng::Vector2;

namespace {

constexpr int kNoticeCanvasOrder = 30;  // above the HUD (10) and the home menu (20)

}  // namespace

void PlayPanels::Build(PlayComposition& ps) {
    eng::Ref<GameStartManager> s = ps.start;
    eng::Engine* e = &ps.engine;
    std::shared_ptr<eng::Ref<GameObject>> menuRef = ps.menuSlot;

    // Area opened: its picture and name; travel there.
    GameObject* opened = ps.kit.Panel(ps.hud, "AreaUnlockedPanel", {860, 900}, "New Area!");
    GameObject* card = SceneKit::Card(opened);
    ps.start->areaImage = ps.kit.Image(card, "AreaImage", "", {0, 80}, {600, 450});
    ps.start->areNameText = ps.kit.Label(card, "AreaName", "", 52, {0, -200}, {760, 80});
    // Each opening pops the area's picture in after the card (real time: a paused game still shows it).
    auto* areaReveal = card->AddComponent<UIAnimationsManager>();
    areaReveal->scaleAbleItems = {ps.start->areaImage->gameObject()};
    areaReveal->scaleTime = 0.4f;
    areaReveal->nextScaleDelay = 0.1f;
    areaReveal->scaleType = UIAnimationsManager::ScaleType::easeOutBack;
    areaReveal->ignoreTime = true;
    ps.Footer(card, 900, SceneNames::kTravel, "Let's go!", [s, opened] {
        opened->SetActive(false);
        if (s) s->UnlockNextArea();
    }, "GameStartManager.UnlockNextArea", "", "", nullptr, "");
    ps.start->areaUnlockedNotificaion = opened;

    // Level clear: the next level's picture and name.
    GameObject* clear = ps.kit.Panel(ps.hud, "LevelClearPanel", {860, 1100}, "Well done!");
    card = SceneKit::Card(clear);
    ps.areas->LevelComplete_num = ps.kit.Label(card, "LevelComplete", "", 56, {0, 360}, {760, 80});
    ps.areas->LevelTypeName = ps.kit.Label(card, "LevelType", "", 44, {0, 285}, {760, 60});
    ps.areas->NextLevelUnlockedSprite = ps.kit.Image(card, "NextLevelImage", "", {0, 20}, {560, 420});
    ps.areas->NextLevelUnlockedName = ps.kit.Label(card, "NextLevelName", "", 48, {0, -230}, {760, 70});
    ps.areas->NewWorldUnlockText = ps.kit.Label(card, "NewWorld", "", 40, {0, -300}, {760, 60});
    // The next level's picture, then its name, follow the card in; the buttons are there at once.
    auto* clearReveal = card->AddComponent<EnableWithDelay>();
    clearReveal->objects = {ps.areas->NextLevelUnlockedSprite->gameObject(),
                            ps.areas->NextLevelUnlockedName->gameObject()};
    clearReveal->delay = 0.25f;
    for (const eng::Ref<GameObject>& piece : clearReveal->objects) piece->SetActive(false);
    ps.start->LevelClearPanel = clear;
    ps.Footer(card, 1100, SceneNames::kLevelClearHome, "Menu", [e, menuRef, clear] {
        clear->SetActive(false);
        PlayComposition::ShowMenu(e, *menuRef);
    }, "Home", "LevelClearNext", "Next level", [e, menuRef, clear] {
        clear->SetActive(false);
        HomeCanvesManager* home = *menuRef ? (*menuRef)->GetComponent<HomeCanvesManager>() : nullptr;
        if (home) home->OnclickNextLevel();
        else PlayComposition::ShowMenu(e, *menuRef);
    }, "HomeCanvesManager.OnclickNextLevel");

    // An already completed level: replay it from the start, or go back.
    GameObject* retry = ps.kit.Panel(ps.hud, "RetryCompletedLevelPanel", {860, 760}, "Play again?");
    card = SceneKit::Card(retry);
    ps.start->ResetLvlPenalModeText = ps.kit.Label(card, "Mode", "", 44, {0, 170}, {760, 60});
    ps.start->ResetLvlPenalLvlNameText = ps.kit.Label(card, "LevelName", "", 52, {0, 80}, {760, 80});
    ps.Footer(card, 760, SceneNames::kRetryMenu, "Menu", [e, menuRef, retry] {
        retry->SetActive(false);
        PlayComposition::ShowMenu(e, *menuRef);
    }, "Home", SceneNames::kReplay, "Replay", [s, retry] {
        retry->SetActive(false);
        if (s) s->ResetLevel();
    }, "GameStartManager.ResetLevel");
    ps.start->RetryCompletedLevel = retry;

    // The top bar's restart asks first.
    GameObject* restart = ps.kit.Panel(ps.hud, "RestartConfirmPanel", {860, 640}, "Restart?");
    card = SceneKit::Card(restart);
    ps.start->RestartConfirmText = ps.kit.Label(card, "Text", "", 44, {0, 40}, {760, 200});
    ps.Footer(card, 640, "RestartCancel", "Cancel", [s] { if (s) s->CancelRestart(); },
              "GameStartManager.CancelRestart", SceneNames::kRestartConfirm, "Restart",
              [s] { if (s) s->ConfirmRestart(); }, "GameStartManager.ConfirmRestart");
    ps.start->RestartConfirmPanel = restart;

    // The play-time reminder.
    GameObject* reminder = ps.kit.Panel(ps.hud, "ReminderPanel", {860, 640}, "Keep going!");
    card = SceneKit::Card(reminder);
    ps.start->amazingText = ps.kit.Label(card, "Text", "", 44, {0, 40}, {760, 200});
    ps.Footer(card, 640, SceneNames::kReminderContinue, "Continue", [s] { if (s) s->HideAdDialogBox(); },
              "GameStartManager.HideAdDialogBox", "", "", nullptr, "");
    ps.start->midAreaNotification = reminder;

    // Out of moves in a doodle level: ten more for a video, or give up.
    GameObject* failed = ps.kit.Panel(ps.hud, "OutOfMovesPanel", {860, 700}, "Out of moves");
    card = SceneKit::Card(failed);
    ps.kit.Label(card, "Text", "Watch a video\nfor 10 more moves?", 42, {0, 60}, {760, 160});
    ps.Footer(card, 700, "GiveUpDoodle", "Give up", [s, e, menuRef, failed] {
        GameStartManager::PlayClip(&GameStartManager::RestartNContinueBtn, s.get());
        if (s) s->DooldeModefail();
        failed->SetActive(false);
        PlayComposition::ShowMenu(e, *menuRef);
    }, "GameStartManager.DooldeModefail", SceneNames::kWatchVideoForMoves, "+10 moves", [s] {
        if (s) s->OnclickWatchVidGetMoves();
    }, "GameStartManager.OnclickWatchVidGetMoves");
    ps.start->DoodleModeFailedpanel = failed;

    // Ad not available: on a canvas of its own above the HUD and the home menu, so it shows
    // over whichever panel asked for the video.
    GameObject* notices = ps.kit.Canvas("NoticeCanvas", kNoticeCanvasOrder);
    GameObject* noAd = ps.kit.Panel(notices, "AdNotAvailablePanel", {760, 420}, "No video right now");
    ps.kit.Label(SceneKit::Card(noAd), "Text", "Please try again later.", 42, {0, -40}, {700, 80});
    if (MyAdsManager::instance) MyAdsManager::instance->AdNotAvailablePanel = noAd;
}

void PlayPanels::BuildStart(PlayComposition& ps) {
    // Start-up clouds part over the picture; at their end the intro zoom begins.
    GameObject* clouds = ps.engine.CreateGameObject("StartupClouds");
    clouds->SetActive(false);  // shown by the tutorial's intro, once its clip is set
    clouds->transform().SetParent(ps.camera->gameObject(), false);
    clouds->transform().localPosition = {0, 0, 10};
    std::shared_ptr<eng::Sprite> cloud = ps.kit.Sprite("ui/cloud.png", 40);
    const std::vector<Vector2> rests{{-2.2f, 3}, {2.2f, 3}, {-2.2f, 0}, {2.2f, 0}, {-2.2f, -3}, {2.2f, -3}};
    for (size_t i = 0; i < rests.size(); ++i) {
        GameObject* c = ps.engine.CreateGameObject("Cloud" + std::to_string(i), clouds);
        c->transform().localPosition = {rests[i].x, rests[i].y, 0};
        c->transform().localScale = {0.9f, 0.9f, 1};
        auto* sr = c->AddComponent<eng::SpriteRenderer>();
        sr->sprite = cloud;
        sr->sortingOrder = PlayComposition::kWorldCloudOrder + 10;
    }
    auto* hider = clouds->AddComponent<HideGameObject>();
    hider->tutorialManager = ps.tutorial;
    auto* player = clouds->AddComponent<eng::AnimationPlayer>();
    player->clip = SceneClips::CloudsAway(1.5f, rests, [hider] { hider->HideStartUpClouds(); });
    ps.tutorial->startupClouds = clouds;

    // Tap to play.
    GameObject* tapScreen = ps.kit.Stretch(ps.hud, SceneNames::kTapToPlayScreen)->gameObject();
    tapScreen->AddComponent<eng::Image>()->color = Color(0, 0, 0, 0.35f);
    auto* tapButton = tapScreen->AddComponent<eng::Button>();
    tapButton->onClick.AddCall(tapScreen, [t = eng::Ref<TutorialManager>(ps.tutorial)] {
        if (!t) return;
        t->ReadyForTutorial();
        t->HideScreen();
    }, "TutorialManager.ReadyForTutorial + HideScreen");
    eng::Text* tapText = ps.kit.Label(tapScreen, "Text", "Tap to play", 96, {0, 0}, {900, 160}, Color::white());
    // The call to tap pulses: grows a little and back, over and over, whatever the time scale.
    auto* pulse = tapText->gameObject()->AddComponent<MRS_Manager>();
    pulse->scaleProps.scaleNow = ScaleProperties::ScaleNow::yes;
    pulse->scaleProps.scaleValue = {1.12f, 1.12f, 1};
    pulse->scaleProps.scaleTime = 0.6f;
    pulse->scaleProps.easeType = MRS_EaseType::easeOutBack;
    pulse->scaleProps.loopType = MRS_LoopType::pingPong;
    pulse->scaleProps.ignoreTimeScale = true;
    tapScreen->SetActive(false);
    ps.tutorial->tapToPlayScreen = tapScreen;
    // Beneath every panel: a question asked at the start ("Play again?") is answered first.
    for (GameObject* child : ps.hud->transform().children())
        if (child->transform().Find("Card")) {
            tapScreen->transform().SetSiblingIndex(child->transform().GetSiblingIndex());
            break;
        }

    // The two dialogs of the first game.
    GameObject* d1 = ps.kit.Rect(ps.hud, "TutorialDialog1", {0, 520}, {900, 260}, {0.5f, 0})->gameObject();
    d1->AddComponent<eng::Image>()->color = SceneKit::kCard;
    d1->GetComponent<eng::Image>()->raycastTarget = false;
    ps.kit.Label(d1, "Text", "Find the objects shown in the strip\nbelow and tap them!", 44, {0, 0}, {840, 220});
    d1->SetActive(false);
    GameObject* d2 = ps.kit.Panel(ps.hud, "TutorialDialog2", {860, 600}, "Great!");
    ps.kit.Label(SceneKit::Card(d2), "Text", "Find enough objects\nto open new areas.", 44, {0, 30}, {760, 200});
    ps.Footer(SceneKit::Card(d2), 600, SceneNames::kTutorialDone, "OK", [d2] { d2->SetActive(false); }, "Close", "", "",
              nullptr, "");
    ps.tutorial->toturailDaillog1 = d1;
    ps.tutorial->toturailDaillog2 = d2;
}
