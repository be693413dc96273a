// GameStartManager: start sequence of a gameplay scene, move counter and scene-bound operations.
#include "game/flow/GameStartManager.h"

#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/play/CollectablesManager.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// Starts a gameplay scene and then serves its buttons. Start loads the progress, settles which
// level and mode to play, creates that level and hands its settings and saved counts to
// GameManager, the level manager and the strip. CreateLevel fills _CollectableManager through
// GetMode, and the steps after the mode switch depend on it. Later calls handle the doodle moves
// with their video refill, and the restart question, which ends in a new doodle start or a level
// reset. Awake publishes the object through instance, which other components read when they start.
void GameStartManager::Awake() { instance = this; }

void GameStartManager::InitializeGame() { GameInitializer::InitializeGame(); }

void GameStartManager::Start() {
    InitializeGame();
    SaveData_ = SaveData::Instance;
    GameManager_ = GameManager::Instance();
    Tolm_AdsManager::ShowBanner();
    eng::Application::SetTargetFrameRate(60);

    GameManager& gm = *GameManager_;
    // The main scene right after a challenge scene: the player left the challenge. Its number
    // is no level's, so play goes back to the last played level, under the challenge list.
    const bool afterChallenge = gm.isChallageMode && !isChallagneLevel;
    // Overwrites the flag that afterChallenge was just computed from, so these two steps cannot
    // change places.
    gm.isChallageMode = isChallagneLevel;
    gm.isHardChallange = isHardMode;
    currentLevelNumber = gm.currentLevelNo;
    bool storedLevelIsNone = false;
    if (SaveData_) {
        gm.isTutorial = SaveData_->isTutorial;
        gm.TotalMagnifiGlassCounter = SaveData_->MGlassHelpCount;
        gm.TotalCampassCounter = SaveData_->CampassHelpCount;
        gm.TotalTimerCounter = SaveData_->TimerHelpCout;
        // A level the player chose is kept as it is, except after a challenge, when the current
        // number belongs to the challenge. Without progress nothing is resumed and
        // storedLevelIsNone stays false.
        if (!gm.PlayUserChoiseLevel || afterChallenge) storedLevelIsNone = !ResumeLastPlayed(gm, afterChallenge);
    }
    if (menuCanves) {
        // The menu is closed by default and opened again only after a challenge or when the stored
        // level does not exist.
        menuCanves->SetActive(false);
        auto* home = menuCanves->GetComponent<HomeCanvesManager>();
        if (home && (afterChallenge || storedLevelIsNone)) home->OpenOn(afterChallenge ? 1 : 0, LevelMode::BasicLevel);
    }

    // Read only now, because ResumeLastPlayed may have replaced currentLevelNumber.
    const int n = currentLevelNumber;
    switch (gm._LevelMode) {
        case LevelMode::PremiumLevel: {
            // A level that cannot be created ends the start here, before RecordLastPlayed, so it
            // is not stored as the one to resume.
            if (!CreateLevel(PremiumLevels, "PremiumLevels", n)) return;
            if (SaveData_) {
                gm.CurrentLvlTotalObjCollected = ValueAt(SaveData_->PremiumLevelTotalCollectedObj, n);
                gm.CurrentLvlUnloakedArea = ValueAt(SaveData_->PremiumLevelUnlockArea, n);
                RecordLastPlayed(n, LevelMode::PremiumLevel);
            }
            break;
        }
        case LevelMode::DoodleLevel: {
            if (!CreateLevel(DoodleArtLevels, "DoodleArtLevels", n)) return;
            if (MovesCounter) MovesCounter->SetActive(true);
            // Doodle progress is not read from the save, and the level is not recorded as last
            // played; ResumeLastPlayed accepts only basic and premium levels.
            gm.CurrentLvlUnloakedArea = 0;
            gm.CurrentLvlTotalObjCollected = 0;
            TotalMoves = _CollectableManager ? _CollectableManager->MaxMoves : 0;
            if (MovesCounterText) MovesCounterText->text = std::to_string(TotalMoves);
            const std::string name = "doodle_" + std::to_string(gm.currentLevelNo) + "_start";
            FirebaseAnalytics::Event(name, name, "doodlestart");
            break;
        }
        case LevelMode::BasicLevel: {
            if (!CreateLevel(SimpleArtLevels, "SimpleArtLevels", n)) return;
            // A challenge counts its own finds from 0, whatever the scene before it counted.
            if (isChallagneLevel) gm.CurrentLvlTotalObjCollected = 0;
            // A challenge skips the recording too, so the save still names the ordinary level to
            // return to afterwards.
            if (!isChallagneLevel && SaveData_) {
                gm.CurrentLvlTotalObjCollected = ValueAt(SaveData_->SimpleLevelTotalCollectedObj, n);
                gm.CurrentLvlUnloakedArea = ValueAt(SaveData_->SimpleLevelUnlockArea, n);
                RecordLastPlayed(n, LevelMode::BasicLevel);
            }
            break;
        }
    }
    if (!_CollectableManager) {
        eng::Log::Error("GameStartManager: level " + std::to_string(n) + " has no CollectablesManager");
        return;
    }
    CollectablesManager& level = *_CollectableManager;

    if (SpecialChalleneg) SpecialChalleneg->maxToCollect = level.MaxToCollect;

    // Skipped for challenges, which is why the hard-mode block below fills the strip itself.
    if (!isChallagneLevel) {
        if (_Levelmanager) {
            _Levelmanager->collectableObjs = level.collectableObjs;
            _Levelmanager->simpleLvlSViewItems = level.SVitems;
        }
        if (BottombarlevelNametext) BottombarlevelNametext->text = level.CrLevelName;
        SetScrollViewItems();
    }

    if (isHardMode) {
        // The area comes from the level content here, replacing any value loaded from the save in
        // the switch above.
        gm.CurrentLvlUnloakedArea = level.AreaNumber;
        if (SaveData_ && n >= 0 && n < static_cast<int>(SaveData_->HardChallanges.size()))
            SaveData_->HardChallanges[n].isTried = true;
        gm.CurrentLvlTotalObjCollected = 0;
        if (SaveData_) Tolm_SaveLoad::SaveProgress();
        SetScrollViewItems();
    }
}

