// AreaUnloackManager: area opening, level and challenge completion, the replay panel, the
// level reset and the play-time reminder.
#include "game/areas/AreaUnloackManager.h"

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/areas/CameraClamp.h"
#include "game/areas/LockCloudsManager.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/play/CollectablesManager.h"
#include "game/play/ColoredPiece.h"
#include "game/play/LevelManager.h"
#include "game/play/RayCastManager.h"
#include "game/state/AccessSettings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TextFormat.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledPicture.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace {

// Each find raises a static event whose handler adds one to the level total and compares it with
// the current target, which opens an area, finishes the level or only moves the counter. Start
// prepares this: it restores the total, picks the target and takes the scene's game start object,
// through which later steps reach the level content. The open area is kept in the shared game
// state and copied to the save data, so camera, cloud and reset steps read it there. A separate
// clock in Update leads to the reminder dialog, whose closing asks for an interstitial.
constexpr int kLastArea = 3;       // areas are 0..3; a stored 4 means the level is complete
constexpr int kAreas = 4;
constexpr int kCameraGoals = 3;    // one per area that can open
constexpr float kMinReminderPeriod = 120;
constexpr float kDoodleEndZoom = 10;
constexpr double kLevelWinDelay = 2.5;

template <class V>
bool Has(const V& values, int index) {
    // The size is cast to int so that the comparison stays signed; a negative index is refused by
    // the first test.
    return index >= 0 && index < static_cast<int>(values.size());
}

// Turns a stored area into a usable index: 4, the mark of a complete level, gives 3, and a
// negative value gives 0.
int AreaIndex(int area) {
    if (area > kLastArea) return kLastArea;
    return area < 0 ? 0 : area;
}

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// Level numbers count from 0 in the data and from 1 on screen, so n = 0 gives "Level 1 Complete".
std::string LevelCompleteLine(int n) { return "Level " + std::to_string(n + 1) + " Complete"; }

}  // namespace

void AreaUnloackManager::OnEnable() {
    // The event is static and outlives this component, so the handler is registered under this
    // pointer and OnDisable removes it by the same key. Left in place, it would be called on a
    // component that may be gone.
    OnOjbectCollected.Add(this, [this] { UpdateTotalCounter(); });
}

void AreaUnloackManager::OnDisable() { OnOjbectCollected.Remove(this); }

void AreaUnloackManager::Start() {
    // The member has the same name as the class and hides it, which is why the type is written
    // with a leading :: throughout.
    GameStartManager = ::GameStartManager::instance;
    GameManager_ = GameManager::Instance();
    ::GameStartManager* gsm = GameStartManager;
    if (gsm) {
        gsm->AreaUnlockManager = this;
        SetActive(gsm->areaUnlockedNotificaion, false);
        SetActive(gsm->chllangeCompleteMenu, false);
    }
    if (eng::Camera* main = eng::Camera::main()) {
        camera = main;
        if (auto* clamp = main->gameObject()->GetComponent<CameraClamp>()) cameraClamp = clamp;
    }

    GameManager& gm = *GameManager_;
    const int n = gm.currentLevelNo;
    SaveData* save = SaveData::Instance.get();
    CollectablesManager* level = gsm ? gsm->_CollectableManager.get() : nullptr;
    switch (gm._LevelMode) {
    case LevelMode::BasicLevel:
        // A stored 4 means the level was finished before. The replay panel is then shown and Start
        // ends here, so the normal restore of total, target and clouds below does not run.
        if (save && Has(save->SimpleLevelUnlockArea, n) && save->SimpleLevelUnlockArea[n] == 4 &&
            !(gsm && gsm->isChallagneLevel)) {
            if (gsm) SetText(gsm->ResetLvlPenalModeText, "Regular Level");
            retryLevelPanel();
            return;
        }
        break;
    case LevelMode::PremiumLevel:
        if (save && Has(save->PremiumLevelUnlockArea, n) && save->PremiumLevelUnlockArea[n] == 4) {
            if (gsm) SetText(gsm->ResetLvlPenalModeText, "Premium Level");
            retryLevelPanel();
            return;
        }
        break;
    case LevelMode::DoodleLevel:
        // level can only be set when gsm is, so testing level also covers the uses of gsm inside
        // this block.
        if (save && level && Has(save->DoodleArtLevelTotalCollectedObj, n) &&
            save->DoodleArtLevelTotalCollectedObj[n] == level->MaxToCollect) {
            SetText(gsm->ResetLvlPenalModeText, "Doodle Mode");
            SetText(gsm->ResetLvlPenalLvlNameText, level->CrLevelName);
            SetActive(gsm->RetryCompletedLevel, true);
            toUnlock = level->MaxToCollect;
            TOTAL_COLLECTED_OBEJECT = level->MaxToCollect;
            RefreshCounter();
            gm.startAdTimer = false;
            return;
        }
        break;
    }

    TOTAL_COLLECTED_OBEJECT = gm.CurrentLvlTotalObjCollected;
    // The area threshold is taken first and then replaced by MaxToCollect for doodle levels and
    // challenges, which are counted as a whole. Swapping the steps would put the area threshold
    // back.
    SetTargetFromThreshold(AreaIndex(gm.CurrentLvlUnloakedArea));
    if (gm._LevelMode == LevelMode::DoodleLevel && level) toUnlock = level->MaxToCollect;
    if (gm.isChallageMode) {
        if (level) toUnlock = level->MaxToCollect;
    } else if (level) {
        areaNames = level->areaNames;
        areaSprites = level->areaSprites;
    }
    RefreshCounter();
    RemoveClouds();

    ReadReminderPeriod();
}

