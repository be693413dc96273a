// AdService: house ads behind the calls and events of an ad mediation SDK (see the header).
#include "platform/services/AdService.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/services/AdServiceOverlay.h"

namespace eng {

namespace {
// After the Input service has sampled the pointer (order 0) and before the UI dispatches it
// (order 10), so a press on an ad never reaches the game's buttons.
constexpr int kInputPhaseOrder = 5;
}

// Answers load, show and click requests by queueing events, which OnPhase raises later in the
// Input phase, so no such request raises an event before it returns. A load waits in loads_ until
// Advance finds it due; FinishLoad then sets the unit's ready flag, which a show needs and a
// full-screen show uses up. showing_ keeps full-screen ads to one at a time until Close frees it.
// A rewarded video also runs a real-time countdown, which Advance turns into the reward event. The
// overlay feeds pointer presses back through Close, ClickAd and ClickBanner.
AdService::AdService(Engine& engine)
    : engine_(engine), mode_(AppSettings::Get().ads), loadDelay_(std::max(0.0, AppSettings::Get().adLoadDelay)) {
    engine_.Subscribe(FramePhase::Input, this, kInputPhaseOrder);
    overlay_ = std::make_unique<AdServiceOverlay>(engine_, *this);
}

// Defined here, where AdServiceOverlay is a complete type, because destroying overlay_ needs its
// destructor.
AdService::~AdService() = default;

AdService& AdService::Current() { return Engine::Current().Service<AdService>(); }

AdInfo AdService::Info(AdUnit unit) {
    return {AdUnitName(unit), "house", fmt::format("house_{}", AdUnitName(unit))};
}

AdPlacement AdService::RewardPlacement() { return {"DefaultRewardedVideo", "Reward", 1}; }

// The call is recorded even when the key is empty. An empty key leaves the unit's flag as it was,
// so an earlier successful initialisation stands.
void AdService::Init(const std::string& appKey, AdUnit unit) {
    initCalls_.push_back({appKey, unit});
    if (appKey.empty()) {
        Log::Warning(fmt::format("Ads: {} not initialised: the application key is empty", AdUnitName(unit)));
        return;
    }
    initialised_[Index(unit)] = true;
    Log::Info(fmt::format("Ads: {} initialised", AdUnitName(unit)));
}

// The closures run after the posting method has returned, so they must capture infos and errors by
// value, as the callers here do.
void AdService::Post(std::function<void()> raise) { queue_.push_back(std::move(raise)); }

// Keeps at most one pending load per unit: a repeated request is counted but neither restarts the
// delay nor produces a second answer.
void AdService::RequestLoad(AdUnit unit) {
    ++loadRequests_[Index(unit)];
    for (const PendingLoad& l : loads_)
        if (l.unit == unit) return;  // joins the load under way
    loads_.push_back({unit, engine_.time().realtime + loadDelay_, engine_.time().frameCount});
}

// A missing initialisation takes precedence over NoFill, and an error code still at 0 means
// success. Fail mode loads normally, because it fails at the show instead. A failed load also
// clears the readiness left by an earlier one.
void AdService::FinishLoad(AdUnit unit) {
    AdError error;
    if (!initialised_[Index(unit)]) error = {kErrorNotInitialised, fmt::format("{} is not initialised", AdUnitName(unit))};
    else if (mode_ == AdsMode::NoFill) error = {kErrorNoFill, "No ads to show"};
    AdInfo info = Info(unit);
    bool ok = error.code == 0;
    switch (unit) {
        case AdUnit::Banner:
            bannerLoaded_ = ok;
            if (ok) Post([this, info] { onBannerAdLoaded.Raise(info); });
            else Post([this, error] { onBannerAdLoadFailed.Raise(error); });
            break;
        case AdUnit::Interstitial:
            interstitialReady_ = ok;
            if (ok) Post([this, info] { onInterstitialAdReady.Raise(info); });
            else Post([this, error] { onInterstitialAdLoadFailed.Raise(error); });
            break;
        case AdUnit::RewardedVideo:
            rewardedAvailable_ = ok;
            if (ok) Post([this, info] { onRewardedVideoAdAvailable.Raise(info); });
            else Post([this] { onRewardedVideoAdUnavailable.Raise(); });
            break;
    }
}

// Size and position take effect at once, even when the request joins a load already under way or a
// banner is on screen.
void AdService::LoadBanner(AdSize size, BannerPosition position) {
    bannerSize_ = size;
    bannerPosition_ = position;
    RequestLoad(AdUnit::Banner);
}

// A request made before the banner has loaded is counted but not remembered, so the caller must
// ask again after the loaded event. Hiding keeps bannerLoaded_, so a hidden banner can return
// without a new load, with a further impression.
void AdService::DisplayBanner() {
    ++showRequests_[Index(AdUnit::Banner)];
    if (!bannerLoaded_ || bannerVisible_) return;
    bannerVisible_ = true;
    Impression(AdUnit::Banner);
}

void AdService::HideBanner() { bannerVisible_ = false; }

void AdService::SetPauseState(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    const double now = engine_.time().realtime;
    // The end of the countdown moves only on resuming, by the length of the pause: with the end at
    // 30, a pause from 10 to 15 moves it to 35, and 20 seconds remain before and after.
    if (paused) pausedAt_ = now;
    else if (showing_ == FullScreen::RewardedVideo && !rewardPaid_) countdownEnd_ += now - pausedAt_;
}

void AdService::LoadInterstitial() { RequestLoad(AdUnit::Interstitial); }

void AdService::ShowInterstitial() {
    ++showRequests_[Index(AdUnit::Interstitial)];
    AdInfo info = Info(AdUnit::Interstitial);
    // Being refused because another ad is open keeps interstitialReady_, so the loaded ad can
    // still be shown later.
    if (!interstitialReady_ || showing_ != FullScreen::None) {
        AdError error{kErrorNoFill, interstitialReady_ ? "Another ad is being shown" : "No interstitial is ready"};
        Post([this, error, info] { onInterstitialAdShowFailed.Raise(error, info); });
        return;
    }
    // Cleared before the Fail check, so a failed show uses up the ad too and needs a new load.
    interstitialReady_ = false;
    if (mode_ == AdsMode::Fail) {
        AdError error{kErrorShowFailed, "The interstitial could not be shown"};
        Post([this, error, info] { onInterstitialAdShowFailed.Raise(error, info); });
        return;
    }
    showing_ = FullScreen::Interstitial;
    Post([this, info] { onInterstitialAdOpened.Raise(info); });
    Post([this, info] { onInterstitialAdShowSucceeded.Raise(info); });
    Impression(AdUnit::Interstitial);
}

void AdService::LoadRewardedVideo() { RequestLoad(AdUnit::RewardedVideo); }

void AdService::ShowRewardedVideo() {
    ++showRequests_[Index(AdUnit::RewardedVideo)];
    AdInfo info = Info(AdUnit::RewardedVideo);
    if (!rewardedAvailable_ || showing_ != FullScreen::None) {
        AdError error{kErrorNoFill,
                      rewardedAvailable_ ? "Another ad is being shown" : "No rewarded video is available"};
        Post([this, error, info] { onRewardedVideoAdShowFailed.Raise(error, info); });
        return;
    }
    rewardedAvailable_ = false;
    // Posted ahead of both outcomes, so listeners hear that the video is used up before they hear
    // that it opened or failed.
    Post([this] { onRewardedVideoAdUnavailable.Raise(); });
    if (mode_ == AdsMode::Fail) {
        AdError error{kErrorShowFailed, "The rewarded video could not be shown"};
        Post([this, error, info] { onRewardedVideoAdShowFailed.Raise(error, info); });
        return;
    }
    showing_ = FullScreen::RewardedVideo;
    rewardPaid_ = false;
    countdownEnd_ = engine_.time().realtime + rewardedDuration_;
    Post([this, info] { onRewardedVideoAdOpened.Raise(info); });
    Impression(AdUnit::RewardedVideo);
}

double AdService::countdownRemaining() const {
    if (showing_ != FullScreen::RewardedVideo || rewardPaid_) return 0;
    // While paused the clock is read as pausedAt_, which freezes the value, since countdownEnd_ is
    // not shifted until the pause ends.
    const double now = paused_ ? pausedAt_ : engine_.time().realtime;
    return std::max(0.0, countdownEnd_ - now);
}

// Closing a rewarded video before its countdown ends forfeits the reward: with showing_ back at
// None, Advance no longer pays it.
void AdService::Close() {
    AdInfo info;
    switch (showing_) {
        case FullScreen::None: return;
        case FullScreen::Interstitial:
            info = Info(AdUnit::Interstitial);
            Post([this, info] { onInterstitialAdClosed.Raise(info); });
            break;
        case FullScreen::RewardedVideo:
            info = Info(AdUnit::RewardedVideo);
            Post([this, info] { onRewardedVideoAdClosed.Raise(info); });
            break;
    }
    showing_ = FullScreen::None;
}

void AdService::Skip() {
    if (showing_ != FullScreen::RewardedVideo || rewardPaid_) return;
    // Ending the countdown now sends the reward through the same branch of Advance as a normal
    // expiry, including its check for a pause. Advance may also finish loads that are due.
    countdownEnd_ = engine_.time().realtime;
    Advance();
}

// A click only reports; the ad stays open until Close.
void AdService::ClickAd() {
    if (showing_ == FullScreen::Interstitial) {
        AdInfo info = Info(AdUnit::Interstitial);
        Post([this, info] { onInterstitialAdClicked.Raise(info); });
    } else if (showing_ == FullScreen::RewardedVideo) {
        AdInfo info = Info(AdUnit::RewardedVideo);
        Post([this, info] { onRewardedVideoAdClicked.Raise(RewardPlacement(), info); });
    }
}

void AdService::ClickBanner() {
    if (!bannerVisible_) return;
    AdInfo info = Info(AdUnit::Banner);
    Post([this, info] { onBannerAdClicked.Raise(info); });
}

// The record joins impressions_ at once, while its event waits in the queue. The event's copy is
// shared and const, so the queued closure and the handlers can hold the same data.
void AdService::Impression(AdUnit unit) {
    AdInfo info = Info(unit);
    AdImpressionData data{info.adUnit, info.adNetwork, info.instanceName,
                          unit == AdUnit::RewardedVideo ? RewardPlacement().name : "", revenue_};
    impressions_.push_back(data);
    auto shared = std::make_shared<const AdImpressionData>(std::move(data));
    Post([this, shared] { onImpressionDataReady.Raise(shared); });
}

void AdService::Advance() {
    double now = engine_.time().realtime;
    long long frame = engine_.time().frameCount;
    std::vector<PendingLoad> due;
    for (auto it = loads_.begin(); it != loads_.end();) {
        // The frame test keeps a load from finishing in the frame that asked for it, even with no
        // delay: one requested in frame 7 finishes in frame 8 at the earliest.
        if (it->readyAt <= now && it->frame < frame) {
            due.push_back(*it);
            it = loads_.erase(it);
        } else {
            ++it;
        }
    }
    for (const PendingLoad& l : due) FinishLoad(l.unit);
    if (showing_ == FullScreen::RewardedVideo && !rewardPaid_ && !paused_ && countdownEnd_ <= now) {
        // Set before posting so that later frames do not pay the same video again.
        rewardPaid_ = true;
        AdInfo info = Info(AdUnit::RewardedVideo);
        Post([this, info] { onRewardedVideoAdRewarded.Raise(RewardPlacement(), info); });
    }
}

void AdService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Input goes before Advance, so a press on the close button in the very frame the countdown
    // runs out closes the video unpaid. Events posted by either are raised below in this same
    // frame.
    overlay_->HandleInput();
    Advance();
    // Events posted by these handlers wait for the next frame.
    std::vector<std::function<void()>> raising;
    // Looping over queue_ itself would be invalid, as a handler that posts could reallocate the
    // vector during the loop.
    raising.swap(queue_);
    for (auto& raise : raising) raise();
}

// Drops events not yet raised and removes the overlay with its render pass. OnPhase must not run
// after this, as it uses overlay_ unchecked.
void AdService::OnShutdown() {
    queue_.clear();
    overlay_.reset();
}

}  // namespace eng
