// SceneServices: creation of the ad, remote-configuration and analytics components.
#include "game/scenes/SceneServices.h"

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "platform/core/GameObject.h"

void SceneServices::Ensure(eng::Engine& engine, const std::string& appKey) {
    if (!AdsRemoteConfigManager::Instance)
        engine.CreateGameObject("AdsRemoteConfig")->AddComponent<AdsRemoteConfigManager>();
    if (!MyAdsManager::instance) {
        // Filled before it wakes: its start-up reads the key.
        eng::GameObject* ads = engine.CreateGameObject("AdsManager");
        ads->SetActive(false);
        ads->AddComponent<MyAdsManager>()->AppKey = appKey;
        ads->SetActive(true);
    }
    if (!FirebaseAnalytics::instance) engine.CreateGameObject("Analytics")->AddComponent<FirebaseAnalytics>();
}