void AreaUnloackManager::ReadReminderPeriod() {
    // Read again at every tick: the remote values may arrive after the level started.
    const AdsRemoteConfigManager* config = AdsRemoteConfigManager::Instance;
    maxTimeToShowAd = config ? static_cast<float>(config->AdBreak_value()) : kMinReminderPeriod;
}

void AreaUnloackManager::Update() {
    ReadReminderPeriod();
    // Relaxed play shows no reminder (and so no interstitial after it).
    if (!isShowAdOnTimer || !GameManager_ || !GameManager_->startAdTimer || AccessSettings::relaxed()) return;
    timerForAd += eng::Time::deltaTime();
    if (timerForAd >= maxTimeToShowAd) {
        // Equal numbers mean nothing is left to find, as on the replay panel, so no dialog
        // appears; the clock still starts over. When the dialog does appear, startAdTimer goes
        // false so that the time spent in it is not counted.
        if (toUnlock != TOTAL_COLLECTED_OBEJECT) {
            GameManager_->startAdTimer = false;
            ShowAdsDailogBox();
        }
        timerForAd = 0;
    }
}

void AreaUnloackManager::RefreshCounter() {
    if (objectCounterText)
        objectCounterText->text = eng::TextFormat::Format("{0} / {1}", TOTAL_COLLECTED_OBEJECT, toUnlock);
    if (cricleSlider) {
        cricleSlider->maxValue = static_cast<float>(toUnlock);
        cricleSlider->SetValue(static_cast<float>(TOTAL_COLLECTED_OBEJECT));
    }
}

void AreaUnloackManager::SetTargetFromThreshold(int area) {
    // Thresholds are cumulative, so the entry is used as it stands and is compared with the whole
    // total, not with the finds since the last area.
    if (Has(toUnlockAera, area)) toUnlock = toUnlockAera[area];
}

// Runs once per find. With thresholds 10, 25, 45 and 70 and area 0 open, the tenth find meets the
// target, opens area 1 and makes 25 the next target; the seventieth, with area 3 open, completes
// the level.
void AreaUnloackManager::UpdateTotalCounter() {
    GameManager& gm = *GameManager::Instance();
    GameManager_ = &gm;
    ::GameStartManager* gsm = GameStartManager;
    CollectablesManager* level = gsm ? gsm->_CollectableManager.get() : nullptr;
    SaveData* save = SaveData::Instance.get();
    const int n = gm.currentLevelNo;

    TOTAL_COLLECTED_OBEJECT += 1;
    gm.CurrentLvlTotalObjCollected = TOTAL_COLLECTED_OBEJECT;
    if (gm.CurrentLvlUnloakedArea > kLastArea) gm.CurrentLvlUnloakedArea = kLastArea;
    const int a = AreaIndex(gm.CurrentLvlUnloakedArea);

    // Equality is enough because the total grows by exactly one per call and so cannot jump over a
    // target ahead of it.
    if (TOTAL_COLLECTED_OBEJECT == toUnlock) {
        if (gm.isHardChallange) {
            // Unlike the doodle and level endings, this branch does not return: the target and
            // counter below are still refreshed for the challenge.
            ChallangeComplete();
        } else if (gm._LevelMode == LevelMode::DoodleLevel) {
            CompleteDoodle(n);
            return;
        } else if (a < kLastArea) {
            // The new area is in the game state before the objects are populated again and the
            // progress is saved, so both steps run with the area already open.
            gm.CurrentLvlUnloakedArea = a + 1;
            if (LevlManager) LevlManager->PopulateObjs();
            Tolm_SaveLoad::SaveProgress();
            ShowNotification(a + 1);
        } else {
            CompleteLevel(n);
            return;
        }
    }

    SetTargetFromThreshold(AreaIndex(gm.CurrentLvlUnloakedArea));
    if ((gm._LevelMode == LevelMode::DoodleLevel || gm.isChallageMode) && level) toUnlock = level->MaxToCollect;
    RefreshCounter();
    // A challenge stops here, so its finds are not written into the total stored for a regular or
    // premium level.
    if (gm.isChallageMode) return;
    if (save && gm._LevelMode != LevelMode::DoodleLevel) {
        std::vector<int>& totals = save->Progress(gm._LevelMode).totalCollected;
        if (Has(totals, n)) totals[n] = TOTAL_COLLECTED_OBEJECT;
    }
    Tolm_SaveLoad::SaveProgress();
}

