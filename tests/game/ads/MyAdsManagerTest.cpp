// The ad manager: one per process, the timed start-up on game time, interstitials and their
// close callbacks on real time, rewarded videos and the single pending reward, load retries,
// the banner lines, the ad-not-available panel and pause forwarding.
#include <gtest/gtest.h>

#include "game/ads/AdsTestFixture.h"

namespace {

// Drives the ad manager through the engine's simulated ad service, using the shared fixture as it
// is. A test adds a manager, usually steps through its start-up until ads are loaded, asks for an
// ad, then plays the user's part with Close or Skip. The service raises its events while frames
// are stepped, and the manager answers them with reloads and delayed callbacks. The registered
// instance, the close event and the pending reward are static, so a test that builds a second
// engine also resets the game statics.
class MyAdsManagerTest : public AdsTest {};

// Each frame polls the service's counters and notes the game time at which one has grown, which
// gives the calls in order with their times. At half speed a frame adds 1/120 s of game time, so 7
// s take about 840 frames.
TEST_F(MyAdsManagerTest, StartUpInitialisesEachUnitThenLoadsOnGameTime) {
    engine->time().timeScale = 0.5;  // the sequence follows game time: everything takes twice as long
    AddManager();
    std::vector<std::pair<double, std::string>> seen;  // game time of each call
    size_t inits = 0;
    int loads[3] = {0, 0, 0};
    while (engine->time().time < 7.0) {
        engine->Step(kFrame);
        double t = engine->time().time;
        while (ads().initCalls().size() > inits) seen.push_back({t, std::string("init ") + eng::AdUnitName(ads().initCalls()[inits++].unit)});
        for (eng::AdUnit u : {eng::AdUnit::Banner, eng::AdUnit::Interstitial, eng::AdUnit::RewardedVideo})
            if (ads().loadRequests(u) > loads[static_cast<int>(u)]) {
                // Copies the counter instead of adding one, so several requests for one unit
                // within a frame would appear as a single entry.
                loads[static_cast<int>(u)] = ads().loadRequests(u);
                seen.push_back({t, std::string("load ") + eng::AdUnitName(u)});
            }
    }
    std::vector<std::pair<double, std::string>> expected = {{0.2, "init banner"},        {0.4, "init interstitial"},
                                                            {0.6, "init rewarded_video"}, {3.6, "load banner"},
                                                            {5.6, "load interstitial"},   {6.6, "load rewarded_video"}};
    // Stops here on a different count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].second, expected[i].second);
        // A wait ends on the first frame at or after its time, so a call may come late but not
        // early. The upper limit of 1/60 s equals two frames at this speed, which absorbs waits
        // that each round up.
        EXPECT_GE(seen[i].first, expected[i].first - 1e-6) << seen[i].second;
        EXPECT_LT(seen[i].first, expected[i].first + kFrame) << seen[i].second;
    }
    for (const auto& call : ads().initCalls()) EXPECT_EQ(call.appKey, "dev-app-key");
    EXPECT_FALSE(ads().bannerVisible());  // loaded, never shown by the start-up
}

TEST_F(MyAdsManagerTest, SecondManagerDestroysItselfAndStartsNothing) {
    MyAdsManager* first = AddManager("First");
    // A Ref turns false when its object is destroyed, which a raw pointer could not show. The
    // manager removes its object while it is being added, so the reference must be taken
    // beforehand.
    eng::Ref<eng::GameObject> second = engine->CreateGameObject("Second");
    eng::Ref<eng::GameObject> child = engine->CreateGameObject("Child", second.get());
    second->AddComponent<MyAdsManager>();
    EXPECT_FALSE(second);  // gone at once, children too
    EXPECT_FALSE(child);
    EXPECT_EQ(MyAdsManager::Instance(), first);
    EXPECT_TRUE(first->gameObject()->IsPersistent());

    // A scene loaded again brings another copy; it too leaves without initialising anything.
    engine->DestroySceneObjects();
    // On an inactive object the component does not start when added, so the duplicate is found at
    // activation instead. This covers the second way a copy can arrive.
    eng::GameObject* inactive = engine->CreateGameObject("Third");
    inactive->SetActive(false);
    inactive->AddComponent<MyAdsManager>();
    eng::Ref<eng::GameObject> third = inactive;
    third->SetActive(true);
    EXPECT_FALSE(third);
    StepFor(8.0);
    // Three calls are one manager's share, one each for banner, interstitial and rewarded video; a
    // duplicate that had started would raise the count. The single close handler below shows the
    // same for subscriptions.
    EXPECT_EQ(ads().initCalls().size(), 3u);
    EXPECT_EQ(ads().onInterstitialAdClosed.Count(), 1);
    EXPECT_EQ(MyAdsManager::Instance(), first);
}

