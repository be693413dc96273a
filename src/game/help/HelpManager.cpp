// HelpManager: use, refusal, offers and rewards of the three help items (see the header).
#include "game/help/HelpManager.h"

#include "game/ads/Tolm_AdsManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/CampassHolder.h"
#include "game/help/TimerManager.h"
#include "game/lives/InAppStore.h"
#include "game/play/ClickAbleObject.h"
#include "game/state/AccessSettings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/tween/Tweens.h"

namespace {
// An unset reference is skipped, so a scene may leave out panels or buttons it does not have.
void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// One button: its count, and either the badge (stock left) or the video marker (empty).
void ShowStock(int count, eng::Text* countText, eng::GameObject* badge, eng::GameObject* videoMarker) {
    // The text is written even when the badge is about to be hidden. A count of 2 shows the badge
    // and hides the marker; 0 or less does the reverse.
    if (countText) countText->text = eng::TextFormat::Number(count);
    if (videoMarker) videoMarker->SetActive(count <= 0);
    if (badge) badge->SetActive(count > 0);
}
}  // namespace

void HelpManager::Awake() { instance = this; }

// The pointer starts hidden until a compass is used. Outside challenge mode the buttons are not
// drawn here, since LevelManager hands them over and calls UpdateUI itself.
void HelpManager::Start() {
    if (campass) campass->StopCampass();
    if (GameManager::Instance()->isChallageMode) UpdateUI();
}

// Because this closes all three offers, a reward action that calls it also dismisses the offer it
// came from. Anything that must stay open has to be shown afterwards.
void HelpManager::UpdateUI() {
    SetActive(showAdForMGlass, false);
    SetActive(showAdForCampass, false);
    SetActive(showAdForTimer, false);
    GameManager* gm = GameManager::Instance();
    ShowStock(gm->TotalMagnifiGlassCounter, mgCountText, mgCouterBG, mgAdBTN);
    ShowStock(gm->TotalCampassCounter, campasCountText, camCouterBG, campssAdBTN);
    ShowStock(gm->TotalTimerCounter, timerCountText, timerCouterBG, timerAdBTN);
}

