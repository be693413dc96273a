// MyAdsManager: start-up, showing and callbacks of the ads (see the header).
#include "game/ads/MyAdsManager.h"

#include <fmt/format.h>

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/Tolm_AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Application.h"

// Drives the ad service for the whole process: it initialises and loads the ad units in timed
// steps, passes show requests on and reacts to the service's events. Awake registers the manager
// and binds the handlers, then Start runs the loading sequence. Later loads come mostly from the
// handlers, which ask for a new ad when none is ready. The close callbacks and the pending reward
// are class-wide, so game code sets them and the event handlers run them after a short real-time
// delay. This lookup can register a manager before its Awake has run, and it returns null when
// there is no engine or no manager.
MyAdsManager* MyAdsManager::Instance() {
    if (!instance && eng::Engine::HasCurrent()) {
        if (MyAdsManager* found = eng::Engine::Current().FindObjectOfType<MyAdsManager>()) {
            instance = found;
            found->engine().DontDestroyOnLoad(found->gameObject());
        }
    }
    return instance.get();
}

eng::AdService& MyAdsManager::Ads() const { return engine().Service<eng::AdService>(); }

void MyAdsManager::Awake() {
    // The second test matters when Instance() has already registered this very manager: it must
    // then go on to bind its handlers instead of destroying itself.
    if (instance && instance.get() != this) {
        engine().DestroyImmediate(gameObject());  // this manager is gone from here on
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    BindCallBacks();
    // The settings can change after the banner has been requested, so each change has the banner
    // state worked out again. The lambda captures nothing; this serves as the key by which
    // OnDestroy removes it.
    AdsRemoteConfigManager::OnValuesChanged.Add(this, [] { Tolm_AdsManager::RefreshBanner(); });
}

void MyAdsManager::Start() { StartCoroutine(Loadads()); }

// OnValuesChanged is static and outlives the component, so its entry has to be removed by hand. A
// manager that never bound its handlers passes through UnbindCallBacks without effect.
void MyAdsManager::OnDestroy() {
    UnbindCallBacks();
    AdsRemoteConfigManager::OnValuesChanged.Remove(this);
}

// Every handler is added under this as its key and captures the same pointer, so each Add needs a
// matching Remove in UnbindCallBacks; one left out would be called on a destroyed manager. The
// bound_ flag stops a second call from adding the handlers twice, which would double effects such
// as the ad-revenue event.
void MyAdsManager::BindCallBacks() {
    if (bound_) return;
    bound_ = true;
    eng::AdService& ads = Ads();
    ads.onImpressionDataReady.Add(this, [this](std::shared_ptr<const eng::AdImpressionData> d) { ImpressionSuccessEvent(std::move(d)); });
    ads.onRewardedVideoAdOpened.Add(this, [this](eng::AdInfo i) { RewardedVideoOnAdOpenedEvent(std::move(i)); });
    ads.onRewardedVideoAdClosed.Add(this, [this](eng::AdInfo i) { RewardedVideoOnAdClosedEvent(std::move(i)); });
    ads.onRewardedVideoAdAvailable.Add(this, [this](eng::AdInfo i) { RewardedVideoOnAdAvailable(std::move(i)); });
    ads.onRewardedVideoAdUnavailable.Add(this, [this] { RewardedVideoOnAdUnavailable(); });
    ads.onRewardedVideoAdShowFailed.Add(this, [this](eng::AdError e, eng::AdInfo i) { RewardedVideoOnAdShowFailedEvent(std::move(e), std::move(i)); });
    ads.onRewardedVideoAdRewarded.Add(this, [this](eng::AdPlacement p, eng::AdInfo i) { RewardedVideoOnAdRewardedEvent(std::move(p), std::move(i)); });
    ads.onRewardedVideoAdClicked.Add(this, [this](eng::AdPlacement p, eng::AdInfo i) { RewardedVideoOnAdClickedEvent(std::move(p), std::move(i)); });
    ads.onInterstitialAdReady.Add(this, [this](eng::AdInfo i) { InterstitialOnAdReadyEvent(std::move(i)); });
    ads.onInterstitialAdLoadFailed.Add(this, [this](eng::AdError e) { InterstitialOnAdLoadFailed(std::move(e)); });
    ads.onInterstitialAdOpened.Add(this, [this](eng::AdInfo i) { InterstitialOnAdOpenedEvent(std::move(i)); });
    ads.onInterstitialAdClicked.Add(this, [this](eng::AdInfo i) { InterstitialOnAdClickedEvent(std::move(i)); });
    ads.onInterstitialAdShowSucceeded.Add(this, [this](eng::AdInfo i) { InterstitialOnAdShowSucceededEvent(std::move(i)); });
    ads.onInterstitialAdShowFailed.Add(this, [this](eng::AdError e, eng::AdInfo i) { InterstitialOnAdShowFailedEvent(std::move(e), std::move(i)); });
    ads.onInterstitialAdClosed.Add(this, [this](eng::AdInfo i) { InterstitialOnAdClosedEvent(std::move(i)); });
    ads.onBannerAdLoaded.Add(this, [this](eng::AdInfo i) { BannerOnAdLoadedEvent(std::move(i)); });
    ads.onBannerAdLoadFailed.Add(this, [this](eng::AdError e) { BannerOnAdLoadFailedEvent(std::move(e)); });
    ads.onBannerAdClicked.Add(this, [this](eng::AdInfo i) { BannerOnAdClickedEvent(std::move(i)); });
    ads.onBannerAdScreenPresented.Add(this, [this](eng::AdInfo i) { BannerOnAdScreenPresentedEvent(std::move(i)); });
    ads.onBannerAdScreenDismissed.Add(this, [this](eng::AdInfo i) { BannerOnAdScreenDismissedEvent(std::move(i)); });
    ads.onBannerAdLeftApplication.Add(this, [this](eng::AdInfo i) { BannerOnAdLeftApplicationEvent(std::move(i)); });
}

void MyAdsManager::UnbindCallBacks() {
    if (!bound_) return;
    bound_ = false;
    // Looked up with FindService, not Ads(), because the service may be gone before the manager at
    // shutdown; there is then nothing left to unbind from.
    eng::AdService* ads = engine().FindService<eng::AdService>();
    if (!ads) return;
    ads->onImpressionDataReady.Remove(this);
    ads->onRewardedVideoAdOpened.Remove(this);
    ads->onRewardedVideoAdClosed.Remove(this);
    ads->onRewardedVideoAdAvailable.Remove(this);
    ads->onRewardedVideoAdUnavailable.Remove(this);
    ads->onRewardedVideoAdShowFailed.Remove(this);
    ads->onRewardedVideoAdRewarded.Remove(this);
    ads->onRewardedVideoAdClicked.Remove(this);
    ads->onInterstitialAdReady.Remove(this);
    ads->onInterstitialAdLoadFailed.Remove(this);
    ads->onInterstitialAdOpened.Remove(this);
    ads->onInterstitialAdClicked.Remove(this);
    ads->onInterstitialAdShowSucceeded.Remove(this);
    ads->onInterstitialAdShowFailed.Remove(this);
    ads->onInterstitialAdClosed.Remove(this);
    ads->onBannerAdLoaded.Remove(this);
    ads->onBannerAdLoadFailed.Remove(this);
    ads->onBannerAdClicked.Remove(this);
    ads->onBannerAdScreenPresented.Remove(this);
    ads->onBannerAdScreenDismissed.Remove(this);
    ads->onBannerAdLeftApplication.Remove(this);
}

// Each unit is initialised before its first load. Counted from the start, the waits add up to
// initialisation at 0.2, 0.4 and 0.6 s, the banner load at 3.6 s, the interstitial at 5.6 s and
// the rewarded video at 6.6 s. Lengthening one wait moves every later step.
eng::Routine MyAdsManager::Loadads() {
    co_await eng::WaitForSeconds(0.2);
    Ads().Init(AppKey, eng::AdUnit::Banner);
    co_await eng::WaitForSeconds(0.2);
    Ads().Init(AppKey, eng::AdUnit::Interstitial);
    co_await eng::WaitForSeconds(0.2);
    Ads().Init(AppKey, eng::AdUnit::RewardedVideo);
    co_await eng::WaitForSeconds(3.0);
    Ads().LoadBanner(eng::AdSize::Banner(), eng::BannerPosition::Bottom);
    co_await eng::WaitForSeconds(2.0);
    Ads().LoadInterstitial();
    co_await eng::WaitForSeconds(1.0);
    Ads().LoadRewardedVideo();
}

// Goes straight to the service without consulting BannerShow or HideAllAds, as do the interstitial
// methods below. Callers have to check the ad settings first.
void MyAdsManager::ShowAdmobBanner() { Ads().DisplayBanner(); }

void MyAdsManager::HideAdmobBanner() { Ads().HideBanner(); }

bool MyAdsManager::isInterstitialAdsLoaded() { return Ads().IsInterstitialReady(); }

void MyAdsManager::LoadInterstitial() { Ads().LoadInterstitial(); }

// When no interstitial is ready, the call only asks for a load. The request is not remembered, so
// nothing is shown once the load finishes and no close callback follows from this call.
void MyAdsManager::ShowInterstitialAds() {
    if (Ads().IsInterstitialReady()) {
        StartCoroutine(ShowInterstitialDelay(0));
    } else {
        LoadInterstitial();
        eng::Log::Info("Interstitial is not Reeady");
    }
}

// Despite its name, timeScale is a delay in seconds. It runs on real time, so a game whose time is
// stopped does not hold the ad back; ShowInterstitialAds passes 0.
eng::Routine MyAdsManager::ShowInterstitialDelay(float timeScale) {
    co_await eng::WaitForSecondsRealtime(timeScale);
    Ads().ShowInterstitial();
}

eng::Routine MyAdsManager::DelayForCloseEvent() {
    co_await eng::WaitForSecondsRealtime(0.7);
    // Handlers are looked at after the wait, so one added during the 0.7 s still runs, and
    // ClearIntertitialCloseEvent called in that time cancels the callbacks. They are not cleared
    // here; code that wants a single call has to clear them itself.
    if (OnIntertitialClose.HasHandlers()) OnIntertitialClose.Raise();
}

// On either early return the callback is dropped without being called and the caller is not told,
// so a caller that must react should ask IsRewardedVideoesAvailable first.
void MyAdsManager::ShowRewardedVideo(std::function<void()> rewardedFuction) {
    if (eng::Application::internetReachability() == eng::NetworkReachability::NotReachable) {
        eng::Log::Info("InterNet Is Not Connected");
        return;
    }
    if (!Ads().IsRewardedVideoAvailable()) {
        eng::Log::Info("video Not Available");
        return;
    }
    // Stored before the video is shown so that it is in place for the rewarded event. There is one
    // slot: a callback whose video never earned its reward stays there until the next request
    // replaces it.
    onRewardedVideoAdsCompleteAction = std::move(rewardedFuction);
    Ads().ShowRewardedVideo();
}

bool MyAdsManager::IsRewardedVideoesAvailable() { return Ads().IsRewardedVideoAvailable(); }

eng::Routine MyAdsManager::delayRewardOnComplete(float time) {
    co_await eng::WaitForSecondsRealtime(time);
    if (onRewardedVideoAdsCompleteAction) {
        std::function<void()> reward = std::move(onRewardedVideoAdsCompleteAction);
        // A moved-from std::function is left in an unspecified state, so the slot is emptied
        // explicitly. This also makes the reward run once: a second rewarded event finds the slot
        // empty and does nothing. The clearing must stay before the call, since the reward may
        // fill the slot again.
        onRewardedVideoAdsCompleteAction = nullptr;
        reward();
    }
}

void MyAdsManager::ClearIntertitialCloseEvent() { OnIntertitialClose.Clear(); }

void MyAdsManager::AdsNotAvailable() { StartCoroutine(AdnotAvailablepanel()); }

eng::Routine MyAdsManager::AdnotAvailablepanel() {
    if (AdNotAvailablePanel) AdNotAvailablePanel->SetActive(true);
    co_await eng::WaitForSeconds(2.0);
    // Tested again because the panel may have been destroyed during the 2 s wait, for example by a
    // scene change that this manager survives.
    if (AdNotAvailablePanel) AdNotAvailablePanel->SetActive(false);
}

void MyAdsManager::OnApplicationPause(bool isPaused) {
    eng::Log::Info(fmt::format("Application pause: {}", isPaused));
    Ads().SetPauseState(isPaused);
}

void MyAdsManager::ImpressionSuccessEvent(std::shared_ptr<const eng::AdImpressionData> impressionData) {
    StartCoroutine(RevTracking(std::move(impressionData)));
}

// The shared pointer is taken by value, so the coroutine keeps the impression data alive through
// the wait after the event has returned. Without data only the log line is written and no
// analytics event is sent.
eng::Routine MyAdsManager::RevTracking(std::shared_ptr<const eng::AdImpressionData> impressionData) {
    co_await eng::WaitForSeconds(1.0);
    eng::Log::Info(fmt::format("Impression data: {}", impressionData ? impressionData->ToString() : "none"));
    if (!impressionData) co_return;
    const eng::AdImpressionData& d = *impressionData;
    // Values are sent as text. An impression without revenue gets an empty string, which keeps it
    // distinct from a reported revenue of 0. The currency is a fixed label; no conversion is done
    // here.
    engine().Service<eng::AnalyticsService>().LogEvent(
        "ad_impression", {{"ad_platform", "ironSource"},
                          {"ad_source", d.adNetwork},
                          {"ad_unit_name", d.adUnit},
                          {"ad_format", d.instanceName},
                          {"currency", "USD"},
                          {"value", d.revenue ? fmt::format("{}", *d.revenue) : std::string()}});
}

void MyAdsManager::RewardedVideoOnAdOpenedEvent(eng::AdInfo) {}

// Only tops up the supply, and only when no further video is ready. The reward is left to the
// rewarded event, so it does not matter which of the two events arrives first.
void MyAdsManager::RewardedVideoOnAdClosedEvent(eng::AdInfo) {
    if (!Ads().IsRewardedVideoAvailable()) Ads().LoadRewardedVideo();
}

void MyAdsManager::RewardedVideoOnAdAvailable(eng::AdInfo) {}

void MyAdsManager::RewardedVideoOnAdUnavailable() {
    if (!Ads().IsRewardedVideoAvailable()) Ads().LoadRewardedVideo();
}

// The reward callback is not run for a video that could not be shown; it stays in its slot.
void MyAdsManager::RewardedVideoOnAdShowFailedEvent(eng::AdError, eng::AdInfo) {
    if (!Ads().IsRewardedVideoAvailable()) Ads().LoadRewardedVideo();
}

void MyAdsManager::RewardedVideoOnAdRewardedEvent(eng::AdPlacement, eng::AdInfo) {
    // The delay is real time, so the reward arrives even while game time is stopped.
    StartCoroutine(delayRewardOnComplete(0.2f));
}

void MyAdsManager::RewardedVideoOnAdClickedEvent(eng::AdPlacement, eng::AdInfo) {}

void MyAdsManager::InterstitialOnAdReadyEvent(eng::AdInfo) {}

void MyAdsManager::InterstitialOnAdLoadFailed(eng::AdError) {
    if (!Ads().IsInterstitialReady()) Ads().LoadInterstitial();
}

void MyAdsManager::InterstitialOnAdOpenedEvent(eng::AdInfo) {}

void MyAdsManager::InterstitialOnAdClickedEvent(eng::AdInfo) {}

void MyAdsManager::InterstitialOnAdShowSucceededEvent(eng::AdInfo) {}

void MyAdsManager::InterstitialOnAdShowFailedEvent(eng::AdError, eng::AdInfo) {}

void MyAdsManager::InterstitialOnAdClosedEvent(eng::AdInfo) {
    // The next interstitial is requested before the close callbacks are scheduled, so its load has
    // a 0.7 s head start on whatever those callbacks do.
    if (!Ads().IsInterstitialReady()) Ads().LoadInterstitial();
    StartCoroutine(DelayForCloseEvent());
}

// Uses the same refresh as a change of the ad settings. Whichever comes last, the loaded banner or
// the settings, therefore brings the banner up to date.
void MyAdsManager::BannerOnAdLoadedEvent(eng::AdInfo) {
    eng::Log::Info("Banner Is Loaded");
    Tolm_AdsManager::RefreshBanner();  // a banner asked for before it was loaded shows now
}

void MyAdsManager::BannerOnAdLoadFailedEvent(eng::AdError) { eng::Log::Info("Banner Is Loadeding Faild"); }

void MyAdsManager::BannerOnAdClickedEvent(eng::AdInfo) {}

void MyAdsManager::BannerOnAdScreenPresentedEvent(eng::AdInfo) {}

void MyAdsManager::BannerOnAdScreenDismissedEvent(eng::AdInfo) {}

void MyAdsManager::BannerOnAdLeftApplicationEvent(eng::AdInfo) {}
