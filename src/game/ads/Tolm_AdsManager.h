// Tolm_AdsManager: the static entry point through which game code asks for ads. Each call
// first applies the game's own tests (internet reachability, the remote ad flags, presence of
// the ad manager), writes its debug line and then forwards to MyAdsManager.
//
// Decisions:
// - The remote flag tests of interstitials and the banner apply only while the configuration
//   component exists; IsVideoAvailable also honours the last values of a configuration
//   component that is gone. Rewarded videos are never blocked by the flags.
// - The one state of its own: whether the game asked for the banner (ShowBanner, until
//   HideBanner). RefreshBanner applies that wish again when something it depends on changes
//   (the remote values arrive, the banner finishes loading): a banner asked for in the first
//   frame shows once the settings allow it and it is loaded, and goes when they forbid it.
// - Never instantiated.
#pragma once

#include <functional>

class Tolm_AdsManager {
public:
    Tolm_AdsManager() = delete;

    static void ShowInterstitial();
    static bool IsVideoAvailable();
    static void ShowRewardedVideo(std::function<void()> rewardedFuction);
    static void ShowBanner();
    static void HideBanner();
    static void RefreshBanner();

    inline static bool bannerWanted = false;  // the game asked for the banner
};
