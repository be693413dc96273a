// The remote ad configuration: field defaults, stored values from 1.4 s of real time, a
// fetch replacing and storing them, absent remote keys, AdBreak_value, the preference keys
// and defaults of every property, and registration.
#include <gtest/gtest.h>

#include "game/ads/AdsTestFixture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Runs the remote configuration component in a fresh engine and compares four of its fields, or
// the same four in the preference store, with a literal in a single check. The timed tests prepare
// the store and the service settings, add the component, then step real time around its deadlines:
// the fetch request at 1.2 s, the fallback to the store at 1.4 s, and the answer at 1.2 s plus the
// set delay. Distinct numbers such as 120, 200, 250 and 300 tell which source a value came from.
// The tests of properties, conversions and the lower bound need no stepping.
struct Values {
    bool BannerShow, HideAllAds, useNoInternetPopup;
    int AdBreak;
    bool operator==(const Values& o) const {
        return BannerShow == o.BannerShow && HideAllAds == o.HideAllAds && useNoInternetPopup == o.useNoInternetPopup &&
               AdBreak == o.AdBreak;
    }
};

// GoogleTest finds this by argument lookup when a comparison fails; without it the struct would be
// printed as raw bytes.
void PrintTo(const Values& v, std::ostream* os) {
    *os << "{BannerShow " << v.BannerShow << ", HideAllAds " << v.HideAllAds << ", useNoInternetPopup "
        << v.useNoInternetPopup << ", AdBreak " << v.AdBreak << "}";
}

class AdsRemoteConfigManagerTest : public AdsTest {
protected:
    static Values Of(const AdsRemoteConfigManager* c) {
        return {c->BannerShow, c->HideAllAds, c->useNoInternetPopup, c->AdBreak};
    }
    // The -1 fallback marks a missing key: a missing AdBreak comes back as -1 and fails a
    // comparison, while a missing flag reads as false, the same as a stored 0.
    static Values Stored() {
        return {eng::PlayerPrefs::GetInt("BannerShow", -1) == 1, eng::PlayerPrefs::GetInt("HideAllAds", -1) == 1,
                eng::PlayerPrefs::GetInt("useNoInternetPopup", -1) == 1, eng::PlayerPrefs::GetInt("AdBreak", -1)};
    }
};

// With the time scale at 0 game time stands still, so a wait counted in game time would never end.
// At 60 frames a second 1.4 s is frame 84; the checks sit at frames 83 and 85, which leaves a
// frame for rounding.
TEST_F(AdsRemoteConfigManagerTest, FirstRunWithoutAnswerTakesTheStoreDefaultsAt1400ms) {
    engine->time().timeScale = 0;  // real time
    AdsRemoteConfigManager* c = AddRemoteConfig();
    StepTo(1.4 - kFrame);
    EXPECT_EQ(Of(c), (Values{false, false, false, 0}));
    // The field is still 0 here, yet the accessor already answers with its lower bound, so callers
    // get a usable break before anything has loaded.
    EXPECT_EQ(c->AdBreak_value(), 120);
    StepTo(1.4 + kFrame);
    EXPECT_EQ(Of(c), (Values{true, false, false, 120}));
    EXPECT_FALSE(c->isInitialize);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Remote config: no source is set; the fetch will not answer"));
}

// The keys are written before the component exists, as in a second run of the game. Each value is
// the opposite of, or differs from, the store default (1, 0, 0, 120), so a match cannot come from
// the defaults.
TEST_F(AdsRemoteConfigManagerTest, LaterRunStartsFromTheValuesOfTheLastFetch) {
    eng::PlayerPrefs::SetInt("BannerShow", 0);
    eng::PlayerPrefs::SetInt("HideAllAds", 1);
    eng::PlayerPrefs::SetInt("useNoInternetPopup", 1);
    eng::PlayerPrefs::SetInt("AdBreak", 250);
    AdsRemoteConfigManager* c = AddRemoteConfig();
    StepTo(1.5);
    EXPECT_EQ(Of(c), (Values{false, true, true, 250}));
}