// Reached from UpdateTotalCounter when the target is met with the last area open. The save data
// gets 4 while the game state keeps area 3, so the counter still ends on the last threshold, for
// example 70 / 70, and the next Start recognises the level as finished.
void AreaUnloackManager::CompleteLevel(int n) {
    GameManager& gm = *GameManager::Instance();
    ::GameStartManager* gsm = GameStartManager;
    CollectablesManager* level = gsm ? gsm->_CollectableManager.get() : nullptr;
    const bool premium = gm._LevelMode == LevelMode::PremiumLevel;
    if (SaveData* save = SaveData::Instance.get()) {
        SaveData::ModeProgress lists = save->Progress(premium ? LevelMode::PremiumLevel : LevelMode::BasicLevel);
        // Only the regular and premium modes are asked for here, and both must supply an
        // unlockArea list, since the pointer is followed without a test.
        if (Has(*lists.unlockArea, n)) (*lists.unlockArea)[n] = 4;
        if (Has(lists.records, n)) lists.records[n].isCompleted = true;
        if (Has(lists.totalCollected, n)) lists.totalCollected[n] = TOTAL_COLLECTED_OBEJECT;
    }
    Tolm_SaveLoad::SaveProgress();
    SetText(LevelComplete_num, LevelCompleteLine(n));
    if (level) {
        if (NextLevelUnlockedSprite) NextLevelUnlockedSprite->sprite = level->NextLevelSprite;
        SetText(NextLevelUnlockedName, level->NextLevelName);
    }
    if (premium) SetText(NewWorldUnlockText, "");
    if (gsm) SetActive(gsm->LevelClearPanel, true);
    SetTargetFromThreshold(AreaIndex(gm.CurrentLvlUnloakedArea));
    RefreshCounter();
    ::GameStartManager::PlayClip(&::GameStartManager::LevelWinSound, gsm);
}