// Picks the stored level if its list still contains it and returns whether the stored value made
// sense. With 10 basic levels, a stored 3 is resumed, while 12 gives basic level 0 and false.
// SaveData_ must be set.
bool GameStartManager::ResumeLastPlayed(GameManager& gm, bool afterChallenge) {
    const int n = SaveData_->LastplayedLevelnum;
    const LevelMode mode = SaveData_->levelMode_;
    bool known = n == -1;  // nothing played yet: the first basic level
    if (n >= 0 && (mode == LevelMode::BasicLevel || mode == LevelMode::PremiumLevel)) {
        const std::shared_ptr<LevelsPrefab>& list = mode == LevelMode::PremiumLevel ? PremiumLevels : SimpleArtLevels;
        known = list && n < list->Count();
    }
    if (!known)
        eng::Log::Warning("GameStartManager: the last played level " + std::to_string(n) + " of mode " +
                          std::to_string(static_cast<int>(mode)) +
                          " is no level of this game; the menu opens over the first basic level");
    // A stored -1 outside the after-challenge case matches neither branch, so the number and mode
    // already in GameManager stand.
    if (known && n >= 0) {
        gm.currentLevelNo = n;
        gm._LevelMode = mode;
    } else if (!known || afterChallenge) {
        gm.currentLevelNo = 0;
        gm._LevelMode = LevelMode::BasicLevel;
    }
    if (afterChallenge) gm.IsDoodleArt = false;
    // Keeps this component's copy in step, since Start takes the level to create from it.
    currentLevelNumber = gm.currentLevelNo;
    return known;
}

bool GameStartManager::CreateLevel(const std::shared_ptr<LevelsPrefab>& list, const char* listName, int n) {
    if (!list) {
        eng::Log::Error(std::string("GameStartManager: no level list ") + listName);
        return false;
    }
    // At() logs the index or the file that failed.
    std::shared_ptr<eng::Template> level = list->At(n);
    if (!level) return false;
    // A template came back for n, so n is a valid index into Levels at this point.
    CurrentLevelContent = list->Levels[static_cast<size_t>(n)].path;
    GetMode(level->Instantiate(engine()));
    return true;
}

// Writes through SaveData_ without a test; callers must check it first.
void GameStartManager::RecordLastPlayed(int n, LevelMode mode) {
    SaveData_->LastplayedLevelnum = n;
    SaveData_->levelMode_ = mode;
    Tolm_SaveLoad::SaveProgress();
}

