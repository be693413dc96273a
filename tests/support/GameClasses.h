// GameClasses: puts back the process-wide state of the game's classes (the one-of-a-kind
// instances and static events that outlive an engine), so each test starts as a new process.
#pragma once

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"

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

}  // namespace testsupport
