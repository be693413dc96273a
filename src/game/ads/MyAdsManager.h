// MyAdsManager: the one component that talks to the ad mediation service. It initialises the
// banner, interstitial and rewarded-video units with the scene's application key in a timed
// start-up sequence, keeps an interstitial and a rewarded video loaded, shows them, runs the
// interstitial close callbacks 0.7 s of real time after a close and the reward 0.2 s of real
// time after the rewarded event, shows the ad-not-available panel, forwards the pause state
// and hands each impression to the ad-revenue event.
//
// Decisions:
// - One manager per process: the first one created registers itself and survives scene
//   loads; a later copy destroys its object at once, binding and starting nothing.
// - The service's events reach the handlers below on the main loop; the handlers are bound
//   in a fixed order at registration and unbound when the manager is destroyed.
// - The pending reward is taken out of its slot before it runs, so a reward that asks for the
//   next video keeps that video's callback.
// - AppKey is a scene setting (a development key in development scenes), never in the code.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticEvent.h"
#include "platform/services/AdServiceTypes.h"

namespace eng {
class AdService;
}

class MyAdsManager : public eng::Component {
public:
    inline static eng::StaticEvent<> OnIntertitialClose;                  // run 0.7 s (real) after an interstitial closed
    inline static std::function<void()> onRewardedVideoAdsCompleteAction; // reward of the video being shown
    inline static eng::Ref<MyAdsManager> instance;                       // the process's manager

    eng::Ref<eng::GameObject> AdNotAvailablePanel;  // shown for 2 s when no rewarded video can be shown
    std::string AppKey;                             // identifies the game to the ad network (scene setting)

    // The registered manager; when none is, the first live one in the loaded scenes becomes it.
    static MyAdsManager* Instance();

    void ShowAdmobBanner();
    void HideAdmobBanner();
    bool isInterstitialAdsLoaded();
    void LoadInterstitial();
    void ShowInterstitialAds();
    void ShowRewardedVideo(std::function<void()> rewardedFuction);
    bool IsRewardedVideoesAvailable();
    void ClearIntertitialCloseEvent();
    void AdsNotAvailable();
    eng::Routine AdnotAvailablepanel();

    // Start-up and the timed steps.
    void BindCallBacks();
    eng::Routine Loadads();
    eng::Routine ShowInterstitialDelay(float timeScale);
    eng::Routine DelayForCloseEvent();
    eng::Routine delayRewardOnComplete(float time);

    // Ad revenue.
    void ImpressionSuccessEvent(std::shared_ptr<const eng::AdImpressionData> impressionData);
    eng::Routine RevTracking(std::shared_ptr<const eng::AdImpressionData> impressionData);

    // Service event handlers, in the order they are bound.
    void RewardedVideoOnAdOpenedEvent(eng::AdInfo adInfo);
    void RewardedVideoOnAdClosedEvent(eng::AdInfo adInfo);
    void RewardedVideoOnAdAvailable(eng::AdInfo adInfo);
    void RewardedVideoOnAdUnavailable();
    void RewardedVideoOnAdShowFailedEvent(eng::AdError error, eng::AdInfo adInfo);
    void RewardedVideoOnAdRewardedEvent(eng::AdPlacement placement, eng::AdInfo adInfo);
    void RewardedVideoOnAdClickedEvent(eng::AdPlacement placement, eng::AdInfo adInfo);
    void InterstitialOnAdReadyEvent(eng::AdInfo adInfo);
    void InterstitialOnAdLoadFailed(eng::AdError error);
    void InterstitialOnAdOpenedEvent(eng::AdInfo adInfo);
    void InterstitialOnAdClickedEvent(eng::AdInfo adInfo);
    void InterstitialOnAdShowSucceededEvent(eng::AdInfo adInfo);
    void InterstitialOnAdShowFailedEvent(eng::AdError error, eng::AdInfo adInfo);
    void InterstitialOnAdClosedEvent(eng::AdInfo adInfo);
    void BannerOnAdLoadedEvent(eng::AdInfo adInfo);
    void BannerOnAdLoadFailedEvent(eng::AdError error);
    void BannerOnAdClickedEvent(eng::AdInfo adInfo);
    void BannerOnAdScreenPresentedEvent(eng::AdInfo adInfo);
    void BannerOnAdScreenDismissedEvent(eng::AdInfo adInfo);
    void BannerOnAdLeftApplicationEvent(eng::AdInfo adInfo);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPaused) override;

private:
    eng::AdService& Ads() const;
    void UnbindCallBacks();

    bool bound_ = false;  // handlers are bound to the service
};
