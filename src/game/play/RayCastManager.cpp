// RayCastManager: per-frame hold, release and press steps of the tap input, the collect
// sequence of a hidden object and the pick-up of a special item.
#include "game/play/RayCastManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/SpecialItem.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/BackGround.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/CrossReady.h"
#include "game/state/GameManager.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/RenderService.h"
#include "platform/services/Haptics.h"

namespace {

// Turns the pointer's press, hold and release into finds, pick-ups and cross markers. A press
// stores its target in tapedobject, tapedSpecialItem or Bg and its hit in HITPOS; the hold step
// measures time and drift; the release decides from these whether the target counts, then clears
// them. Finds run through CollectSequence, which tells the object first and then drives the popup,
// sound, icon jump, tutorial and power-up state. The steps share their state through the fields,
// so their order within a frame matters.
eng::Vector3 PointerScreen(const eng::Input& input) {
    eng::Vector2 p = input.pointerPosition();
    return {p.x, p.y, 0};
}

}  // namespace

void RayCastManager::Start() {
    GM = GameManager::Instance();
    if (!crossPrefab) {
        GameStartManager* start = GameStartManager::instance.get();
        if (start && start->AreaUnlockManager) {
            crossPrefab = start->AreaUnlockManager->crossPrefab;
            collecItemDailog = start->AreaUnlockManager->collecItemDailog;
        }
    }
    if (crossPrefab) {
        crossAnimator = crossPrefab->GetComponent<eng::Animator>();
        crossReady = crossPrefab->GetComponent<CrossReady>();
    }
    if (collecItemDailog) dailogItemAnimator = collecItemDailog->GetComponent<eng::Animator>();
}

// The release step runs before the press step because it clears the targets: the other way round,
// a press arriving in the same frame as a release would lose the target it had just stored. While
// CanInput is false nothing advances, holdingTime included.
void RayCastManager::Update() {
    if (!CanInput) return;
    if (!GM) GM = GameManager::Instance();
    HoldStep();
    ReleaseStep();
    PressStep();
}

// The press frame moves pressStartPos to the pointer before the drift is measured, so a new press
// starts with a distance of 0. isDragging then latches: bringing the pointer back to its start
// does not turn a pan into a tap again.
void RayCastManager::HoldStep() {
    const eng::Input& input = engine().Service<eng::Input>();
    if (!input.GetPointer()) return;
    startMosPos = PointerScreen(input);
    holdingTime += eng::Time::deltaTime();
    if (input.GetPointerDown()) {
        pressStartPos = startMosPos;
        isDragging = false;
    }
    // Squared lengths are compared, which needs no square root. On a 1080 x 1920 screen the slop
    // is 0.02 * 1080 = 21.6 pixels: a drift of 20 gives 400 against 466.56 and stays a tap, a
    // drift of 22 gives 484 and becomes a pan.
    const float slop = SlopPixels();
    if ((startMosPos - pressStartPos).SqrMagnitude() > slop * slop) isDragging = true;
}

float RayCastManager::SlopPixels() const {
    const eng::RenderService& screen = engine().Service<eng::RenderService>();
    return kTapSlop * static_cast<float>(std::min(screen.width(), screen.height()));
}

void RayCastManager::ReleaseStep() {
    const eng::Input& input = engine().Service<eng::Input>();
    if (!input.GetPointerUp()) return;
    const eng::Vector3 now = PointerScreen(input);
    const bool uiAllows = !input.IsPointerOverUI() || GM->isTutorial;
    const bool quick = holdingTime < kMaxTapSeconds;
    const float slop = SlopPixels();
    // The distance is measured once more here because HoldStep returns early when the pointer is
    // no longer down, so a jump in the last frame would otherwise go unnoticed.
    const bool still = !isDragging && (now - pressStartPos).SqrMagnitude() <= slop * slop;
    if (uiAllows && quick && still) {
        // An object is collected here just in doodle levels; the block further down handles the
        // other modes, so one release never collects the same object twice. The background counts
        // only when no doodle object was taken.
        if (ClickAbleObject* o = tapedobject.get(); o && IsDoodleLevel()) {
            CollectSequence(*o, now);
        } else if (Bg && crossReady && crossReady->isReady) {
            PlaceCross();
            ShowCross();
        }
        DeductMoves();
    }
    // Outside doodle levels a press that stayed put finds what it went down on, however long
    // it was held (the press step let it through the UI and tutorial rules already).
    if (still && !IsDoodleLevel()) {
        // The press position is passed on, not the release position, so the icon jump starts where
        // the object was hit even after a long hold with a small drift.
        if (ClickAbleObject* o = tapedobject.get()) CollectSequence(*o, pressStartPos);
        else if (SpecialItem* item = tapedSpecialItem.get()) PickUpSpecialItem(*item);
    }
    // Cleared after every release, whether or not it counted: a target left over from a pan could
    // be found by a later tap elsewhere, and holdingTime is only ever added to in HoldStep.
    tapedobject.reset();
    tapedSpecialItem.reset();
    Bg.reset();
    holdingTime = 0;
    isDragging = false;
}

