// Tolm_AdsManager: the ad facade's tests, in their fixed order (see the header).
#include "game/ads/Tolm_AdsManager.h"

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/state/AccessSettings.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"

namespace {
// Ad requests pass a chain of early returns here, and one that survives them is handed to the
// MyAdsManager instance, which does the actual loading and showing. Tests that need a missing
// configuration component are skipped rather than failed. The banner differs from the other ads:
// the wish for it is remembered, so a refresh can run the same chain again later.
bool NoInternet() { return eng::Application::internetReachability() == eng::NetworkReachability::NotReachable; }
}  // namespace

void Tolm_AdsManager::ShowInterstitial() {
    if (NoInternet()) return;
    if (AdsRemoteConfigManager* config = AdsRemoteConfigManager::Instance.get(); config && config->IsHideAd()) return;
    if (AccessSettings::relaxed()) return;  // relaxed play is never interrupted
    MyAdsManager* ads = MyAdsManager::Instance();
    if (!ads) {
        eng::Log::Warning("Instance Not Found !");
        return;
    }
    if (ads->isInterstitialAdsLoaded()) {
        eng::Log::Info("Show Ad Called ----------> : ");
        ads->ShowInterstitialAds();
    } else {
        eng::Log::Info("interstitial not availabile");
    }
}

bool Tolm_AdsManager::IsVideoAvailable() {
    if (NoInternet()) return false;
    if (AdsRemoteConfigManager::LastHideAllAds()) return false;
    MyAdsManager* ads = MyAdsManager::Instance();
    if (!ads) return false;
    return ads->IsRewardedVideoesAvailable();
}

// The callback is moved into the ad manager only when a video is available. On the other paths it
// is dropped without being called, so the caller must not count on it to continue.
void Tolm_AdsManager::ShowRewardedVideo(std::function<void()> rewardedFuction) {
    MyAdsManager* ads = MyAdsManager::Instance();
    if (!ads || NoInternet()) {
        // The panel is a coroutine that needs the ad manager as its owner, so without a manager
        // the player sees nothing.
        if (ads) ads->StartCoroutine(ads->AdnotAvailablepanel());
        return;
    }
    if (ads->IsRewardedVideoesAvailable()) ads->ShowRewardedVideo(std::move(rewardedFuction));
    else ads->StartCoroutine(ads->AdnotAvailablepanel());
}

void Tolm_AdsManager::ShowBanner() {
    // Recorded before any test, so a request refused now is still known to RefreshBanner.
    bannerWanted = true;
    if (NoInternet()) return;
    if (AdsRemoteConfigManager* config = AdsRemoteConfigManager::Instance.get()) {
        if (!config->CanShowBannerAd()) return;
        if (config->IsHideAd()) return;
    }
    MyAdsManager* ads = MyAdsManager::Instance();
    if (!ads) {
        eng::Log::Warning("Ads Instance Not Found !");
        return;
    }
    eng::Log::Info("Show Banner Called ---------->");
    ads->ShowAdmobBanner();
}

void Tolm_AdsManager::HideBanner() {
    bannerWanted = false;
    if (MyAdsManager* ads = MyAdsManager::Instance()) {
        eng::Log::Info("Hide Banner Called ---------->");
        ads->HideAdmobBanner();
    } else {
        eng::Log::Warning(" Ads Instance Not Found !");
    }
}

void Tolm_AdsManager::RefreshBanner() {
    if (!bannerWanted) return;
    const AdsRemoteConfigManager* config = AdsRemoteConfigManager::Instance.get();
    if (config && (!config->CanShowBannerAd() || config->IsHideAd())) {
        // Hides the banner directly instead of through HideBanner, which would clear bannerWanted
        // and stop a later refresh from bringing it back.
        if (MyAdsManager* ads = MyAdsManager::Instance()) ads->HideAdmobBanner();
        return;
    }
    ShowBanner();
}