// Ends a doodle level in order: records are stored, the panel texts filled, the picture coloured,
// and tapping stopped. The level-clear panel is left to WaitforlevelWin, whereas CompleteLevel
// shows it at once.
void AreaUnloackManager::CompleteDoodle(int n) {
    ::GameStartManager* gsm = GameStartManager;
    CollectablesManager* level = gsm ? gsm->_CollectableManager.get() : nullptr;
    if (SaveData* save = SaveData::Instance.get()) {
        if (Has(save->DoodleModeChalleneges, n)) save->DoodleModeChalleneges[n].isCompleted = true;
        if (Has(save->DoodleArtLevelTotalCollectedObj, n)) save->DoodleArtLevelTotalCollectedObj[n] = 0;
        // The doodle list opens the next card on a completed record of this level (its count
        // goes back to 0 above, and nothing else would ever mark the record).
        if (Has(save->DoodleArtLevels, n)) save->DoodleArtLevels[n].isCompleted = true;
    }
    Tolm_SaveLoad::SaveProgress();
    SetText(LevelComplete_num, LevelCompleteLine(n));
    SetText(LevelTypeName, "Doodle Mode");
    if (level) {
        if (NextLevelUnlockedSprite) NextLevelUnlockedSprite->sprite = level->NextLevelSprite;
        SetText(NextLevelUnlockedName, level->NextLevelName);
    }
    SetText(NewWorldUnlockText, "");
    if (level) {
        // The first child of the level object must be the picture. It is coloured from a tile
        // folder when it has a TiledPicture and the level names such a folder, otherwise by
        // swapping its single sprite.
        if (eng::GameObject* picture = level->transform().GetChild(0)) {
            auto* tiled = picture->GetComponent<eng::TiledPicture>();
            if (tiled && !level->ColoredTiles.empty()) tiled->ShowFolder(level->ColoredTiles);
            else if (auto* renderer = picture->GetComponent<eng::SpriteRenderer>()) renderer->sprite = level->ColoredSprit;
        }
        // The scenery and decoys standing on the picture colour in with it. The line art is let
        // go first (the picture's tiles and the pieces' drawings), so that a level's line art and
        // its colour are never held at once.
        const auto pieces = level->gameObject()->GetComponentsInChildren<ColoredPiece>(true);
        for (ColoredPiece* piece : pieces) piece->LetGoOfLines();
        engine().Service<eng::Assets>().ReleaseUnused();
        for (ColoredPiece* piece : pieces) piece->ShowColored();
    }
    if (Raycastmanager_) Raycastmanager_->CanInput = false;
    if (level) toUnlock = level->MaxToCollect;
    RefreshCounter();
    ::GameStartManager::PlayClip(&::GameStartManager::LevelWinSound, gsm);
    if (eng::PinchZoomCamera* pinch = Pinch()) pinch->SetTargetZoom(kDoodleEndZoom);
    // The event uses the level number counted from 0: n = 3 sends "doodle_3_complete" although the
    // panel reads "Level 4 Complete". The same text serves as event name and parameter name.
    const std::string event = "doodle_" + std::to_string(n) + "_complete";
    FirebaseAnalytics::Event(event, event, "doodlecomplete");
    StartCoroutine(WaitforlevelWin());
}

eng::Routine AreaUnloackManager::WaitforlevelWin() {
    co_await eng::WaitForSeconds(kLevelWinDelay);
    // The game start object is read after the wait, because it may have gone during those 2.5
    // seconds.
    if (::GameStartManager* gsm = GameStartManager) SetActive(gsm->LevelClearPanel, true);
}

// Expects the index of the area that has just opened, not the one before it. It writes that index
// to the game state itself, so the result does not depend on the caller having done so.
void AreaUnloackManager::ShowNotification(int currentArea) {
    ::GameStartManager* gsm = GameStartManager;
    CollectablesManager* level = gsm ? gsm->_CollectableManager.get() : nullptr;
    if (gsm) {
        if (gsm->areaImage && Has(areaSprites, currentArea)) gsm->areaImage->sprite = areaSprites[currentArea];
        if (level && currentArea <= kLastArea && Has(level->areaNames, currentArea))
            SetText(gsm->areNameText, level->areaNames[currentArea]);
        SetActive(gsm->areaUnlockedNotificaion, true);
    }
    GameManager& gm = *GameManager::Instance();
    gm.CurrentLvlUnloakedArea = currentArea;
    const int n = gm.currentLevelNo;
    if (SaveData* save = SaveData::Instance.get()) {
        // Only regular and premium levels keep an open area in the save data; in doodle mode
        // neither branch applies and nothing is stored here.
        if (gm._LevelMode == LevelMode::BasicLevel && Has(save->SimpleLevelUnlockArea, n))
            save->SimpleLevelUnlockArea[n] = currentArea;
        else if (gm._LevelMode == LevelMode::PremiumLevel && Has(save->PremiumLevelUnlockArea, n))
            save->PremiumLevelUnlockArea[n] = currentArea;
    }
    if (HelpManager* help = HelpManager::instance) help->RefillForArea();
    Tolm_SaveLoad::SaveProgress();
    ::GameStartManager::PlayClip(&::GameStartManager::AreaUnlockSound, gsm);
}

void AreaUnloackManager::NextAreaUnlocked() {
    const int a = AreaIndex(GameManager::Instance()->CurrentLvlUnloakedArea);
    // The new bounds are applied before the camera sets off for the new area; RemoveClouds applies
    // them once more on arrival.
    if (cameraClamp) cameraClamp->OnAreaUnlock(a);
    if (eng::PinchZoomCamera* pinch = Pinch()) pinch->SetTargetZoom(fov);
    // Goals start at area 1, so area 2 travels to entry 1. Area 0 has no goal, and without a
    // camera or an entry the clouds are cleared at once instead of after a journey.
    if (!camera || a < 1 || !Has(cameraNextPos, a - 1)) {
        RemoveClouds();
        return;
    }
    // The tween can finish after this component is destroyed, so the callback holds a Ref and
    // tests it rather than capturing the raw pointer.
    eng::Ref<AreaUnloackManager> self = this;
    eng::Tweens::DOMove(camera->gameObject(), cameraNextPos[a - 1], AccessSettings::Motion(1), false).OnComplete([self] {
        if (self) self->RemoveClouds();
    });
}

