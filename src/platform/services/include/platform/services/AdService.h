// AdService: the stand-in for an ad mediation SDK. It keeps the SDK's calls and events and
// serves in-game house ads instead of network ones: a banner strip at the bottom of the
// screen, a full-screen interstitial with a close button and a rewarded video with a
// countdown and a close button (drawn and clicked through AdServiceOverlay).
//
// Decisions:
// - An engine service: each engine (each test) gets a fresh one. Calls act at once, but
//   every event is queued and raised on the main loop at the next Input phase (after the
//   pointer is sampled), never inside the call that caused it; events raised by a handler
//   wait for the following frame, so a handler that reloads on failure cannot spin.
// - Loads take loadDelay seconds of real time. The mode decides every outcome: Fill loads
//   succeed; NoFill loads fail with kErrorNoFill; Fail loads succeed but every show fails
//   with kErrorShowFailed. A unit not initialised (or initialised without an application
//   key) fails its loads with kErrorNotInitialised. A load asked for while one of the same
//   unit is under way joins it.
// - Showing consumes the loaded ad. A rewarded video pays out (the rewarded event) when its
//   countdown of rewardedDuration real seconds ends, or at once on Skip(); Close() before
//   that closes it without a reward. The countdown stands while the pause state is set.
// - Every shown ad (banner display, interstitial, rewarded video) raises an impression
//   record, also kept in impressions(); its revenue is a setting (absent = none reported).
// - Settings come from AppSettings (--ads MODE, the load delay) when the service is created;
//   tests change them with the setters.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/StaticEvent.h"
#include "platform/services/AdServiceTypes.h"
#include "platform/services/AppSettings.h"

namespace eng {

class AdServiceOverlay;

class AdService : public EngineService {
public:
    static constexpr int kErrorNotInitialised = 508;  // load before a successful Init of the unit
    static constexpr int kErrorNoFill = 509;          // no ad to serve (nofill mode), or shown when not ready
    static constexpr int kErrorShowFailed = 520;      // the ad could not be shown (fail mode)

    enum class FullScreen { None, Interstitial, RewardedVideo };

    struct InitCall {
        std::string appKey;  // as passed
        AdUnit unit;         // the one unit of the call
    };

    explicit AdService(Engine& engine);
    ~AdService() override;

    // The service of the current engine.
    static AdService& Current();

    // Settings.
    void SetMode(AdsMode mode) { mode_ = mode; }
    AdsMode mode() const { return mode_; }
    void SetLoadDelay(double seconds) { loadDelay_ = seconds < 0 ? 0 : seconds; }
    double loadDelay() const { return loadDelay_; }
    void SetRewardedDuration(double seconds) { rewardedDuration_ = seconds < 0 ? 0 : seconds; }
    double rewardedDuration() const { return rewardedDuration_; }
    void SetImpressionRevenue(std::optional<double> usd) { revenue_ = usd; }