TEST_F(AdsRemoteConfigManagerTest, FetchAt3SecondsReplacesTheValuesAndStoresThem) {
    eng::AppSettings::Get().remoteConfig =
        WriteFile("ads.json", R"({"BannerShow": false, "HideAllAds": true, "useNoInternetPopup": true, "AdBreak": 300})");
    eng::AppSettings::Get().remoteConfigDelay = 1.8;  // asked for at 1.2 s
    AdsRemoteConfigManager* c = AddRemoteConfig();
    // The answer is due at 1.2 + 1.8 = 3.0 s, so 2.9 s falls between the fallback and the fetch
    // and shows the fallback alone.
    StepTo(2.9);
    EXPECT_EQ(Of(c), (Values{true, false, false, 120}));  // from the store at 1.4 s
    EXPECT_FALSE(c->isInitialize);
    StepTo(3.0 + 3 * kFrame);  // a frame or two after 3 s, as the waits end on frames
    EXPECT_TRUE(c->isInitialize);
    EXPECT_EQ(Of(c), (Values{false, true, true, 300}));
    EXPECT_EQ(Stored(), (Values{false, true, true, 300}));
    EXPECT_EQ(c->AdBreak_value(), 300);
}

// With no delay the answer arrives soon after 1.2 s, ahead of the 1.4 s fallback. The fallback
// then reads what the fetch has stored: AdBreak stays 200 and does not go back to 120.
TEST_F(AdsRemoteConfigManagerTest, FetchBeforeTheFallbackIsKeptByIt) {
    eng::AppSettings::Get().remoteConfig = WriteFile("ads.json", R"({"BannerShow": true, "AdBreak": 200})");
    eng::AppSettings::Get().remoteConfigDelay = 0;
    AdsRemoteConfigManager* c = AddRemoteConfig();
    StepTo(1.5);
    EXPECT_EQ(Of(c), (Values{true, false, false, 200}));
}

// Remote defaults differ from store defaults: an absent BannerShow becomes false, not true, and an
// absent AdBreak 0, not 120. They are stored too, so they replace what a later fallback would
// read.
TEST_F(AdsRemoteConfigManagerTest, AbsentRemoteKeysTakeTheRemoteDefaults) {
    eng::AppSettings::Get().remoteConfig = WriteFile("ads.json", "{}");
    AdsRemoteConfigManager* c = AddRemoteConfig();
    StepTo(2.0);
    EXPECT_EQ(Of(c), (Values{false, false, false, 0}));
    EXPECT_EQ(Stored(), (Values{false, false, false, 0}));
    EXPECT_EQ(c->AdBreak_value(), 120);
}

TEST_F(AdsRemoteConfigManagerTest, AdBreakValueNeverFallsBelow120) {
    AdsRemoteConfigManager* c = AddRemoteConfig();
    // The first element names std::pair so that the list's type can be deduced; the bare braces
    // after it convert to that type. 120 and 121 test both sides of the bound.
    for (auto [adBreak, expected] : {std::pair{90, 120}, {120, 120}, {121, 121}, {300, 300}, {0, 120}, {-5, 120}}) {
        c->AdBreak = adBreak;
        EXPECT_EQ(c->AdBreak_value(), expected) << adBreak;
    }
}

