// GameClasses: puts back the process-wide state of the game's classes (the one-of-a-kind
// instances and static events that outlive an engine), so each test starts as a new process.
#pragma once

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"

namespace testsupport {

// The ad, remote configuration and analytics classes.
inline void ResetAdClasses() {
    MyAdsManager::OnIntertitialClose.Clear();
    MyAdsManager::onRewardedVideoAdsCompleteAction = nullptr;
    MyAdsManager::instance.reset();
    AdsRemoteConfigManager::Instance.reset();
    AdsRemoteConfigManager::retired = {};
    AdsRemoteConfigManager::OnValuesChanged.Clear();
    Tolm_AdsManager::bannerWanted = false;
    FirebaseAnalytics::instance.reset();
    FirebaseAnalytics::isReady = false;
}

// The game state and the scene hubs: the game's record and progress, the game start and the
// help manager.
inline void ResetGameHubs() {
    GameManager::instance.reset();
    SaveData::Instance.reset();
    GameStartManager::instance.reset();
    HelpManager::instance.reset();
}

}  // namespace testsupport