// Gives 0 for a level with no stored value: with 3 values, n = 2 reads the last one, while 3 and
// -1 both give 0.
int GameStartManager::ValueAt(const std::vector<int>& values, int n) {
    return n >= 0 && n < static_cast<int>(values.size()) ? values[n] : 0;
}

// Sets the level reference and the timer value together, so a level without the component leaves
// null and 0 rather than values from an earlier one.
void GameStartManager::GetMode(eng::GameObject* Level) {
    _CollectableManager = Level ? Level->GetComponent<CollectablesManager>() : nullptr;
    TimerValue = _CollectableManager ? _CollectableManager->TimerValue : 0;
}

// Moves the level's strip entries under the scene's scroll content and makes their icons tappable.
// It can run again on the same entries without adding a second button.
void GameStartManager::SetScrollViewItems() {
    if (!_CollectableManager) return;
    for (const eng::Ref<ScrollViewItem>& item : _CollectableManager->SVitems) {
        if (!item) continue;
        eng::Transform& t = item->gameObject()->transform();
        t.SetParent(ScrollViesContent.get(), true);
        // Set after the reparenting, so the entry ends at scale 1 whatever the new parent did to
        // it.
        t.localScale = {1, 1, 1};
        // The entry's picture is its control: a tap shows the kind's name above the strip (any
        // touch on the play screen hides the names again).
        eng::GameObject* icon = t.Find("Icon");
        auto* picture = icon ? icon->GetComponent<eng::Image>() : nullptr;
        if (picture && !icon->GetComponent<eng::Button>()) {
            picture->raycastTarget = true;
            // The handler holds a reference and tests it at tap time, so an entry that has gone by
            // then is skipped.
            icon->AddComponent<eng::Button>()->onClick.AddCall(
                item.get(), [entry = item] { if (entry) entry->ShowNameHolder(); }, "ScrollViewItem.ShowNameHolder");
        }
    }
}

// Shows the moves left and decides failure at zero. It does not lower TotalMoves, so the code that
// spends a move must do that before calling.
void GameStartManager::UpdateMaxMoves() {
    if (TotalMoves > 0) {
        if (MovesCounterText) MovesCounterText->text = std::to_string(TotalMoves) + " Moves";
        return;
    }
    if (MovesCounterText) MovesCounterText->text = "0";
    GameManager* gm = GameManager::Instance();
    const int target = _CollectableManager ? _CollectableManager->MaxToCollect : 0;
    // The last find made with the last move is a win, not a failure.
    if (gm->CurrentLvlTotalObjCollected != target) {
        if (DoodleModeFailedpanel) DoodleModeFailedpanel->SetActive(true);
        gm->startAdTimer = false;
    }
}

void GameStartManager::OnclickWatchVidGetMoves() {
    // The reward may arrive after this scene has gone, so the callback checks a reference before
    // it touches the object.
    Tolm_AdsManager::ShowRewardedVideo([this, self = eng::Ref<GameStartManager>(this)] {
        if (self) rewardMoves();
    });
}

// The moves are added before the update, which would otherwise still see 0 and open the failure
// panel again. From 0 the label becomes "10 Moves". The ad timer stopped on failure is then
// switched back on.
void GameStartManager::rewardMoves() {
    TotalMoves += 10;
    UpdateMaxMoves();
    if (DoodleModeFailedpanel) DoodleModeFailedpanel->SetActive(false);
    GameManager::Instance()->startAdTimer = true;
}

void GameStartManager::DooldeModefail() {
    // Level 4 reports "doodle_4_fail", the counterpart of the "_start" event sent by Start.
    const std::string name = "doodle_" + std::to_string(GameManager::Instance()->currentLevelNo) + "_fail";
    FirebaseAnalytics::Event(name, name, "doodlefail");
}

// The clip is named by a member pointer, so it is looked up only after start is known not to be
// null; a missing sound source or clip just means silence.
void GameStartManager::PlayClip(std::shared_ptr<eng::AudioClip> GameStartManager::*clip,
                                const GameStartManager* start) {
    if (start && start->Sounds && start->*clip) start->Sounds->PlayOneShot(start->*clip);
}