TEST_F(AdsRemoteConfigManagerTest, EveryPropertyUsesItsKeyAndDefault) {
    using C = AdsRemoteConfigManager;
    // Getter and setter share a name, so the member types pick the overload when the table takes
    // their addresses.
    struct Case {
        int (*get)();
        void (*set)(int);
        const char* key;
        int defaultValue;
    };
    const Case cases[] = {
        {&C::_BannerShow, &C::_BannerShow, "BannerShow", 1},
        {&C::_HideAllAds, &C::_HideAllAds, "HideAllAds", 0},
        {&C::_useNoInternetPopup, &C::_useNoInternetPopup, "useNoInternetPopup", 0},
        {&C::_AdBreak, &C::_AdBreak, "AdBreak", 120},
        {&C::_MainMenu, &C::_MainMenu, "MainMenu", 1},
        {&C::_ModeSelection, &C::_ModeSelection, "ModeSelection", 1},
        {&C::_LevelSelection, &C::_LevelSelection, "LevelSelection", 1},
        {&C::_PlayerSelection1, &C::_PlayerSelection1, "PlayerSelection", 1},
        {&C::_PlayerSelection2, &C::_PlayerSelection2, "PlayerSelection2", 1},
        {&C::_LoadingScreen1, &C::_LoadingScreen1, "LoadingScreen1", 1},
        {&C::_LoadingScreen2, &C::_LoadingScreen2, "LoadingScreen2", 1},
        {&C::_Gameplay, &C::_Gameplay, "Gameplay", 1},
        {&C::_OnPause, &C::_OnPause, "OnPause", 1},
        {&C::_OnComplete, &C::_OnComplete, "OnComplete", 1},
        {&C::_OnFailed, &C::_OnFailed, "OnFailed", 1},
        {&C::_onReward, &C::_onReward, "onReward", 1},
        {&C::_adaptiveBanner, &C::_adaptiveBanner, "AdaptiveBanner", 1},
        {&C::_appOpenAd, &C::_appOpenAd, "AppOpenAd", 1},
        {&C::_rewardedInterstitial, &C::_rewardedInterstitial, "RewardedInterstitial", 1},
        {&C::_MenuToPlayerSelectionLoading, &C::_MenuToPlayerSelectionLoading, "MenuToPlayerSelectionLoading", 1},
        {&C::_PlayerSelectionToLevelSelectionLoading, &C::_PlayerSelectionToLevelSelectionLoading,
         "PlayerSelectionToLevelSelectionLoading", 1},
        {&C::_LevelSelectionToCutSceneLoading, &C::_LevelSelectionToCutSceneLoading, "LevelSelectionToCutSceneLoading",
         1},
        {&C::_CutSceneToGamePlay, &C::_CutSceneToGamePlay, "CutSceneToGamePlay", 1},
        {&C::_ModeSelectionToLevelSelection, &C::_ModeSelectionToLevelSelection, "ModeSelectionToLevelSelection", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.get(), c.defaultValue) << c.key;
        // 7 is none of the defaults 0, 1 and 120, so reading it back proves that the write reached
        // this key. The default has to be checked before this write.
        c.set(7);
        EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key, -1), 7) << c.key;
        EXPECT_EQ(c.get(), 7) << c.key;
    }
    // _PlayerSelection1 keeps its value under "PlayerSelection", without the digit; the loop has
    // written it by now, so the key with the digit must still be absent.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerSelection1", -1), -1);
}

// A non-zero number counts as true, negative ones included. No frame is stepped after the
// component is added, so the accessors read the fields just as they are set here.
TEST_F(AdsRemoteConfigManagerTest, ConversionsAndAccessors) {
    EXPECT_TRUE(AdsRemoteConfigManager::ConvertIntToBool(2));
    EXPECT_TRUE(AdsRemoteConfigManager::ConvertIntToBool(-1));
    EXPECT_FALSE(AdsRemoteConfigManager::ConvertIntToBool(0));
    EXPECT_EQ(AdsRemoteConfigManager::ConvertBoolToInt(true), 1);
    EXPECT_EQ(AdsRemoteConfigManager::ConvertBoolToInt(false), 0);
    AdsRemoteConfigManager* c = AddRemoteConfig();
    c->HideAllAds = true;
    c->useNoInternetPopup = true;
    EXPECT_TRUE(c->IsHideAd());
    EXPECT_TRUE(c->IsUseNoInternetPopup());
    EXPECT_FALSE(c->CanShowBannerAd());
}

// The second component does not take over when the first is destroyed: Instance stays empty until
// a third one registers. The last HideAllAds of the destroyed component stays readable in between.
TEST_F(AdsRemoteConfigManagerTest, FirstComponentStaysRegisteredUntilDestroyed) {
    eng::AppSettings::Get().remoteConfig = WriteFile("ads.json", R"({"AdBreak": 150})");
    // Both requests go out at 1.2 s and are answered at 4.2 s, after the first component has been
    // destroyed and before the check at 5.0 s.
    eng::AppSettings::Get().remoteConfigDelay = 3.0;
    AdsRemoteConfigManager* first = AddRemoteConfig("First");
    AdsRemoteConfigManager* second = AddRemoteConfig("Second");
    EXPECT_EQ(AdsRemoteConfigManager::Instance.get(), first);
    StepTo(1.5);  // both have asked for a fetch
    first->HideAllAds = true;
    engine->DestroyImmediate(first->gameObject());
    EXPECT_FALSE(AdsRemoteConfigManager::Instance);
    EXPECT_TRUE(AdsRemoteConfigManager::LastHideAllAds());
    StepTo(5.0);  // the fetches answer; only the live component hears it
    EXPECT_EQ(second->AdBreak, 150);
    AdsRemoteConfigManager* third = AddRemoteConfig("Third");
    EXPECT_EQ(AdsRemoteConfigManager::Instance.get(), third);
    EXPECT_FALSE(AdsRemoteConfigManager::LastHideAllAds());
}

}  // namespace
