// Tolm_AdsManager: the static entry point through which game code asks for ads. Each call
// first applies the game's own tests (internet reachability, the remote ad flags, presence of
// the ad manager), writes its debug line and then forwards to MyAdsManager.
//
// Decisions:
// - The remote flag tests of interstitials and the banner apply only while the configuration
//   component exists; IsVideoAvailable also honours the last values of a configuration
//   component that is gone. Rewarded videos are never blocked by the flags.
// - No state of its own; never instantiated.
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
};
