// GameStartManager: start sequence of a gameplay scene, move counter and scene-bound operations.
#include "game/flow/GameStartManager.h"

#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"

void GameStartManager::Awake() { instance = this; }

void GameStartManager::InitializeGame() { GameInitializer::InitializeGame(); }

void GameStartManager::Start() {
    InitializeGame();
    SaveData_ = SaveData::Instance;
    GameManager_ = GameManager::Instance();
    Tolm_AdsManager::ShowBanner();
    eng::Application::SetTargetFrameRate(60);

    GameManager& gm = *GameManager_;
    gm.isChallageMode = isChallagneLevel;
    gm.isHardChallange = isHardMode;
    currentLevelNumber = gm.currentLevelNo;
    if (SaveData_) {
        gm.isTutorial = SaveData_->isTutorial;
        gm.TotalMagnifiGlassCounter = SaveData_->MGlassHelpCount;
        gm.TotalCampassCounter = SaveData_->CampassHelpCount;
        gm.TotalTimerCounter = SaveData_->TimerHelpCout;
        if (!gm.PlayUserChoiseLevel && SaveData_->LastplayedLevelnum != -1) {
            gm.currentLevelNo = SaveData_->LastplayedLevelnum;
            currentLevelNumber = SaveData_->LastplayedLevelnum;
            gm._LevelMode = SaveData_->levelMode_;
        }
    }
    if (menuCanves) menuCanves->SetActive(false);
}

void GameStartManager::GetMode(eng::GameObject*) {}

void GameStartManager::SetScrollViewItems() {}

void GameStartManager::UpdateMaxMoves() {}

void GameStartManager::OnclickWatchVidGetMoves() {
    Tolm_AdsManager::ShowRewardedVideo([this, self = eng::Ref<GameStartManager>(this)] {
        if (self) rewardMoves();
    });
}

void GameStartManager::rewardMoves() {
    TotalMoves += 10;
    UpdateMaxMoves();
    if (DoodleModeFailedpanel) DoodleModeFailedpanel->SetActive(false);
    GameManager::Instance()->startAdTimer = true;
}

void GameStartManager::DooldeModefail() {
    const std::string name = "doodle_" + std::to_string(GameManager::Instance()->currentLevelNo) + "_fail";
    FirebaseAnalytics::Event(name, name, "doodlefail");
}

void GameStartManager::ChallengeMissOut() {
    if (Sounds && RestartNContinueBtn) Sounds->PlayOneShot(RestartNContinueBtn);
    if (MyAdsManager::instance) MyAdsManager::instance->ClearIntertitialCloseEvent();
    Tolm_AdsManager::ShowInterstitial();
}

void GameStartManager::UnlockNextArea() {}

void GameStartManager::ResetLevel() {}

void GameStartManager::HideAdDialogBox() {}

void GameStartManager::AdTimer(bool Status) { GameManager::Instance()->startAdTimer = Status; }

void GameStartManager::play(const std::string& lvlName) {
    engine().Service<eng::SceneManager>().LoadSceneAsync(lvlName);
}