void AreaUnloackManager::RemoveClouds() {
    const int a = AreaIndex(GameManager::Instance()->CurrentLvlUnloakedArea);
    // Goes through all open areas, not just the newest, because Start also calls this after a
    // scene load, when every open area has to be cleared again. With area 2 open, groups 1 and 2
    // move away.
    for (int k = 1; k <= a; ++k)
        if (Has(lockCoulds, k) && lockCoulds[k]) lockCoulds[k]->MoveClouds();
    // A doodle-art picture and a balloon-pop challenge are open as a whole: no area of them
    // stays under clouds (balloons lie in every area, and the easy challenge keeps whatever
    // area the level played before it left open).
    const GameManager& gm = *GameManager::Instance();
    // With area 1 open in such a level, groups 2 and 3 are hidden as well. A hard challenge is
    // left out and keeps the clouds of its closed areas.
    if (gm._LevelMode == LevelMode::DoodleLevel || (gm.isChallageMode && !gm.isHardChallange))
        for (int k = a + 1; k < kAreas; ++k)
            if (Has(lockCoulds, k) && lockCoulds[k]) lockCoulds[k]->HideClouds();
    if (cameraClamp) cameraClamp->OnAreaUnlock(a);
    ::GameStartManager::PlayClip(&::GameStartManager::CloudDissapear, GameStartManager.get());
}

// Called when the target is met in a hard challenge. The timer is paused before the panel is
// shown, and completion goes into HardChallanges, so the records of ordinary levels stay as they
// were.
void AreaUnloackManager::ChallangeComplete() {
    if (HelpManager* help = HelpManager::instance)
        if (help->timerManager) help->timerManager->PauseTimer();
    ::GameStartManager* gsm = GameStartManager;
    if (gsm) {
        CollectablesManager* level = gsm->_CollectableManager;
        if (gsm->ChallenegeComArea && level) gsm->ChallenegeComArea->sprite = level->NextLevelSprite;
        SetActive(gsm->chllangeCompleteMenu, true);
    }
    const int n = GameManager::Instance()->currentLevelNo;
    if (SaveData* save = SaveData::Instance.get())
        if (Has(save->HardChallanges, n)) save->HardChallanges[n].isCompleted = true;
    Tolm_SaveLoad::SaveProgress();
    ::GameStartManager::PlayClip(&::GameStartManager::AreaUnlockSound, gsm);
}

// Start calls this in place of restoring the stored total. Total and target both take the last
// threshold, so the counter reads full, for example 70 / 70.
void AreaUnloackManager::retryLevelPanel() {
    if (::GameStartManager* gsm = GameStartManager) {
        if (CollectablesManager* level = gsm->_CollectableManager) SetText(gsm->ResetLvlPenalLvlNameText, level->CrLevelName);
        SetActive(gsm->RetryCompletedLevel, true);
    }
    if (!toUnlockAera.empty()) {
        TOTAL_COLLECTED_OBEJECT = toUnlockAera.back();
        toUnlock = toUnlockAera.back();
    }
    RefreshCounter();
    GameManager::Instance()->startAdTimer = false;
}

void AreaUnloackManager::ResetLevel() {
    GameManager& gm = *GameManager::Instance();
    eng::SceneManager& scenes = engine().Service<eng::SceneManager>();
    const int active = scenes.GetActiveSceneBuildIndex();
    // A challenge starts over by loading its scene again: its number is not a level's, so no
    // level's progress is touched and no level restart is asked for.
    if (gm.isChallageMode) {
        if (active >= 0) scenes.LoadSceneAsync(active);
        return;
    }
    // The flag and the zeroed values are set before the load is requested, so the reloaded scene
    // finds them in place.
    gm.IsResetLevl = true;
    const int n = gm.currentLevelNo;
    if (SaveData* save = SaveData::Instance.get()) {
        SaveData::ModeProgress lists = save->Progress(gm._LevelMode);
        if (Has(lists.totalCollected, n)) lists.totalCollected[n] = 0;
        // Writing 0 over a stored 4 is what keeps the next Start from showing the replay panel
        // again. The pointer is tested because this runs for whichever mode is active, and a mode
        // may have no area list.
        if (lists.unlockArea && Has(*lists.unlockArea, n)) (*lists.unlockArea)[n] = 0;
    }
    gm.CurrentLvlUnloakedArea = 0;
    if (active >= 0) scenes.LoadSceneAsync(active);
    Tolm_SaveLoad::SaveProgress();
}