// Instance() is more than a getter: when the static reference is empty it looks for a living
// manager and registers it again. With none alive it returns null, so callers have to check.
TEST_F(MyAdsManagerTest, InstanceAdoptsALiveManagerWhenNoneIsRegistered) {
    MyAdsManager* m = AddManager();
    MyAdsManager::instance.reset();
    EXPECT_EQ(MyAdsManager::Instance(), m);
    EXPECT_EQ(MyAdsManager::instance.get(), m);
    engine->DestroyImmediate(m->gameObject());
    EXPECT_EQ(MyAdsManager::Instance(), nullptr);
}

TEST_F(MyAdsManagerTest, InterstitialAskedForWhileNoneIsReadyShowsNothingAndRunsNoCallback) {
    MyAdsManager* m = AddManager();
    StepFor(1.0);  // initialised, nothing loaded yet
    int closes = 0;
    m->ClearIntertitialCloseEvent();
    MyAdsManager::OnIntertitialClose.Add(this, [&] { ++closes; });
    m->ShowInterstitialAds();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Interstitial is not Reeady"));
    // Start-up asks for its first interstitial at 5.6 s, so this one request at 1 s comes from the
    // refused show. The ad may load during the next 3 s, but it must not then appear unasked.
    EXPECT_EQ(ads().loadRequests(eng::AdUnit::Interstitial), 1);
    StepFor(3.0);
    EXPECT_EQ(ads().showRequests(eng::AdUnit::Interstitial), 0);
    EXPECT_EQ(closes, 0);
}

TEST_F(MyAdsManagerTest, CloseCallbacksRunOnceOnRealTimeAfterEachCloseUntilCleared) {
    MyAdsManager* m = AddManager();
    LoadAll();
    std::vector<std::string> calls;
    m->ClearIntertitialCloseEvent();
    MyAdsManager::OnIntertitialClose.Add(this, [&] { calls.push_back("a"); });
    MyAdsManager::OnIntertitialClose.Add(this, [&] { calls.push_back("b"); });
    engine->time().timeScale = 0;  // the close delay runs on real time

    m->ShowInterstitialAds();
    // Waits until the ad is really on screen, so that Close() has something to close.
    ASSERT_GT(StepUntil([&] { return ads().showing() == eng::AdService::FullScreen::Interstitial; }, 1.0), 0);
    ads().Close();
    double closedAt = -1;
    // Added after Close() and still called, because the service raises the closed event in the
    // next frame and not inside Close().
    ads().onInterstitialAdClosed.Add(this, [&](eng::AdInfo) { closedAt = now(); });
    StepFrames(1);
    ASSERT_GT(closedAt, 0);
    double ranAt = StepUntil([&] { return !calls.empty(); }, 2.0);
    // The callbacks must run in the first frame at or after 0.7 s from the close, in the order
    // they were added.
    EXPECT_GE(ranAt - closedAt, 0.7 - 1e-9);
    EXPECT_LT(ranAt - closedAt, 0.7 + kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    StepFor(3.0);
    EXPECT_EQ(calls.size(), 2u);  // once per close

    // A second interstitial shown without clearing runs the same callbacks again; a load was
    // asked for after the close, so one is ready.
    ASSERT_TRUE(ads().IsInterstitialReady());
    m->ShowInterstitialAds();
    ASSERT_GT(StepUntil([&] { return ads().showing() == eng::AdService::FullScreen::Interstitial; }, 1.0), 0);
    ads().Close();
    StepFor(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));

    // Cleared: nothing runs after the next close.
    m->ClearIntertitialCloseEvent();
    // Gives the interstitial asked for after the last close time to load, so the show below has an
    // ad and the unchanged count is due to the clearing.
    StepFor(1.0);
    m->ShowInterstitialAds();
    StepFor(0.1);
    ads().Close();
    StepFor(1.0);
    EXPECT_EQ(calls.size(), 4u);
}

// In Fail mode ads load but cannot be shown, which is why LoadAll still succeeds. No close follows
// a failed show, so game code waiting on the close event hears nothing.
TEST_F(MyAdsManagerTest, FailedShowRunsNoCloseCallbackAndFailedLoadsRetryAtOnce) {
    eng::AppSettings::Get().ads = eng::AdsMode::Fail;
    MyAdsManager* m = AddManager();
    LoadAll();
    int closes = 0;
    MyAdsManager::OnIntertitialClose.Add(this, [&] { ++closes; });
    m->ShowInterstitialAds();
    StepFor(2.0);
    EXPECT_EQ(ads().showRequests(eng::AdUnit::Interstitial), 1);
    EXPECT_EQ(closes, 0);

    // With no fill every failed load asks again as soon as it fails.
    ads().SetMode(eng::AdsMode::NoFill);
    int before = ads().loadRequests(eng::AdUnit::Interstitial);
    m->LoadInterstitial();
    // A load takes half a second to fail, so 2.2 s hold requests at about 0, 0.5, 1.0, 1.5 and 2.0
    // s. Asking for four leaves room for one late frame.
    StepFor(0.5 * 4 + 0.2);
    EXPECT_GE(ads().loadRequests(eng::AdUnit::Interstitial) - before, 4);
    EXPECT_FALSE(ads().IsInterstitialReady());
}

