// The house-ad stand-in: load outcomes per mode and initialisation, timing of loads and of
// event delivery, showing and closing full-screen ads, the rewarded countdown, the close
// button and the drawn strip, and that a handler reloading on failure cannot spin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderService.h"
#include "platform/services/AdService.h"
#include "platform/services/AdServiceOverlay.h"
#include "support/FreshProcess.h"

using namespace eng;

namespace {

// Drives the ad service frame by frame on an engine with a simulated clock, and compares the names
// of the events it raises with an expected sequence. A test sets mode, delay and duration,
// registers handlers that append to a shared list, initialises the units and loads, then steps the
// engine so that answers can arrive. Events reach the list during a step and not inside the call
// that causes them, so a check on events has to follow at least one frame. State such as readiness
// or what is showing changes at once and can be checked without a step.
constexpr double kFrame = 1.0 / 60.0;

class AdServiceTest : public testsupport::FreshProcess {
protected:
    void SetUp() override {
        FreshProcess::SetUp();
        AppSettings::Get().ads = AdsMode::Fill;
        // Half a second per load, which is why tests that keep this delay wait 0.6 s before they
        // look at the outcome.
        AppSettings::Get().adLoadDelay = 0.5;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    void StepFor(double seconds) {
        // The clock is a sum of 1/60 steps and may land a hair below the target. The 1e-9 slack
        // keeps that rounding from costing an extra frame: 0.25 s is 15 frames, not 16.
        double end = engine.time().realtime + seconds;
        while (engine.time().realtime + 1e-9 < end) engine.Step(kFrame);
    }
    // Units are initialised one by one, and a load on a unit left out fails with 508. The key only
    // has to be non-empty here.
    void InitAll(AdService& ads) {
        ads.Init("key", AdUnit::Banner);
        ads.Init("key", AdUnit::Interstitial);
        ads.Init("key", AdUnit::RewardedVideo);
    }

    Engine engine;
    std::vector<std::string> events;  // names of raised events, in order
    // Call this before the action under test, as events raised earlier are not recorded. Failures
    // carry their code in the name, for example "i.loadFailed:509", so a comparison of the list
    // checks the codes too.
    void Listen(AdService& ads) {
        ads.onInterstitialAdReady.Add(this, [this](AdInfo) { events.push_back("i.ready"); });
        ads.onInterstitialAdLoadFailed.Add(this, [this](AdError e) { events.push_back("i.loadFailed:" + std::to_string(e.code)); });
        ads.onInterstitialAdOpened.Add(this, [this](AdInfo) { events.push_back("i.opened"); });
        ads.onInterstitialAdShowSucceeded.Add(this, [this](AdInfo) { events.push_back("i.shown"); });
        ads.onInterstitialAdShowFailed.Add(this, [this](AdError e, AdInfo) { events.push_back("i.showFailed:" + std::to_string(e.code)); });
        ads.onInterstitialAdClosed.Add(this, [this](AdInfo) { events.push_back("i.closed"); });
        ads.onInterstitialAdClicked.Add(this, [this](AdInfo) { events.push_back("i.clicked"); });
        ads.onRewardedVideoAdAvailable.Add(this, [this](AdInfo) { events.push_back("r.available"); });
        ads.onRewardedVideoAdUnavailable.Add(this, [this] { events.push_back("r.unavailable"); });
        ads.onRewardedVideoAdOpened.Add(this, [this](AdInfo) { events.push_back("r.opened"); });
        ads.onRewardedVideoAdShowFailed.Add(this, [this](AdError e, AdInfo) { events.push_back("r.showFailed:" + std::to_string(e.code)); });
        ads.onRewardedVideoAdRewarded.Add(this, [this](AdPlacement, AdInfo) { events.push_back("r.rewarded"); });
        ads.onRewardedVideoAdClosed.Add(this, [this](AdInfo) { events.push_back("r.closed"); });
        ads.onBannerAdLoaded.Add(this, [this](AdInfo) { events.push_back("b.loaded"); });
        ads.onBannerAdLoadFailed.Add(this, [this](AdError e) { events.push_back("b.loadFailed:" + std::to_string(e.code)); });
        ads.onBannerAdClicked.Add(this, [this](AdInfo) { events.push_back("b.clicked"); });
        // The data pointer may be null; that is recorded as "impression:none" and not
        // dereferenced.
        ads.onImpressionDataReady.Add(this, [this](std::shared_ptr<const AdImpressionData> d) {
            events.push_back("impression:" + (d ? d->adUnit : std::string("none")));
        });
    }
};

struct LoadCase {
    const char* name;
    AdsMode mode;
    bool initialise;
    // In delivery order, which follows the order of the load calls: banner, interstitial,
    // rewarded.
    std::vector<std::string> expected;  // events of loading all three units
};

class AdServiceLoadTest : public AdServiceTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AdServiceLoadTest, LoadOutcomeFollowsModeAndInitialisation) {
    const LoadCase& c = GetParam();
    AdService& ads = engine.Service<AdService>();
    ads.SetMode(c.mode);
    Listen(ads);
    if (c.initialise) InitAll(ads);
    ads.LoadBanner(AdSize::Banner(), BannerPosition::Bottom);
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    StepFor(0.6);
    EXPECT_EQ(events, c.expected);
    // Fail mode counts as filled, since it lets loads succeed and refuses only the show.
    bool filled = c.initialise && c.mode != AdsMode::NoFill;
    EXPECT_EQ(ads.IsInterstitialReady(), filled);
    EXPECT_EQ(ads.IsRewardedVideoAvailable(), filled);
    EXPECT_EQ(ads.bannerLoaded(), filled);
}

// 509 is the answer when there is no ad to give, 508 when the unit was not initialised. A rewarded
// video reports both as plain "r.unavailable", because that event has no error argument.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdServiceLoadTest,
    ::testing::Values(LoadCase{"fill", AdsMode::Fill, true, {"b.loaded", "i.ready", "r.available"}},
                      LoadCase{"fail", AdsMode::Fail, true, {"b.loaded", "i.ready", "r.available"}},
                      LoadCase{"nofill", AdsMode::NoFill, true, {"b.loadFailed:509", "i.loadFailed:509", "r.unavailable"}},
                      LoadCase{"uninitialised", AdsMode::Fill, false,
                               {"b.loadFailed:508", "i.loadFailed:508", "r.unavailable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, EmptyApplicationKeyLeavesTheUnitUninitialisedWithAWarning) {
    LogCapture log;
    AdService& ads = engine.Service<AdService>();
    ads.Init("", AdUnit::Interstitial);
    EXPECT_FALSE(ads.IsInitialised(AdUnit::Interstitial));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ads: interstitial not initialised: the application key is empty"));
    // A refused call is still recorded, so initCalls counts attempts and not successes.
    ASSERT_EQ(ads.initCalls().size(), 1u);
}

TEST_F(AdServiceTest, LoadAnswersAfterItsDelayOnTheMainLoopNeverInsideTheCall) {
    AdService& ads = engine.Service<AdService>();
    ads.SetLoadDelay(0.3);
    Listen(ads);
    InitAll(ads);
    ads.LoadInterstitial();
    // Both calls count as requests, yet they share one load and raise a single ready event.
    ads.LoadInterstitial();  // joins the load under way
    EXPECT_TRUE(events.empty());
    // 15 frames, short of the 0.3 s delay. The further 0.1 s below brings the total to 0.35 s and
    // past it.
    StepFor(0.25);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads.IsInterstitialReady());
    StepFor(0.1);
    EXPECT_EQ(events, std::vector<std::string>{"i.ready"});
    EXPECT_EQ(ads.loadRequests(AdUnit::Interstitial), 2);

    // Even with no delay the answer waits for a later frame.
    events.clear();
    ads.SetLoadDelay(0);
    ads.LoadRewardedVideo();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // A zero delay means the next frame, so one step is enough for both the state and the event.
    Steps(1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(events, std::vector<std::string>{"r.available"});
}

TEST_F(AdServiceTest, InterstitialShowsOnceAndClosesThroughClose) {
    AdService& ads = engine.Service<AdService>();
    Listen(ads);
    InitAll(ads);
    ads.LoadInterstitial();
    StepFor(0.6);
    // Drops the load events, so that the lists below hold only what showing and closing raise.
    events.clear();
    ads.ShowInterstitial();
    EXPECT_EQ(ads.showing(), AdService::FullScreen::Interstitial);
    // The loaded ad is used up by the show call itself, before any frame has run.
    EXPECT_FALSE(ads.IsInterstitialReady());  // consumed
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"i.opened", "i.shown", "impression:interstitial"}));
    // The first ad is still on screen. This attempt fails with 509 and leaves that ad alone, so
    // its closed event comes after the failure in the list.
    ads.ShowInterstitial();  // nothing loaded any more
    ads.Close();
    ads.Close();             // nothing left to close
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"i.opened", "i.shown", "impression:interstitial", "i.showFailed:509",
                                                "i.closed"}));
    EXPECT_EQ(ads.showing(), AdService::FullScreen::None);
    // The refused second show adds no impression.
    ASSERT_EQ(ads.impressions().size(), 1u);
    EXPECT_EQ(ads.impressions()[0].adUnit, "interstitial");
}

