// RayCastManager: per-frame hold, release and press steps of the tap input.
#include "game/play/RayCastManager.h"

#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/flow/GameStartManager.h"
#include "game/play/CrossReady.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

void RayCastManager::Start() { GM = GameManager::Instance(); }

void RayCastManager::Update() {}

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
    start->TotalMoves -= 1;
    start->UpdateMaxMoves();
}

int RayCastManager::SpItem(const std::string& Itemname) const {
    if (!SaveData::Instance) return -1;
    const auto& holder = SaveData::Instance->SpecialItemHolder;
    for (size_t i = 0; i < holder.size(); ++i)
        if (holder[i].ItemName == Itemname) return static_cast<int>(i);
    return -1;
}

void RayCastManager::AdsOnCounter() {
    touchCountForAd = 0;
    if (MyAdsManager::instance) MyAdsManager::instance->ClearIntertitialCloseEvent();
    Tolm_AdsManager::ShowInterstitial();
}