    // SDK calls.
    void Init(const std::string& appKey, AdUnit unit);
    void LoadBanner(AdSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    void LoadInterstitial();
    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();
    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    void ShowRewardedVideo();
    // The application's pause, forwarded by the game: a rewarded video's countdown stands
    // while the application is in the background, as a real video stops playing.
    void SetPauseState(bool paused);

    // The house ads' own controls (the overlay's buttons call them; so may tests and scripts).
    void Close();        // closes the full-screen ad being shown
    void Skip();         // ends a rewarded video's countdown now, paying out
    void ClickAd();      // a click on the full-screen ad
    void ClickBanner();  // a click on the banner
    // Where those controls are drawn (null once the service has shut down).
    const AdServiceOverlay* overlay() const { return overlay_.get(); }

    // State.
    FullScreen showing() const { return showing_; }
    bool bannerLoaded() const { return bannerLoaded_; }
    bool bannerVisible() const { return bannerVisible_; }
    AdSize bannerSize() const { return bannerSize_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    double countdownRemaining() const;  // real seconds before a shown rewarded video pays out
    bool rewardPaid() const { return rewardPaid_; }
    bool paused() const { return paused_; }
    bool IsInitialised(AdUnit unit) const { return initialised_[Index(unit)]; }

    // Records, for tests and diagnostics.
    const std::vector<InitCall>& initCalls() const { return initCalls_; }
    int loadRequests(AdUnit unit) const { return loadRequests_[Index(unit)]; }
    int showRequests(AdUnit unit) const { return showRequests_[Index(unit)]; }
    const std::vector<AdImpressionData>& impressions() const { return impressions_; }

    // Events, raised on the main loop.
    StaticEvent<std::shared_ptr<const AdImpressionData>> onImpressionDataReady;
    StaticEvent<AdInfo> onRewardedVideoAdOpened;
    StaticEvent<AdInfo> onRewardedVideoAdClosed;
    StaticEvent<AdInfo> onRewardedVideoAdAvailable;
    StaticEvent<> onRewardedVideoAdUnavailable;
    StaticEvent<AdError, AdInfo> onRewardedVideoAdShowFailed;
    StaticEvent<AdPlacement, AdInfo> onRewardedVideoAdRewarded;
    StaticEvent<AdPlacement, AdInfo> onRewardedVideoAdClicked;
    StaticEvent<AdInfo> onInterstitialAdReady;
    StaticEvent<AdError> onInterstitialAdLoadFailed;
    StaticEvent<AdInfo> onInterstitialAdOpened;
    StaticEvent<AdInfo> onInterstitialAdClicked;
    StaticEvent<AdInfo> onInterstitialAdShowSucceeded;
    StaticEvent<AdError, AdInfo> onInterstitialAdShowFailed;
    StaticEvent<AdInfo> onInterstitialAdClosed;
    StaticEvent<AdInfo> onBannerAdLoaded;
    StaticEvent<AdError> onBannerAdLoadFailed;
    StaticEvent<AdInfo> onBannerAdClicked;
    StaticEvent<AdInfo> onBannerAdScreenPresented;
    StaticEvent<AdInfo> onBannerAdScreenDismissed;
    StaticEvent<AdInfo> onBannerAdLeftApplication;

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    struct PendingLoad {
        AdUnit unit;     // what is loading
        double readyAt;  // real time it answers
        long long frame; // frame it was asked in (answers on a later one)
    };

    static int Index(AdUnit unit) { return static_cast<int>(unit); }
    static AdInfo Info(AdUnit unit);
    static AdPlacement RewardPlacement();
    void RequestLoad(AdUnit unit);
    void FinishLoad(AdUnit unit);
    void Impression(AdUnit unit);
    void Post(std::function<void()> raise);
    void Advance();  // loads and the countdown, by real time

    Engine& engine_;                            // owner
    AdsMode mode_;                              // what every load and show does
    double loadDelay_;                          // real seconds a load takes
    double rewardedDuration_ = 5.0;             // real seconds of a rewarded video's countdown
    std::optional<double> revenue_ = 0.0125;    // revenue of each impression, US dollars
    bool initialised_[3] = {false, false, false};  // per unit: Init with a key
    bool bannerLoaded_ = false;                 // a banner is loaded (hidden or shown)
    bool bannerVisible_ = false;                // the banner strip is on screen
    AdSize bannerSize_;                         // size asked for
    BannerPosition bannerPosition_ = BannerPosition::Bottom;  // where it shows
    bool interstitialReady_ = false;            // an interstitial is loaded
    bool rewardedAvailable_ = false;            // a rewarded video is loaded
    FullScreen showing_ = FullScreen::None;     // full-screen ad on screen
    double countdownEnd_ = 0;                   // real time a shown rewarded video pays out
    bool rewardPaid_ = false;                   // the shown rewarded video has paid out
    bool paused_ = false;                       // last pause state forwarded
    double pausedAt_ = 0;                       // real time the pause began
    std::vector<PendingLoad> loads_;            // loads under way
    std::vector<std::function<void()>> queue_;  // events waiting for the next Input phase
    std::vector<InitCall> initCalls_;           // every Init, in order
    int loadRequests_[3] = {0, 0, 0};           // Load calls per unit
    int showRequests_[3] = {0, 0, 0};           // Show/Display calls per unit
    std::vector<AdImpressionData> impressions_; // every impression raised
    std::unique_ptr<AdServiceOverlay> overlay_; // drawing and the close button
};

}  // namespace eng
