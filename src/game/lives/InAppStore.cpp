// InAppStore: closing the store panel, the help-counter refresh, see-more and the video life.
#include "game/lives/InAppStore.h"

#include "game/ads/Tolm_AdsManager.h"
#include "game/help/TimerManager.h"
#include "game/lives/HourlyRewardSystem.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"

// Backs the store panel with button handlers that work on the shared progress record fetched in
// Start. When the panel goes away, the three saved help counts are copied into GameManager's
// running counters. The video path runs through the ads manager's callback into rewardlife, which
// writes and saves the record before the home menu redraws its number.
void InAppStore::Start() { saveData = SaveData::Instance; }

void InAppStore::OnDisable() {
    if (!saveData) return;
    GameManager* gm = GameManager::Instance();
    gm->TotalTimerCounter = saveData->TimerHelpCout;
    gm->TotalCampassCounter = saveData->CampassHelpCount;
    gm->TotalMagnifiGlassCounter = saveData->MGlassHelpCount;
}

void InAppStore::OnCloseInGameStore() {
    for (const eng::Ref<eng::GameObject>& page : DisableObjects)
        if (page) page->SetActive(false);
    if (seemoreBtn) seemoreBtn->SetActive(true);
    if (scrollReact) scrollReact->SetEnabled(false);
    if (ContentTransform) ContentTransform->transform().localPosition = eng::Vector3(0, 0, 0);
    gameObject()->SetActive(false);
    if (!_adScreenIsActive && TimeManager) TimeManager->ResumeTimer();
}

void InAppStore::AdScreenIsactive(bool statuss) { _adScreenIsActive = statuss; }

void InAppStore::OnclickSeemore() {
    if (ContentTransform) ContentTransform->transform().localPosition = eng::Vector3(0, SeeMoreOffset, 0);
}

void InAppStore::OnclickWatchVidGetLife() {
    // The callback runs later, when the panel may be gone, so it holds a Ref and tests it instead
    // of using a bare this.
    eng::Ref<InAppStore> self(this);
    Tolm_AdsManager::ShowRewardedVideo([self] {
        if (self) self->rewardlife();
    });
}

void InAppStore::rewardlife() {
    // Without a record no life is given. The menu label is optional: where there is no home menu
    // the life is still added and saved.
    if (!saveData) return;
    saveData->LifeCount += 1;
    Tolm_SaveLoad::SaveProgress();
    if (canvasManager && canvasManager->RewardSystem) canvasManager->RewardSystem->UpdateLifeCount();
}
