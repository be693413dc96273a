// The play-time reminder: its period, its text, when it stays away and how the interstitial
// restarts it; relaxed mode, which shows none.
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "game/state/AccessSettings.h"

// Exercises the reminder part of the area manager by stepping simulated time or by calling its
// methods directly. Play prepares a running game, and the tests then watch three things: the
// dialog's object, the elapsed time in timerForAd and the startAdTimer switch on the game manager,
// which the reminder turns off and the closing interstitial turns on again.
class ReminderTest : public AreaFixture {
protected:
    // A regular level with `total` of its first 10 objects found and the timer running.
    void Play(int total) {
        PlayRegular(0, 0, total);
        AddAreaManager();
        area->isShowAdOnTimer = true;
        StepFrames(1);
        // Switched on after the manager's first frame, so the tests count play time from here.
        gm->startAdTimer = true;
    }
    bool DialogShown() const { return hub->midAreaNotification->activeSelf(); }
};

TEST_F(ReminderTest, PeriodIsTheRemoteBreakWithA120SecondFloor) {
    struct Case {
        bool config;  // a remote configuration is in the scene
        int adBreak;
        float period;
    };
    const Case cases[] = {{true, 60, 120}, {true, 120, 120}, {true, 300, 300}, {false, 0, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adBreak);
        // Each row needs its own scene, since the period is settled when the manager starts. The
        // last row also needs the configuration of the row before it to be gone.
        TearDown();
        SetUp();
        if (c.config) {
            auto* config = holder->AddComponent<AdsRemoteConfigManager>();
            config->AdBreak = c.adBreak;
            AdsRemoteConfigManager::Instance = config;
        }
        Play(0);
        EXPECT_EQ(area->maxTimeToShowAd, c.period);
    }
}

TEST_F(ReminderTest, DialogComesAfterAPeriodOfPlayWithTheMissingCount) {
    Play(3);
    StepSeconds(119.9);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(gm->startAdTimer);
    StepSeconds(0.2);
    EXPECT_TRUE(DialogShown());
    // 10 objects are needed for the next area and 3 are found, which leaves 7.
    EXPECT_EQ(hub->amazingText->text, "Only 7 Item left to be found to unlock new Area");
    EXPECT_FALSE(gm->startAdTimer);
    EXPECT_LT(area->timerForAd, 0.05f);

    // Stopped until the interstitial closes.
    StepSeconds(200);
    // 200 seconds exceed a whole period, yet nothing is added while startAdTimer is off.
    EXPECT_EQ(area->timerForAd, 0);
}

TEST_F(ReminderTest, TimerRunsOnlyWhenEnabledInTheSceneAndStartedByPlay) {
    Play(3);
    area->isShowAdOnTimer = false;
    StepSeconds(130);
    EXPECT_FALSE(DialogShown());
    area->isShowAdOnTimer = true;
    gm->startAdTimer = false;
    StepSeconds(130);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(area->timerForAd, 0);
}

TEST_F(ReminderTest, NoDialogWhenTheTargetIsMetAndTheTimeStartsOver) {
    Play(3);
    area->TOTAL_COLLECTED_OBEJECT = area->toUnlock;
    // Two frames carry 119.99 past 120. The switch stays on, so the time restarts from zero and
    // may already hold a frame's worth, hence the check for a small value and not for 0.
    area->timerForAd = 119.99f;
    StepFrames(2);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(gm->startAdTimer);
    EXPECT_LT(area->timerForAd, 0.05f);
}

TEST_F(ReminderTest, DoodleLevelsShowTheShortText) {
    gm->_LevelMode = LevelMode::DoodleLevel;
    gm->CurrentLvlTotalObjCollected = 11;
    AddAreaManager();
    StepFrames(1);
    // Called directly, so no period has to pass. With 11 collected, 4 left means a target of 15.
    area->AdsOnTimer();
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(hub->amazingText->text, "Only 4 Item left");
}

TEST_F(ReminderTest, ClosingTheDialogRestartsTheTimerOnlyWhenTheInterstitialCloses) {
    Play(3);
    int earlier = 0;
    MyAdsManager::OnIntertitialClose.Add(nullptr, [&earlier] { ++earlier; });
    area->AdsOnTimer();
    // Both values are set by hand so that the checks below can tell which of them closing the
    // dialog changes and which waits for the interstitial.
    gm->startAdTimer = false;
    area->timerForAd = 50;

    area->HideAdsDailogBox();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(area->timerForAd, 0);
    EXPECT_FALSE(gm->startAdTimer);  // no ad manager here: the interstitial never shows
    MyAdsManager::OnIntertitialClose.Raise();
    EXPECT_EQ(earlier, 0);           // the earlier requester's callback was cleared
    EXPECT_TRUE(gm->startAdTimer);
}

TEST_F(ReminderTest, CounterForAdShowsTheDialogOnlyOnceThePeriodIsOver) {
    Play(3);
    gm->startAdTimer = false;
    area->timerForAd = 100;
    area->CounterForAd();
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(area->timerForAd, 100);
    // Exactly 120 counts as over. No frame is stepped and the switch is off, so only the call
    // itself can show the dialog.
    area->timerForAd = 120;
    area->CounterForAd();
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(area->timerForAd, 0);
}

TEST_F(ReminderTest, RelaxedModeShowsNoReminder) {
    AccessSettings::SetRelaxed(true);
    Play(3);
    StepSeconds(500);
    EXPECT_FALSE(DialogShown());
    AccessSettings::SetRelaxed(false);
    // The manager is not started again: it follows the setting while running, and one period is
    // enough for the dialog to return.
    StepSeconds(120.1);
    EXPECT_TRUE(DialogShown());  // the usual rules again
}
