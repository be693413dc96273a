// The ad facade: its tests in order (internet, the remote flags while the configuration
// component exists, the manager), its log lines, and the flags after the configuration
// component is gone.
#include <gtest/gtest.h>

#include "game/ads/AdsTestFixture.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/state/AccessSettings.h"

namespace {

// Exercises the static ad calls against a scripted scene and judges them by three traces: the ad
// service's state and request counts, the captured log and the manager's panel. A test first
// builds the manager and, where the flags matter, the configuration component, then makes the
// calls. Ready leaves loaded ads, the chosen flags and an empty log, so what is logged later comes
// from the test's own calls. InterstitialShown moves the engine clock before it answers, so
// calling it also changes the state that later checks see.
class Tolm_AdsManagerTest : public AdsTest {
protected:
    // A manager with everything loaded and a configuration component with the given flags
    // (set after its start-up has read the store).
    MyAdsManager* Ready(AdsRemoteConfigManager** config = nullptr, bool bannerShow = true, bool hideAllAds = false) {
        // The order matters: both components exist before LoadAll, and the flags are written after
        // it, so that loading time cannot overwrite them.
        MyAdsManager* m = AddManager();
        AdsRemoteConfigManager* c = AddRemoteConfig();
        LoadAll();
        c->BannerShow = bannerShow;
        c->HideAllAds = hideAllAds;
        if (config) *config = c;
        // Cleared last, which lets a test demand an entirely empty log after a refused call.
        log.Clear();
        return m;
    }
    bool InterstitialShown() {
        StepFor(0.2);
        return ads().showing() == eng::AdService::FullScreen::Interstitial;
    }
};

TEST_F(Tolm_AdsManagerTest, WithoutInternetNothingShowsAndARewardedOfferShowsThePanel) {
    MyAdsManager* m = Ready();
    // Set after Ready, so the ads are already loaded and the missing connection is the only reason
    // for nothing to show.
    eng::AppSettings::Get().offline = true;
    int rewards = 0;
    Tolm_AdsManager::ShowInterstitial();
    Tolm_AdsManager::ShowBanner();
    EXPECT_FALSE(Tolm_AdsManager::IsVideoAvailable());
    Tolm_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    EXPECT_TRUE(m->AdNotAvailablePanel->activeSelf());
    // The panel is up as soon as the call returns and must have closed by itself 2.1 seconds
    // later.
    StepFor(2.1);
    EXPECT_FALSE(m->AdNotAvailablePanel->activeSelf());
    EXPECT_TRUE(log.Lines().empty());  // silent
    EXPECT_EQ(ads().showRequests(eng::AdUnit::Interstitial), 0);
    EXPECT_EQ(ads().showRequests(eng::AdUnit::Banner), 0);
    EXPECT_EQ(ads().showRequests(eng::AdUnit::RewardedVideo), 0);
    EXPECT_EQ(rewards, 0);
}

TEST_F(Tolm_AdsManagerTest, HideAllAdsSuppressesInterstitialsAndBannerButNotRewardedVideos) {
    Ready(nullptr, true, true);
    Tolm_AdsManager::ShowInterstitial();
    Tolm_AdsManager::ShowBanner();
    // The flag only makes the offer unavailable. The direct request further down still plays the
    // video, so callers have to ask here first if they want to respect it.
    EXPECT_FALSE(Tolm_AdsManager::IsVideoAvailable());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(InterstitialShown());
    EXPECT_FALSE(ads().bannerVisible());
    int rewards = 0;
    Tolm_AdsManager::ShowRewardedVideo([&] { ++rewards; });
    EXPECT_EQ(ads().showing(), eng::AdService::FullScreen::RewardedVideo);
    ads().Skip();
    StepFor(0.5);
    EXPECT_EQ(rewards, 1);
}

TEST_F(Tolm_AdsManagerTest, BannerShowClearedKeepsTheBannerHidden) {
    // HideAllAds stays false, so the refusal can only come from BannerShow.
    Ready(nullptr, false, false);
    Tolm_AdsManager::ShowBanner();
    EXPECT_FALSE(ads().bannerVisible());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Tolm_AdsManagerTest, BannerShowsWithTheFlagsAllowingAndHides) {
    Ready();
    Tolm_AdsManager::ShowBanner();
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Show Banner Called ---------->"));
    Tolm_AdsManager::HideBanner();
    EXPECT_FALSE(ads().bannerVisible());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Hide Banner Called ---------->"));
}

TEST_F(Tolm_AdsManagerTest, BannerAskedForInTheConfigurationsFirstSecondsIsRefused) {
    AddManager();
    AddRemoteConfig();
    StepTo(1.3);  // the flags are still the field defaults
    Tolm_AdsManager::ShowBanner();
    // Requests are counted instead of visibility because nothing was loaded here, and an unloaded
    // banner would be invisible even if the facade had asked for it.
    EXPECT_EQ(ads().showRequests(eng::AdUnit::Banner), 0);
}

TEST_F(Tolm_AdsManagerTest, AfterTheConfigurationIsGoneOnlyVideoAvailabilityHonoursItsLastFlags) {
    AdsRemoteConfigManager* c = nullptr;
    Ready(&c, false, true);
    // Destroyed at once, not at the end of a frame, so the calls below already run without an
    // instance. Its last flags forbade both banner and interstitial, yet both now show.
    engine->DestroyImmediate(c->gameObject());
    ASSERT_FALSE(AdsRemoteConfigManager::Instance);
    Tolm_AdsManager::ShowBanner();
    EXPECT_TRUE(ads().bannerVisible());
    EXPECT_FALSE(Tolm_AdsManager::IsVideoAvailable());  // HideAllAds was set
    Tolm_AdsManager::ShowInterstitial();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Show Ad Called ----------> : "));
    EXPECT_TRUE(InterstitialShown());
}

TEST_F(Tolm_AdsManagerTest, VideoAvailabilityWithoutAnyConfigurationAsksTheManager) {
    AddManager();
    // With no flags to consult, the answer follows the load state: false before LoadAll, true
    // after it.
    EXPECT_FALSE(Tolm_AdsManager::IsVideoAvailable());
    LoadAll();
    EXPECT_TRUE(Tolm_AdsManager::IsVideoAvailable());
}

TEST_F(Tolm_AdsManagerTest, InterstitialNotLoadedIsOnlyLoggedAndRunsNoCallback) {
    AddManager();
    AddRemoteConfig();
    StepFor(2.0);  // configured, nothing loaded
    int closes = 0;
    // The close event is static and outlives a single manager, so it is emptied before this test's
    // counter is added.
    MyAdsManager::instance->ClearIntertitialCloseEvent();
    MyAdsManager::OnIntertitialClose.Add(this, [&] { ++closes; });
    log.Clear();
    Tolm_AdsManager::ShowInterstitial();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "interstitial not availabile"));
    EXPECT_FALSE(log.Contains("Show Ad Called ----------> : "));
    EXPECT_EQ(ads().loadRequests(eng::AdUnit::Interstitial), 0);  // the facade does not ask for one
    // Two more seconds pass so that a delayed callback would be caught as well.
    StepFor(2.0);
    EXPECT_EQ(closes, 0);
}