// The rewarded event comes when the 1 s countdown ends, with the video still on screen, so the
// reward does not wait for the close. The time scale of 0 shows that neither the countdown nor the
// 0.2 s delay needs game time.
TEST_F(MyAdsManagerTest, RewardRunsOnce200msOfRealTimeAfterTheRewardedEvent) {
    MyAdsManager* m = AddManager();
    ads().SetRewardedDuration(1.0);
    LoadAll();
    engine->time().timeScale = 0;
    int rewards = 0;
    double rewardedAt = -1, ranAt = -1;
    ads().onRewardedVideoAdRewarded.Add(this, [&](eng::AdPlacement, eng::AdInfo) { rewardedAt = now(); });
    m->ShowRewardedVideo([&] {
        ++rewards;
        ranAt = now();
    });
    StepFor(3.0);
    ASSERT_GT(rewardedAt, 0);
    EXPECT_EQ(rewards, 1);
    EXPECT_GE(ranAt - rewardedAt, 0.2 - 1e-9);
    EXPECT_LT(ranAt - rewardedAt, 0.2 + kFrame + 1e-9);
    // The pending action is emptied once it has run; a later event would otherwise pay the same
    // reward again.
    EXPECT_FALSE(MyAdsManager::onRewardedVideoAdsCompleteAction);
    ads().Close();
    StepFor(2.0);
    EXPECT_EQ(rewards, 1);  // closing pays nothing more

    // A second rewarded event with nothing pending runs nothing.
    ads().onRewardedVideoAdRewarded.Raise({}, {});
    StepFor(1.0);
    EXPECT_EQ(rewards, 1);
}

// There is one slot for the pending reward. Closing at 1 s of a 5 s countdown leaves "first" in
// it, and the next request overwrites it, so an abandoned video is never paid by a later one.
TEST_F(MyAdsManagerTest, VideoClosedWithoutRewardRunsNothingAndTheNextVideoReplacesTheCallback) {
    MyAdsManager* m = AddManager();
    ads().SetRewardedDuration(5.0);
    LoadAll();
    std::vector<std::string> rewards;
    m->ShowRewardedVideo([&] { rewards.push_back("first"); });
    StepFor(1.0);
    ads().Close();  // before the countdown ends
    // Runs past the point where the countdown would have ended, to show that closing stopped it,
    // and leaves time for the reload.
    StepFor(6.0);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(MyAdsManager::onRewardedVideoAdsCompleteAction);  // still pending
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());                 // reloaded after the close

    m->ShowRewardedVideo([&] { rewards.push_back("second"); });
    ads().Skip();
    StepFor(1.0);
    EXPECT_EQ(rewards, std::vector<std::string>{"second"});
}

// The manager must empty the pending slot before it calls the reward. If it did so afterwards, it
// would wipe the "second" callback that the running reward has just stored, and the second video
// would pay nothing.
TEST_F(MyAdsManagerTest, RewardThatAsksForTheNextVideoKeepsItsCallback) {
    MyAdsManager* m = AddManager();
    LoadAll();
    std::vector<std::string> rewards;
    m->ShowRewardedVideo([&] {
        rewards.push_back("first");
        ads().Close();
        m->ShowRewardedVideo([&] { rewards.push_back("second"); });
    });
    // Set after LoadAll so that start-up keeps its normal timing; from here a load finishes within
    // two frames, while the first video is still unshown.
    ads().SetLoadDelay(0);
    ads().LoadRewardedVideo();  // the next video is ready while the first is on screen
    StepFrames(2);
    ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    ads().Skip();
    StepFor(0.5);
    ASSERT_EQ(rewards, std::vector<std::string>{"first"});
    // The nested request was made from inside the reward and has already reached the service, so
    // the Skip() below acts on the second video.
    ASSERT_EQ(ads().showRequests(eng::AdUnit::RewardedVideo), 2);
    ads().Skip();
    StepFor(0.5);
    EXPECT_EQ(rewards, (std::vector<std::string>{"first", "second"}));
}