// The stock is charged only after the search. This relies on StartCoroutine running the routine up
// to its first wait before returning, so that nearestObject already holds this search's result; a
// null there leaves the count untouched.
void HelpManager::MagnifyGlassHelp() {
    GameManager* gm = GameManager::Instance();
    if (gm->TotalMagnifiGlassCounter < 1) {
        ShowStoreEntry(MGlassStoreEntry);
        SetActive(showAdForMGlass, true);
    } else if (StartCoroutine(FindObjCorotine()) != 0 && nearestObject) {
        gm->TotalMagnifiGlassCounter -= 1;
        // The live count sits in GameManager and is copied to SaveData before saving, so that the
        // save carries the new number.
        if (SaveData::Instance) SaveData::Instance->MGlassHelpCount = gm->TotalMagnifiGlassCounter;
        Tolm_SaveLoad::SaveProgress();
        UpdateUI();
    }
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

// Follows the same charge-after-search order as MagnifyGlassHelp, with the pointer as the effect
// instead of a camera flight.
void HelpManager::CompassHelp() {
    GameManager* gm = GameManager::Instance();
    if (gm->TotalCampassCounter < 1) {
        SetActive(showAdForCampass, true);
        ShowStoreEntry(CompassStoreEntry);
    } else if (StartCoroutine(SetCompassTarget()) != 0 && nearestObject) {
        gm->TotalCampassCounter -= 1;
        if (SaveData::Instance) SaveData::Instance->CampassHelpCount = gm->TotalCampassCounter;
        Tolm_SaveLoad::SaveProgress();
        UpdateUI();
    }
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

void HelpManager::TimerGlassHelp() {
    GameManager* gm = GameManager::Instance();
    if (gm->TotalTimerCounter < 1) {
        // The failed menu gives way to the offer; ShowFailMenuWithCount brings it back when the
        // offer closes or pays out.
        if (timerManager) SetActive(timerManager->challageFailMenu, false);
        SetActive(showAdForTimer, true);
        ShowStoreEntry(TimerStoreEntry);
    } else if (timerManager) {
        timerManager->Starttimegain();
        gm->TotalTimerCounter -= 1;
        if (SaveData::Instance) SaveData::Instance->TimerHelpCout = gm->TotalTimerCounter;
        Tolm_SaveLoad::SaveProgress();
        UpdateUI();
    }
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

eng::GameObject* HelpManager::FindNearestObject() {
    // Cleared before the early return, so a failed search cannot leave an older target that the
    // callers would charge for.
    nearestObject = nullptr;
    if (!camera) return nullptr;
    const eng::Vector3 from = camera->transform().position();
    const bool doodle = GameManager::Instance()->IsDoodleArt;
    eng::GameObject* best = nullptr;
    float bestDistance = 0;
    for (ClickAbleObject* candidate : engine().FindObjectsOfType<ClickAbleObject>()) {
        eng::GameObject* go = candidate->gameObject();
        // Found doodle objects stay visible, moved off the hidden-object layer.
        if (doodle && go->layer != DoodleHiddenLayer) continue;
        // This member is overwritten for every candidate, so after the loop it may not belong to
        // the winner; bestDistance keeps that value. Depth counts too: from a camera at (0, 0,
        // -10), an object at (3, 4, 0) is about 11.2 away and beats one at (6, 0, 0), about 11.7
        // away.
        distance = eng::Vector3::Distance(from, go->transform().position());
        // Strictly nearer only: at an equal distance the one gathered first stays chosen.
        if (!best || distance < bestDistance) {
            best = go;
            bestDistance = distance;
        }
    }
    nearestObject = best;
    return best;
}

// All the work happens before the wait, which the caller's check of nearestObject depends on.
// Moving the search below it would make the glass look refused.
eng::Routine HelpManager::FindObjCorotine() {
    if (eng::GameObject* found = FindNearestObject()) {
        MoveCameraToObjectLoction(found);
        SetActive(HelperBtns, false);
        GameManager::Instance()->PowerUpIsActive = true;
    }
    co_await eng::NextFrame();
}

eng::Routine HelpManager::SetCompassTarget() {
    if (eng::GameObject* found = FindNearestObject()) {
        if (campass) {
            // Start left the pointer's object inactive, so it must be switched on to receive
            // updates and to hear the collection event that hides it again.
            campass->gameObject()->SetActive(true);
            campass->SetTargetPostion(found->transform().position());
        }
        SetActive(HelperBtns, false);
        GameManager::Instance()->PowerUpIsActive = true;
    }
    co_await eng::NextFrame();
}

void HelpManager::MoveCameraToObjectLoction(eng::GameObject* nearestObj) {
    if (!nearestObj) return;
    if (auto* clickable = nearestObj->GetComponent<ClickAbleObject>()) clickable->ShowCollectNotification();
    if (pinchZoomCamera) pinchZoomCamera->SetTargetZoom(fov);
    if (!camera) return;
    const eng::Vector3 to = nearestObj->transform().position();
    eng::GameObject* cam = camera->gameObject();
    // Only x and y follow the object while the camera keeps its own depth: from (0, 0, -10) to an
    // object at (3, 4, 0) it flies to (3, 4, -10).
    eng::Tweens::DOMove(cam, {to.x, to.y, cam->transform().position().z}, AccessSettings::Motion(CameraFlightSeconds));
}

void HelpManager::ShowAdForMGlass() {
    Tolm_AdsManager::ShowRewardedVideo(RewardAction(&HelpManager::AddMGlass));
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

void HelpManager::ShowAdForCompass() {
    Tolm_AdsManager::ShowRewardedVideo(RewardAction(&HelpManager::AddCompass));
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

void HelpManager::ShowAdForTimer() {
    Tolm_AdsManager::ShowRewardedVideo(RewardAction(&HelpManager::AddTimer));
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

void HelpManager::AddMGlass() {
    GameManager* gm = GameManager::Instance();
    gm->TotalMagnifiGlassCounter += 1;
    if (SaveData::Instance) SaveData::Instance->MGlassHelpCount = gm->TotalMagnifiGlassCounter;
    UpdateUI();
    Tolm_SaveLoad::SaveProgress();
}

void HelpManager::AddCompass() {
    GameManager* gm = GameManager::Instance();
    gm->TotalCampassCounter += 1;
    if (SaveData::Instance) SaveData::Instance->CampassHelpCount = gm->TotalCampassCounter;
    UpdateUI();
    Tolm_SaveLoad::SaveProgress();
}

// With 1 compass and 2 glasses a compass is added; with 2 of each, a glass.
void HelpManager::RefillForArea() {
    if (!AccessSettings::relaxed()) return;
    const GameManager* gm = GameManager::Instance();
    if (gm->TotalCampassCounter < gm->TotalMagnifiGlassCounter) AddCompass();
    else AddMGlass();
}

void HelpManager::AddTimer() {
    GameManager* gm = GameManager::Instance();
    gm->TotalTimerCounter += 1;
    if (SaveData::Instance) SaveData::Instance->TimerHelpCout = gm->TotalTimerCounter;
    UpdateUI();
    Tolm_SaveLoad::SaveProgress();
    // Comes after UpdateUI, which has closed the offer, so the failed menu returns with the new
    // count.
    ShowFailMenuWithCount(gm->TotalTimerCounter);
}

void HelpManager::OncloseTimerAdPanel() { ShowFailMenuWithCount(GameManager::Instance()->TotalTimerCounter); }

// One builder serves all three items, with the member pointer choosing which stock grows.
std::function<void()> HelpManager::RewardAction(void (HelpManager::*add)()) {
    // The video may end after the scene is gone: the reward then has nobody to go to.
    eng::Ref<HelpManager> self = this;
    return [self, add] {
        if (HelpManager* help = self.get()) (help->*add)();
    };
}

// An entry past the end of the list opens the store without switching a section on. Entries must
// not be negative, as only the upper bound is checked.
void HelpManager::ShowStoreEntry(int entry) {
    if (!InGameStore) return;
    if (auto* store = InGameStore->GetComponent<InAppStore>())
        if (entry < static_cast<int>(store->DisableObjects.size())) SetActive(store->DisableObjects[entry], true);
    InGameStore->SetActive(true);
}


// The count text is refreshed even when the menu stays closed.
void HelpManager::ShowFailMenuWithCount(int count) {
    if (!timerManager) return;
    if (timerManager->timerpowerupcount) timerManager->timerpowerupcount->text = eng::TextFormat::Number(count);
    // The failed menu belongs to a clock that ran out: with time left (the hourglass pressed
    // during play) the offer closes back to the running challenge.
    if (timerManager->HasRunOut()) SetActive(timerManager->challageFailMenu, true);
}