void AreaUnloackManager::ShowAdsDailogBox() {
    ::GameStartManager* gsm = GameStartManager;
    if (!gsm) return;
    const bool doodle = GameManager::Instance()->_LevelMode == LevelMode::DoodleLevel;
    const char* pattern = doodle ? "Only {0} Item left" : "Only {0} Item left to be found to unlock new Area";
    // The number is the distance to the current target: with a target of 25 and a total of 18 the
    // text says 7. Doodle levels have no areas to open, hence the shorter sentence.
    SetText(gsm->amazingText, eng::TextFormat::Format(pattern, toUnlock - TOTAL_COLLECTED_OBEJECT));
    SetActive(gsm->midAreaNotification, true);
    ::GameStartManager::PlayClip(&::GameStartManager::AreaUnlockSound, gsm);
}

void AreaUnloackManager::HideAdsDailogBox() {
    ::GameStartManager* gsm = GameStartManager;
    if (gsm) SetActive(gsm->midAreaNotification, false);
    timerForAd = 0;
    ::GameStartManager::PlayClip(&::GameStartManager::RestartNContinueBtn, gsm);
    // Earlier close handlers are removed first, so repeated reminders do not pile up copies of
    // this one. The event is static, so it can be cleared even without an ad manager.
    if (MyAdsManager* ads = MyAdsManager::instance) ads->ClearIntertitialCloseEvent();
    else MyAdsManager::OnIntertitialClose.Clear();
    // Registered before the interstitial is requested, so that its close event cannot arrive with
    // no handler in place.
    MyAdsManager::OnIntertitialClose.Add(this, [this] { StartAdTimer(); });
    Tolm_AdsManager::ShowInterstitial();
}

void AreaUnloackManager::StartAdTimer() { GameManager::Instance()->startAdTimer = true; }

// Leaves startAdTimer alone, unlike the reminder in Update, so a running clock goes on counting
// from 0 behind the dialog.
void AreaUnloackManager::AdsOnTimer() {
    ShowAdsDailogBox();
    timerForAd = 0;
}

void AreaUnloackManager::CounterForAd() {
    if (timerForAd >= maxTimeToShowAd) {
        ShowAdsDailogBox();
        timerForAd = 0;
    }
}

void AreaUnloackManager::ActiveAreaItems() {
    if (LevlManager) LevlManager->PopulateObjs();
}


// Returns null when no controller is assigned and the camera is missing or has none, so callers
// must test the result.
eng::PinchZoomCamera* AreaUnloackManager::Pinch() const {
    if (Camerapinch) return Camerapinch;
    return camera ? camera->gameObject()->GetComponent<eng::PinchZoomCamera>() : nullptr;
}

// Stops at the first problem and describes only that one; error is left untouched when everything
// passes.
bool AreaUnloackManager::CheckSceneData(std::string& error) const {
    auto tooShort = [&error](const char* field, size_t has, int needs) {
        error = std::string("AreaUnloackManager.") + field + " needs at least " + std::to_string(needs) +
                " entries, has " + std::to_string(has);
        return false;
    };
    if (static_cast<int>(toUnlockAera.size()) < kAreas) return tooShort("toUnlockAera", toUnlockAera.size(), kAreas);
    // Equal neighbours would block the level: with 10, 25, 25, 70 the find that reaches 25 opens
    // area 2, whose target is 25 again, and the next find makes 26, so the equality test is not
    // met any more.
    for (size_t i = 1; i < toUnlockAera.size(); ++i)
        if (toUnlockAera[i] <= toUnlockAera[i - 1]) {
            error = "AreaUnloackManager.toUnlockAera must be strictly increasing (entry " + std::to_string(i) + ")";
            return false;
        }
    // One goal fewer than there are areas, since area 0 is open from the beginning and needs no
    // camera journey.
    if (static_cast<int>(cameraNextPos.size()) < kCameraGoals)
        return tooShort("cameraNextPos", cameraNextPos.size(), kCameraGoals);
    if (static_cast<int>(lockCoulds.size()) < kAreas) return tooShort("lockCoulds", lockCoulds.size(), kAreas);
    return true;
}