void RayCastManager::PressStep() {
    const eng::Input& input = engine().Service<eng::Input>();
    if (!input.GetPointerDown() || GM->isShowingUI) return;
    // The popup and the strip names are dismissed before the ray cast, so a press on empty space
    // or on the UI closes them too.
    if (dailogItemAnimator) dailogItemAnimator->SetBool("isHidding", true);
    ScrollViewItem::HideAllNames.Raise();
    if (!camera) return;

    const eng::Vector3 screen = PointerScreen(input);
    const eng::Vector3 world = camera->ScreenToWorldPoint(screen);
    // A zero direction makes the cast a test of the single point under the pointer, limited to the
    // layers in layerMask.
    eng::RaycastHit2D hit = engine().Service<eng::Physics2D>().Raycast(
        world.xy(), eng::Vector2{0, 0}, std::numeric_limits<float>::infinity(), layerMask);
    if (!hit) return;
    const bool overUI = input.IsPointerOverUI();
    if (overUI && !GM->isTutorial) return;

    eng::GameObject* target = hit.gameObject();
    // The first matching component decides, so an object that is also a special item counts as a
    // hidden object. During the tutorial a press through the UI may reach objects and items, but
    // the !overUI test still keeps the background out.
    if (ClickAbleObject* o = target->GetComponent<ClickAbleObject>()) {
        tapedobject = o;
        HITPOS = hit;
    } else if (SpecialItem* s = target->GetComponent<SpecialItem>()) {
        tapedSpecialItem = s;
    } else if (BackGround* b = target->GetComponent<BackGround>(); b && !overUI) {
        Bg = b;
        HITPOS = hit;
        PlaceCross();
    }
    touchCountForAd += 1;
}

void RayCastManager::CollectSequence(ClickAbleObject& o, eng::Vector3 pointerScreen) {
    // Read before the find: the level manager may hide or replace the object.
    const int strip = o.scrollViewID;
    if (crossPrefab) crossPrefab->SetActive(false);
    o.CollectThis();
    if (collecItemDailog) {
        // HITPOS dates from the press, so the popup appears 0.6 units above the point that was
        // hit: a hit at y = 1.5 puts it at 2.1.
        collecItemDailog->transform().SetPosition({HITPOS.point.x, HITPOS.point.y + 0.6f, 0});
        if (dailogItemAnimator) {
            dailogItemAnimator->SetBool("isHidding", false);
            dailogItemAnimator->SetTrigger("isCollected");
        }
    }
    GameStartManager::PlayClip(&GameStartManager::TapOnObject);
    if (JumpIcon::OnIconJump.HasHandlers()) JumpIcon::OnIconJump.Raise(strip, pointerScreen);
    if (GM->isTutorial && tutorialManager) tutorialManager->EndTutorial();
    if (GM->isVibrate) eng::Haptics::MediumImpact();
    // An active power-up lasts for one find: the flag is cleared here and the help buttons come
    // back.
    if (GM->PowerUpIsActive) {
        GM->PowerUpIsActive = false;
        if (HelpManager::instance && HelpManager::instance->HelperBtns) HelpManager::instance->HelperBtns->SetActive(true);
    }
}

void RayCastManager::PickUpSpecialItem(SpecialItem& s) {
    // When PickUp refuses, the tap stays silent: no sound and no vibration.
    if (!s.PickUp(SpecialItemNotification.get())) return;
    GameStartManager::PlayClip(&GameStartManager::TapOnObject);
    if (GM->isVibrate) eng::Haptics::MediumImpact();
}

void RayCastManager::PlaceCross() {
    if (!crossPrefab) return;
    crossPrefab->transform().SetPosition({HITPOS.point.x, HITPOS.point.y, 0});
    crossPrefab->SetActive(true);
}

void RayCastManager::ShowCross() {
    if (crossAnimator) crossAnimator->SetBool("isTapped", true);
}

bool RayCastManager::IsDoodleLevel() const {
    return GameManager::Instance()->_LevelMode == LevelMode::DoodleLevel;
}

void RayCastManager::DeductMoves() {
    if (!IsDoodleLevel()) return;
    GameStartManager* start = GameStartManager::instance.get();
    if (!start) return;
    // Never below 0: taps made while out of moves would otherwise eat into rewarded moves.
    if (start->TotalMoves > 0) start->TotalMoves -= 1;
    start->UpdateMaxMoves();
}

int RayCastManager::SpItem(const std::string& Itemname) const {
    return SpecialItem::CounterIndex(Itemname);
}

void RayCastManager::AdsOnCounter() {
    touchCountForAd = 0;
    if (MyAdsManager::instance) MyAdsManager::instance->ClearIntertitialCloseEvent();
    Tolm_AdsManager::ShowInterstitial();
}