// A refused request must not store its callback, or a later video could pay it. In the offline
// case the video is loaded first and the connection dropped afterwards, so the missing connection
// is the one reason for the refusal.
TEST_F(MyAdsManagerTest, RewardedVideoRefusedWithoutInternetOrVideo) {
    struct Case {
        const char* name;
        bool offline;
        bool loaded;
        const char* text;
    };
    for (Case c : {Case{"offline", true, true, "InterNet Is Not Connected"},
                   Case{"not loaded", false, false, "video Not Available"}}) {
        // The new engine is built before the old one is destroyed by the assignment; the statics
        // are reset after both steps, so nothing from the previous case reaches the next manager.
        engine = std::make_unique<eng::Engine>();
        ResetGameStatics();
        // The settings outlive the engine, and the previous case has left this at true.
        eng::AppSettings::Get().offline = false;
        MyAdsManager* m = AddManager();
        if (c.loaded) LoadAll();
        eng::AppSettings::Get().offline = c.offline;
        // Drops the start-up lines so that the text searched for can only come from the request
        // below.
        log.Clear();
        int rewards = 0;
        m->ShowRewardedVideo([&] { ++rewards; });
        EXPECT_TRUE(log.Contains(eng::LogLevel::Info, c.text)) << c.name;
        EXPECT_FALSE(MyAdsManager::onRewardedVideoAdsCompleteAction) << c.name;
        EXPECT_EQ(ads().showRequests(eng::AdUnit::RewardedVideo), 0) << c.name;
    }
}

TEST_F(MyAdsManagerTest, BannerLoadIsLoggedEitherWay) {
    for (auto [mode, text] : {std::pair{eng::AdsMode::Fill, "Banner Is Loaded"},
                              std::pair{eng::AdsMode::NoFill, "Banner Is Loadeding Faild"}}) {
        engine = std::make_unique<eng::Engine>();
        ResetGameStatics();
        eng::AppSettings::Get().ads = mode;
        log.Clear();
        MyAdsManager* m = AddManager();
        // The banner is asked for at 3.6 s and answered half a second later, at about 4.1 s, so
        // its line is in the log by 4.5 s.
        StepFor(4.5);
        EXPECT_EQ(log.Count(text), 1) << text;
        StepFor(5.0);
        EXPECT_EQ(ads().loadRequests(eng::AdUnit::Banner), 1) << "never retried";
        m->ShowAdmobBanner();
        // After a failed load the show request leaves nothing visible; hiding afterwards is
        // harmless in both modes.
        EXPECT_EQ(ads().bannerVisible(), mode == eng::AdsMode::Fill);
        m->HideAdmobBanner();
        EXPECT_FALSE(ads().bannerVisible());
    }
}

// A second call does not extend the first. At half speed the calls fall at 0 and 1 s of game time;
// the first run hides the panel at 2 s, although the second would keep it until 3 s. The last step
// passes 3 s, where the second run finds the panel already hidden.
TEST_F(MyAdsManagerTest, AdNotAvailablePanelHidesAfterTwoSecondsOfGameTimePerStart) {
    MyAdsManager* m = AddManager();
    eng::GameObject* panel = m->AdNotAvailablePanel.get();
    engine->time().timeScale = 0.5;
    m->AdsNotAvailable();
    EXPECT_TRUE(panel->activeSelf());
    StepFor(2.0);  // 1 s of game time
    m->AdsNotAvailable();
    StepFor(2.0 + kFrame);  // the first run is over; it hides the panel
    EXPECT_FALSE(panel->activeSelf());
    StepFor(2.0);
    EXPECT_FALSE(panel->activeSelf());
}

// The pause takes effect inside the call, so no frame is stepped before the checks.
TEST_F(MyAdsManagerTest, PauseIsLoggedAndForwarded) {
    AddManager();
    engine->SendApplicationPause(true);
    EXPECT_TRUE(ads().paused());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Application pause: true"));
    engine->SendApplicationPause(false);
    EXPECT_FALSE(ads().paused());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Application pause: false"));
}

// The service lives on after the manager, so a handler left subscribed would be called on a
// destroyed component. The manager goes at 1 s, after the units are initialised but before the
// first load at 3.6 s, and the last second checks that nothing still runs for it.
TEST_F(MyAdsManagerTest, DestroyedManagerLeavesNoHandlerBehind) {
    MyAdsManager* m = AddManager();
    StepFor(1.0);
    engine->DestroyImmediate(m->gameObject());
    EXPECT_EQ(ads().onInterstitialAdClosed.Count(), 0);
    EXPECT_EQ(ads().onImpressionDataReady.Count(), 0);
    ads().onRewardedVideoAdRewarded.Raise({}, {});  // nothing is listening
    StepFor(1.0);
}

}  // namespace
