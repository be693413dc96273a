// RemoteAdSettingsTest: the remote ad settings are fetched once per start and kept for every
// scene after; the banner asked for in a scene's first frame and the play-time reminder's
// period follow them once they arrive, whether the game starts on the consent screen or
// straight on the main scene, and after a restart of the level.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/AreaUnloackManager.h"
#include "game/scenes/GameSceneFixture.h"

namespace {

struct Case {
    const char* name;
    int firstScene;        // 0 the consent screen, 1 straight on the main scene
    const char* settings;  // the fetched document
    bool banner;           // the banner shows
    float period;          // the reminder's period, seconds
};

class RemoteAdSettingsTest : public GameSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    float Period() {
        AreaUnloackManager* areas = engine->FindObjectOfType<AreaUnloackManager>();
        EXPECT_TRUE(areas);
        return areas ? areas->maxTimeToShowAd : 0;
    }
};

TEST_P(RemoteAdSettingsTest, BannerAndReminderFollowTheFetchedValuesInEveryScene) {
    const Case& c = GetParam();
    eng::AppSettings::Get().remoteConfig = WriteFile("remote.json", c.settings);
    Open(c.firstScene, 10.0);  // consent, the main scene, the fetch and the banner's load
    ASSERT_EQ(engine->Service<eng::SceneManager>().GetActiveSceneBuildIndex(), 1);
    EXPECT_EQ(ads().bannerVisible(), c.banner);
    EXPECT_EQ(Period(), c.period);

    // A restart reloads the scene: the values are there from its first frame, not fetched again.
    engine->Service<eng::SceneManager>().LoadScene(1);
    StepFrames(2);
    EXPECT_EQ(Period(), c.period);
    EXPECT_EQ(ads().bannerVisible(), c.banner);
    EXPECT_EQ(engine->FindObjectsOfType<AdsRemoteConfigManager>().size(), 1u);
    EXPECT_FALSE(remote().fetchPending());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RemoteAdSettingsTest,
    ::testing::Values(Case{"FromConsentBannerOn300", 0, R"({"BannerShow": 1, "AdBreak": 300})", true, 300},
                      Case{"StraightOnMainBannerOn300", 1, R"({"BannerShow": 1, "AdBreak": 300})", true, 300},
                      Case{"BannerOffShortBreak", 1, R"({"BannerShow": 0, "AdBreak": 90})", false, 120},
                      Case{"AllAdsHidden", 0, R"({"BannerShow": 1, "HideAllAds": 1, "AdBreak": 200})", false, 200}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