// The ads load normally and are then refused with 520. The rewarded video still reports itself
// unavailable before the failure, and no impression is counted for an ad that did not appear.
TEST_F(AdServiceTest, FailModeLoadsButEveryShowFails) {
    AdService& ads = engine.Service<AdService>();
    ads.SetMode(AdsMode::Fail);
    Listen(ads);
    InitAll(ads);
    ads.LoadInterstitial();
    ads.LoadRewardedVideo();
    StepFor(0.6);
    events.clear();
    ads.ShowInterstitial();
    ads.ShowRewardedVideo();
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"i.showFailed:520", "r.unavailable", "r.showFailed:520"}));
    EXPECT_EQ(ads.showing(), AdService::FullScreen::None);
    EXPECT_TRUE(ads.impressions().empty());
}

TEST_F(AdServiceTest, RewardedVideoPaysOutWhenItsCountdownEndsAndNotWhenClosedEarly) {
    AdService& ads = engine.Service<AdService>();
    ads.SetRewardedDuration(2.0);
    ads.SetLoadDelay(0);
    Listen(ads);
    InitAll(ads);
    ads.LoadRewardedVideo();
    Steps(1);
    events.clear();

    ads.ShowRewardedVideo();
    // 1.9 of the 2.0 seconds, so the reward is still due. The 0.15 s below carries the countdown
    // to 2.05 s and past its end.
    StepFor(1.9);
    EXPECT_GT(ads.countdownRemaining(), 0.0);
    // The show consumes the loaded video, which is why "r.unavailable" comes before "r.opened".
    EXPECT_EQ(events, (std::vector<std::string>{"r.unavailable", "r.opened", "impression:rewarded_video"}));
    StepFor(0.15);
    EXPECT_EQ(events.back(), "r.rewarded");
    // The end of the countdown pays the reward but does not close the ad; closing is a separate
    // call with its own event.
    ads.Close();
    Steps(1);
    EXPECT_EQ(events.back(), "r.closed");

    // Closed before the countdown ends: no reward, ever.
    ads.LoadRewardedVideo();
    Steps(1);
    events.clear();
    ads.ShowRewardedVideo();
    StepFor(1.0);
    ads.Close();
    // Runs well beyond the 2 s countdown, so a countdown that went on after the close would show
    // up as a late reward.
    StepFor(3.0);
    EXPECT_EQ(events, (std::vector<std::string>{"r.unavailable", "r.opened", "impression:rewarded_video", "r.closed"}));

    // Skip pays out at once.
    ads.LoadRewardedVideo();
    Steps(1);
    events.clear();
    ads.ShowRewardedVideo();
    ads.Skip();
    Steps(1);
    EXPECT_EQ(events.back(), "r.rewarded");
    EXPECT_TRUE(ads.rewardPaid());
}