void GameStartManager::ChallengeMissOut() {
    PlayClip(&GameStartManager::RestartNContinueBtn, this);
    // Cleared before the ad is requested, so that an action left on the close event does not run
    // when this ad closes.
    if (MyAdsManager::instance) MyAdsManager::instance->ClearIntertitialCloseEvent();
    Tolm_AdsManager::ShowInterstitial();
}

void GameStartManager::UnlockNextArea() {
    if (AreaUnlockManager) AreaUnlockManager->NextAreaUnlocked();
}

void GameStartManager::ResetLevel() {
    if (AreaUnlockManager) AreaUnlockManager->ResetLevel();
}

namespace {
constexpr const char* kRestartLevelText = "Start this level again?\nIts finds are lost.";
constexpr const char* kRestartDoodleText = "Start this doodle again?\nIt costs one life.";
constexpr const char* kRestartChallengeText = "Start this challenge again?";
}  // namespace

// The challenge flag is tested first, so a challenge restart is free whatever mode GameManager
// holds.
bool GameStartManager::RestartCostsALife() const {
    return !isChallagneLevel && GameManager::Instance()->_LevelMode == LevelMode::DoodleLevel;
}

// Null when the scene has no menu object or the object lacks the component; callers must test the
// result.
HomeCanvesManager* GameStartManager::Menu() const {
    return menuCanves ? menuCanves->GetComponent<HomeCanvesManager>() : nullptr;
}

void GameStartManager::AskRestart() {
    PlayClip(&GameStartManager::RestartNContinueBtn, this);
    // Without a life a doodle restart is refused with the offer of one, as a doodle start is.
    if (RestartCostsALife() && SaveData_ && SaveData_->LifeCount <= 0) {
        if (HomeCanvesManager* home = Menu()) {
            home->OpenOn(0, LevelMode::DoodleLevel);
            home->StartDoodleArtLevel(currentLevelNumber);
        }
        return;
    }
    if (RestartConfirmText)
        RestartConfirmText->text = RestartCostsALife() ? kRestartDoodleText
                                   : isChallagneLevel  ? kRestartChallengeText
                                                       : kRestartLevelText;
    // Without a panel there is nobody to ask, so the restart goes ahead at once.
    if (!RestartConfirmPanel) {
        ConfirmRestart();
        return;
    }
    RestartConfirmPanel->SetActive(true);
    // A challenge's clock does not run while the player is asked.
    TimerManager* clock = HelpManager::instance ? HelpManager::instance->timerManager.get() : nullptr;
    // Remembers whether this question stopped the clock. One that was already paused is left alone
    // and stays paused after a cancel.
    pausedForRestart_ = clock && !clock->isTimerPause;
    if (pausedForRestart_) clock->PauseTimer();
}

void GameStartManager::CancelRestart() {
    if (RestartConfirmPanel) RestartConfirmPanel->SetActive(false);
    TimerManager* clock = HelpManager::instance ? HelpManager::instance->timerManager.get() : nullptr;
    if (pausedForRestart_ && clock) clock->ResumeTimer();
    // Cleared so that a second cancel does not resume a clock that something else has paused
    // since.
    pausedForRestart_ = false;
}

// Carries out the restart, either from the panel or directly from AskRestart. A doodle goes
// through the menu's start; other levels, and a doodle in a scene without a menu, are reset in
// place.
void GameStartManager::ConfirmRestart() {
    if (RestartConfirmPanel) RestartConfirmPanel->SetActive(false);
    HomeCanvesManager* home = Menu();
    // A doodle level always starts from scratch: its restart is a new doodle start.
    if (RestartCostsALife() && home) {
        // With no lives left the menu is opened first, so the refused start has a screen to appear
        // on.
        if (SaveData_ && SaveData_->LifeCount <= 0) home->OpenOn(0, LevelMode::DoodleLevel);
        home->StartDoodleArtLevel(currentLevelNumber);
        return;
    }
    ResetLevel();
}

void GameStartManager::HideAdDialogBox() {
    if (AreaUnlockManager) AreaUnlockManager->HideAdsDailogBox();
}

// Switches the same flag that UpdateMaxMoves clears on failure and rewardMoves sets again.
void GameStartManager::AdTimer(bool Status) { GameManager::Instance()->startAdTimer = Status; }

// Starts a background load by scene name; the returned operation is not kept, so its progress
// cannot be followed from here.
void GameStartManager::play(const std::string& lvlName) {
    engine().Service<eng::SceneManager>().LoadSceneAsync(lvlName);
}