TEST_F(Tolm_AdsManagerTest, InterstitialShownThroughTheFacadeRunsTheCloseCallback) {
    Ready();
    int closes = 0;
    MyAdsManager::instance->ClearIntertitialCloseEvent();
    MyAdsManager::OnIntertitialClose.Add(this, [&] { ++closes; });
    Tolm_AdsManager::ShowInterstitial();
    EXPECT_EQ(log.Count("Show Ad Called ----------> : "), 1);
    // An assertion that stops the test, since Close means something only while the interstitial is
    // up.
    ASSERT_TRUE(InterstitialShown());
    ads().Close();
    StepFor(1.0);
    EXPECT_EQ(closes, 1);
}

TEST_F(Tolm_AdsManagerTest, RewardedVideoNotLoadedShowsThePanel) {
    MyAdsManager* m = AddManager();
    StepFor(1.0);
    // No LoadAll came before, so a missing ad leads to the same panel as a missing connection.
    Tolm_AdsManager::ShowRewardedVideo([] {});
    EXPECT_TRUE(m->AdNotAvailablePanel->activeSelf());
    EXPECT_EQ(ads().showRequests(eng::AdUnit::RewardedVideo), 0);
}

TEST_F(Tolm_AdsManagerTest, WithoutAManagerEachCallWarnsOrDoesNothing) {
    // The calls are plain function pointers, which works because the lambdas capture nothing. The
    // expected texts differ from call to call, down to the leading blank for HideBanner.
    struct Case {
        const char* name;
        void (*call)();
        const char* warning;  // null: nothing logged
    };
    const Case cases[] = {
        {"ShowInterstitial", [] { Tolm_AdsManager::ShowInterstitial(); }, "Instance Not Found !"},
        {"ShowBanner", [] { Tolm_AdsManager::ShowBanner(); }, "Ads Instance Not Found !"},
        {"HideBanner", [] { Tolm_AdsManager::HideBanner(); }, " Ads Instance Not Found !"},
        {"ShowRewardedVideo", [] { Tolm_AdsManager::ShowRewardedVideo([] {}); }, nullptr},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.call();
        if (c.warning) {
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.warning)) << c.name;
            // Exactly one line is allowed, so a call that warns and then logs something more fails
            // too.
            EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        }
    }
    EXPECT_FALSE(Tolm_AdsManager::IsVideoAvailable());
}

TEST_F(Tolm_AdsManagerTest, RelaxedModeShowsNoInterstitialButStillOffersRewardedVideos) {
    Ready();
    AccessSettings::SetRelaxed(true);
    Tolm_AdsManager::ShowInterstitial();
    EXPECT_FALSE(InterstitialShown());
    EXPECT_EQ(ads().showRequests(eng::AdUnit::Interstitial), 0);
    EXPECT_TRUE(Tolm_AdsManager::IsVideoAvailable());
    // Leaving relaxed mode and asking again shows the interstitial that was loaded all along,
    // which proves that the mode held it back and not a missing ad.
    AccessSettings::SetRelaxed(false);
    Tolm_AdsManager::ShowInterstitial();
    EXPECT_TRUE(InterstitialShown());
}

}  // namespace