// The handler asks for a new load from inside the failure event. If that were answered within the
// same frame, the failure would call the handler again without end.
TEST_F(AdServiceTest, HandlerReloadingOnFailureWaitsAFramePerAttempt) {
    AdService& ads = engine.Service<AdService>();
    ads.SetMode(AdsMode::NoFill);
    ads.SetLoadDelay(0);
    InitAll(ads);
    int failures = 0;
    ads.onInterstitialAdLoadFailed.Add(this, [&](AdError) {
        ++failures;
        ads.LoadInterstitial();
    });
    ads.LoadInterstitial();
    Steps(10);
    // Ten frames allow at most ten failures at one per frame. The lower bound leaves room for an
    // attempt to take two frames, which would give about five.
    EXPECT_GE(failures, 4);
    EXPECT_LE(failures, 10);
}

TEST_F(AdServiceTest, BannerImpressionOnEachDisplayFromHidden) {
    AdService& ads = engine.Service<AdService>();
    // Without a revenue set, the impression is still recorded but its revenue stays empty.
    ads.SetImpressionRevenue(std::nullopt);
    Listen(ads);
    // Displaying before a load has no effect and is not remembered as an impression.
    ads.DisplayBanner();  // nothing loaded yet
    EXPECT_FALSE(ads.bannerVisible());
    InitAll(ads);
    ads.LoadBanner(AdSize::Banner(), BannerPosition::Bottom);
    StepFor(0.6);
    ads.DisplayBanner();
    ads.DisplayBanner();  // already shown
    EXPECT_TRUE(ads.bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(ads.bannerVisible());
    ads.DisplayBanner();
    Steps(1);
    // One for the first display and one for the display after hiding. The early call and the
    // repeated one add nothing.
    ASSERT_EQ(ads.impressions().size(), 2u);
    EXPECT_FALSE(ads.impressions()[0].revenue.has_value());
}

// Records what is drawn, to find the house ads' rectangles.
class RecordingDevice : public NullRenderDevice {
public:
    // A portrait screen of 540 by 960, from which the rectangles expected below are derived.
    RecordingDevice() : NullRenderDevice(540, 960) {}
    struct Box {
        float x0, y0, x1, y1;
        bool textured;
    };
    std::vector<Box> boxes;
    void DrawGeometry(const Texture* t, const std::vector<Vertex>& v, const std::vector<int>&) override {
        // Starts inside out, so the first vertex sets all four sides. A call without vertices
        // leaves it inverted, and it then matches no real rectangle.
        Box b{1e9f, 1e9f, -1e9f, -1e9f, t != nullptr};
        for (const Vertex& p : v) {
            b.x0 = std::min(b.x0, p.position.x);
            b.y0 = std::min(b.y0, p.position.y);
            b.x1 = std::max(b.x1, p.position.x);
            b.y1 = std::max(b.y1, p.position.y);
        }
        boxes.push_back(b);
    }
    // Looks for an untextured fill with exactly these corners. Floats are compared without
    // tolerance, so the arguments must be the drawn coordinates themselves.
    bool Has(float x0, float y0, float x1, float y1) const {
        for (const Box& b : boxes)
            if (!b.textured && b.x0 == x0 && b.y0 == y0 && b.x1 == x1 && b.y1 == y1) return true;
        return false;
    }
};

TEST_F(AdServiceTest, OverlayDrawsTheBannerStripAndFullScreenAdAndItsCloseButtonCloses) {
    RecordingDevice device;
    engine.Service<RenderService>().SetDevice(&device);
    Input& input = engine.Service<Input>();
    AdService& ads = engine.Service<AdService>();
    const AdServiceOverlay& overlay = *ads.overlay();  // the one that draws and takes the presses
    Listen(ads);
    InitAll(ads);
    ads.SetLoadDelay(0);
    ads.LoadBanner(AdSize::Banner(), BannerPosition::Bottom);
    ads.LoadInterstitial();
    Steps(1);
    ads.DisplayBanner();
    // Leaves only the boxes of the next frame to search.
    device.boxes.clear();
    Steps(1);
    PixelRect b = overlay.bannerRect();
    // The y axis points up: a banner at the bottom starts at 0, and the close button at the top
    // has the large y values.
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.width, 540);
    // 50 * 540 / 320 is 84.375, which becomes 84 whole pixels.
    EXPECT_EQ(b.height, 84);  // the 320x50 banner scaled to the screen width
    EXPECT_TRUE(device.Has(0, 0, 540, 84));
    EXPECT_FALSE(device.Has(0, 0, 540, 960));

    ads.ShowInterstitial();
    device.boxes.clear();
    Steps(1);
    EXPECT_TRUE(device.Has(0, 0, 540, 960));
    PixelRect c = overlay.closeButtonRect();
    EXPECT_TRUE(device.Has(c.x, c.y, c.x + c.width, c.y + c.height));
    EXPECT_GE(c.y + c.height, 900);  // top right
    EXPECT_GE(c.x + c.width, 500);

    // A press beside the button is a click on the ad; on the button it closes the ad.
    events.clear();
    // The middle of the screen, well away from the button in the corner.
    input.Push({InputEvent::Type::MouseDown, 0, {270, 480}});
    input.Push({InputEvent::Type::MouseUp, 0, {270, 480}});
    Steps(3);
    EXPECT_EQ(ads.showing(), AdService::FullScreen::Interstitial);
    // Only a press is sent, with no release: the button acts on the press.
    input.Push({InputEvent::Type::MouseDown, 0, {c.x + c.width / 2.0f, c.y + c.height / 2.0f}});
    Steps(2);
    EXPECT_EQ(ads.showing(), AdService::FullScreen::None);
    EXPECT_EQ(events, (std::vector<std::string>{"i.clicked", "i.closed"}));
    // The device is a local and dies before the engine, which belongs to the fixture, so the
    // render service must let go of it here.
    engine.Service<RenderService>().SetDevice(nullptr);
}

TEST_F(AdServiceTest, RewardedCountdownStandsWhileTheApplicationIsPaused) {
    AdService& ads = engine.Service<AdService>();
    Listen(ads);
    InitAll(ads);
    ads.SetLoadDelay(0);
    ads.SetRewardedDuration(2.0);
    ads.LoadRewardedVideo();
    Steps(2);
    ads.ShowRewardedVideo();
    StepFor(1.0);
    ads.SetPauseState(true);
    StepFor(5.0);  // in the background: the video stands at one second left
    // The tolerance is slightly more than one frame of 1/60 s, enough for the frame in which the
    // countdown starts.
    EXPECT_NEAR(ads.countdownRemaining(), 1.0, 0.02);
    EXPECT_FALSE(ads.rewardPaid());
    ads.SetPauseState(false);
    // The countdown resumes from where it stood: 1.5 s have been played here, and the 0.6 s below
    // makes 2.1 s, past the 2 s duration.
    StepFor(0.5);
    EXPECT_FALSE(ads.rewardPaid());
    StepFor(0.6);
    EXPECT_TRUE(ads.rewardPaid());
}

}  // namespace
