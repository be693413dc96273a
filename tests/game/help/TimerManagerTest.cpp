// TimerManager: the countdown from the level's limit in game time, its hh:mm:ss display, the
// run-out with the failed menu, the pause of completion and the extra time of a timer help,
// also when the stock is empty and the store is closed again; relaxed mode's clock of time taken.
#include <gtest/gtest.h>

#include "game/help/HelpFixture.h"
#include "game/state/AccessSettings.h"

namespace {

// Drives the level countdown of a help scene frame by frame and checks its text, slider, sound and
// failed menu. Most tests go through RunningAt, which lets one frame pass, puts in the seconds
// left and calls TimerIsReady, then spend time with Tick or StepFor. At zero or below the timer
// pauses itself and opens the failed menu; from there an item adds 15 seconds, or an empty stock
// leads to the video offer and the store. The timer shares its item count with the game manager
// and the saved data. Relaxed mode has to be set before the first frame.
class TimerManagerTest : public HelpScene {
protected:
    // Steps one frame of game time dt (real time at time scale 1).
    void Tick(double dt) { engine->Step(dt); }
    // Started and running with t seconds left.
    void RunningAt(float t) {
        // The first frame fills remainingTime from the level's limit, so the test's own value has
        // to be written after it and before TimerIsReady reads it.
        StepFrames(1);
        timer->remainingTime = t;
        timer->TimerIsReady();
    }
};

TEST_F(TimerManagerTest, CountsTheLevelLimitDownAndRunsOutIntoTheFailedMenu) {
    // Four items, so that the "4" on the failed menu further down can be told from a default
    // count.
    SaveData::Instance->TimerHelpCout = 4;
    StepFrames(1);
    EXPECT_FLOAT_EQ(timer->remainingTime, 90);   // from the gameplay start
    EXPECT_TRUE(timer->isTimerPause);            // waits for the scene
    StepFor(1.0);
    EXPECT_FLOAT_EQ(timer->remainingTime, 90);

    timer->TimerIsReady();
    // TimerIsReady writes the bare number of seconds; the hh:mm:ss form appears with the first
    // counted frame.
    EXPECT_EQ(timer->timerTEXT->text, "90");
    EXPECT_FLOAT_EQ(timer->timerSlider->maxValue, 90);
    EXPECT_FALSE(timer->isTimerPause);

    // One frame leaves a little under 90 seconds, and the fraction is dropped: 89.98 shows as
    // 00:01:29. The slider keeps the fraction.
    Tick(kFrame);
    EXPECT_EQ(timer->timerTEXT->text, "00:01:29");
    EXPECT_NEAR(timer->timerSlider->value, 90 - kFrame, 1e-4);

    // With the frame above, about 89.92 of the 90 seconds are gone here; the next 0.2 seconds
    // carry the count past zero.
    StepFor(89.9);
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    StepFor(0.2);
    EXPECT_TRUE(Shown(timer->challageFailMenu));
    EXPECT_TRUE(timer->isTimerPause);
    EXPECT_EQ(timer->timerpowerupcount->text, "4");  // the stored count
    EXPECT_EQ(Played("LevelFailSound"), 1);
    // Compared exactly, because a paused timer must not touch the value at all, whatever overshoot
    // the last frame left in it.
    const float left = timer->remainingTime;
    StepFor(5);
    EXPECT_EQ(timer->remainingTime, left);           // stopped
    EXPECT_EQ(Played("LevelFailSound"), 1);          // and runs out once
}

TEST_F(TimerManagerTest, DisplayRoundsToTheMillisecondAndDropsTheFractionAndSign) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Rounding to the millisecond comes before the fraction is cut: 59.9996 becomes 60.000 and
    // shows a full minute, while 59.9994 becomes 59.999 and stays at 59. The -0.02 case must show
    // plain zeros with no minus sign.
    for (const Case& c : {Case{75.4f, "00:01:15"}, Case{3599.9996f, "01:00:00"}, Case{59.9994f, "00:00:59"},
                          Case{59.9996f, "00:01:00"}, Case{-0.02f, "00:00:00"}, Case{0, "00:00:00"},
                          Case{36000, "10:00:00"}}) {
        timer->UpdateUItext(c.seconds);
        EXPECT_EQ(timer->timerTEXT->text, c.shown) << c.seconds;
        // Rounding concerns the text alone. The slider is given the seconds as they are, -0.02
        // included.
        EXPECT_FLOAT_EQ(timer->timerSlider->value, c.seconds);
    }
}

TEST_F(TimerManagerTest, TheTickThatReachesZeroShowsZeroAndOpensTheFailedMenuInTheSameFrame) {
    struct Case {
        float left;
        double tick;
        float after;
    };
    // One case overshoots, 0.01 - 0.03 = -0.02, and one lands on zero exactly, since 0.25 has an
    // exact binary form. Both must count as run out.
    for (const Case& c : {Case{0.01f, 0.03, -0.02f}, Case{0.25f, 0.25, 0}}) {
        SCOPED_TRACE(c.left);
        // Hides the menu left open by the case before, which would otherwise satisfy the check
        // below.
        timer->challageFailMenu->SetActive(false);
        RunningAt(c.left);
        Tick(c.tick);
        EXPECT_NEAR(timer->remainingTime, c.after, 1e-5);
        EXPECT_EQ(timer->timerTEXT->text, "00:00:00");
        EXPECT_TRUE(Shown(timer->challageFailMenu));
        EXPECT_TRUE(timer->isTimerPause);
    }
}

TEST_F(TimerManagerTest, ReadyWithNoTimeLeftStartsFromZeroAndRunsOutAtOnce) {
    // TimerIsReady raises a negative rest to zero before it sets the text and the slider's range,
    // so -3 gives "0" and a maximum of 0.
    RunningAt(-3);
    EXPECT_EQ(timer->remainingTime, 0);
    EXPECT_EQ(timer->timerTEXT->text, "0");
    EXPECT_EQ(timer->timerSlider->maxValue, 0);
    Tick(kFrame);
    EXPECT_TRUE(Shown(timer->challageFailMenu));
}

TEST_F(TimerManagerTest, CountsGameTimeOnly) {
    RunningAt(30);
    // At time scale 0 the frames go on but carry no game time, so ten real seconds must leave the
    // count at 30.
    engine->time().timeScale = 0;
    StepFor(10);
    EXPECT_FLOAT_EQ(timer->remainingTime, 30);
    engine->time().timeScale = 1;
    StepFor(1);
    // The tolerance is a little more than one frame of 1/60 second, as StepFor may end a frame
    // early or late.
    EXPECT_NEAR(timer->remainingTime, 29, 0.02);
}

TEST_F(TimerManagerTest, CompletionPausesTheCountdownWhereItIsForGood) {
    RunningAt(30);
    StepFor(1);
    timer->PauseTimer();
    const float left = timer->remainingTime;
    // Sixty seconds is twice what was left, so a countdown that still ran would have opened the
    // failed menu by now.
    StepFor(60);
    EXPECT_EQ(timer->remainingTime, left);
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    // Resuming goes on from the value kept at the pause; the minute spent paused is not charged.
    timer->ResumeTimer();
    StepFor(1);
    EXPECT_NEAR(timer->remainingTime, left - 1, 0.02);
}

TEST_F(TimerManagerTest, TimerItemWithTwentySecondsLeftContinuesFromThirtyFiveWithoutPause) {
    // The third number is the stock of timer items: it goes from 3 to 2 once one is used.
    Stock(1, 1, 3);
    RunningAt(20);
    // Using an item adds 15 seconds to the 20 left and takes one from the stock. The new count
    // must agree in the game manager, the saved data, the stored record and the label.
    help->TimerGlassHelp();
    EXPECT_FLOAT_EQ(timer->remainingTime, 35);
    EXPECT_FALSE(timer->isTimerPause);
    EXPECT_EQ(GameManager::Instance()->TotalTimerCounter, 2);
    EXPECT_EQ(SaveData::Instance->TimerHelpCout, 2);
    EXPECT_NE(StoredRecord().find("\"TimerHelpCout\": 2"), std::string::npos);
    EXPECT_EQ(help->timerCountText->text, "2");
    Tick(kFrame);
    EXPECT_LT(timer->remainingTime, 35);
}

TEST_F(TimerManagerTest, TimerItemAtRunOutContinuesFromTheOvershoot) {
    Stock(1, 1, 1);
    // The tick takes 0.03 from 0.01 and leaves -0.02. The item's 15 seconds are added to that, not
    // to zero, which gives 14.98.
    RunningAt(0.01f);
    Tick(0.03);
    ASSERT_TRUE(Shown(timer->challageFailMenu));

    timer->RunTimerAgian();

    EXPECT_NEAR(timer->remainingTime, 14.98, 1e-5);
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    EXPECT_FALSE(timer->isTimerPause);
    EXPECT_EQ(GameManager::Instance()->TotalTimerCounter, 0);
    EXPECT_EQ(Played("OtherBtn"), 1);
    // 14.9 seconds stay just inside the 14.98 that remain, and 0.2 more go past them. This shows
    // that the timer can run out a second time after an item.
    StepFor(14.9);
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    StepFor(0.2);
    EXPECT_TRUE(Shown(timer->challageFailMenu));
    EXPECT_EQ(timer->timerpowerupcount->text, "0");
}

TEST_F(TimerManagerTest, EmptyStockAtRunOutOffersAVideoAndReturnsToTheMenuEitherWay) {
    Stock(1, 1, 0);
    RunningAt(0.01f);
    Tick(0.03);

    // With no item to spend, the same button swaps the failed menu for the video offer and opens
    // the store behind it, while the countdown stays paused.
    timer->RunTimerAgian();
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    EXPECT_TRUE(Shown(help->showAdForTimer));
    EXPECT_TRUE(store->gameObject()->activeSelf());
    EXPECT_TRUE(store->DisableObjects[2]->activeSelf());
    EXPECT_TRUE(timer->isTimerPause);

    help->OncloseTimerAdPanel();  // offer closed: the same count
    EXPECT_TRUE(Shown(timer->challageFailMenu));
    EXPECT_EQ(timer->timerpowerupcount->text, "0");

    // Hidden by hand, so that the next check proves AddTimer opens the menu itself.
    timer->challageFailMenu->SetActive(false);
    help->AddTimer();             // a watched video: one more
    EXPECT_TRUE(Shown(timer->challageFailMenu));
    EXPECT_EQ(timer->timerpowerupcount->text, "1");
    EXPECT_EQ(SaveData::Instance->TimerHelpCout, 1);
    EXPECT_FALSE(Shown(help->showAdForTimer));
    EXPECT_TRUE(timer->isTimerPause);  // the item is still to be used from the menu
}

TEST_F(TimerManagerTest, ClosingTheStoreAtZeroWithoutTimeAddedRunsOutAgainNextFrame) {
    Stock(1, 1, 0);
    RunningAt(0.01f);
    Tick(0.03);
    timer->RunTimerAgian();
    StepFrames(2);
    ASSERT_TRUE(store->gameObject()->activeSelf());

    // Closing the store lifts the pause but adds no time. The rest is still -0.02, so the next
    // tick runs out again, with a second fail sound.
    store->OnCloseInGameStore();
    EXPECT_FALSE(timer->isTimerPause);
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    Tick(kFrame);
    EXPECT_TRUE(Shown(timer->challageFailMenu));
    EXPECT_TRUE(timer->isTimerPause);
    EXPECT_EQ(Played("LevelFailSound"), 2);
}

TEST_F(TimerManagerTest, EmptyStockWithTimeLeftNeverShowsTheFailedMenu) {
    // The hourglass pressed during play with no item: however the offer ends, the player is
    // back in the running challenge, not told that the time is up.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "video watched" : "offer closed");
        // Refilled on each pass, because the watched video leaves one item in stock.
        Stock(1, 1, 0);
        RunningAt(40);
        timer->RunTimerAgian();
        ASSERT_TRUE(Shown(help->showAdForTimer));
        if (watched) help->AddTimer();
        else help->OncloseTimerAdPanel();
        // Here 40 seconds remain, so neither ending of the offer may open the menu, unlike the
        // same two calls at zero. The count on the hidden menu is still brought up to date.
        EXPECT_FALSE(Shown(timer->challageFailMenu));
        EXPECT_EQ(timer->timerpowerupcount->text, watched ? "1" : "0");
        Tick(0.25);
        EXPECT_FALSE(timer->isTimerPause);
        EXPECT_NEAR(timer->remainingTime, 39.75, 0.01);
        EXPECT_EQ(Played("LevelFailSound"), 0);
        // Puts the offer and the store away so that the second pass starts from plain play.
        help->showAdForTimer->SetActive(false);
        store->OnCloseInGameStore();
    }
}

TEST_F(TimerManagerTest, RelaxedModeShowsTheTimeTakenAndNeverRunsOut) {
    // Set before the first frame because the challenge takes its rules when it starts; a later
    // switch waits for the next challenge.
    AccessSettings::SetRelaxed(true);
    StepFrames(1);
    timer->TimerIsReady();
    // Relaxed mode counts up from zero, so the text starts at 00:00:00 instead of "90", although
    // the slider keeps the level's 90 as its maximum.
    EXPECT_EQ(timer->timerTEXT->text, "00:00:00");
    EXPECT_FLOAT_EQ(timer->timerSlider->maxValue, 90);
    StepFor(75.5);
    EXPECT_EQ(timer->timerTEXT->text, "00:01:15");
    StepFor(600);  // far past the level's 90 seconds
    EXPECT_FALSE(Shown(timer->challageFailMenu));
    EXPECT_FALSE(timer->HasRunOut());
    EXPECT_EQ(Played("LevelFailSound"), 0);
    timer->PauseTimer();  // completion still stops the clock
    const std::string shown = timer->timerTEXT->text;
    StepFor(5);
    EXPECT_EQ(timer->timerTEXT->text, shown);
}

TEST_F(TimerManagerTest, RelaxedModeChosenDuringAChallengeAppliesFromTheNextOne) {
    StepFrames(1);  // this challenge started under the usual rules
    AccessSettings::SetRelaxed(true);
    timer->TimerIsReady();
    StepFor(91);
    EXPECT_TRUE(Shown(timer->challageFailMenu));
}

TEST_F(TimerManagerTest, CountdownStandsWhileTheApplicationIsPaused) {
    RunningAt(30);
    engine->SendApplicationPause(true);
    for (int i = 0; i < 600; ++i) Tick(kFrame);  // ten seconds in the background
    EXPECT_FLOAT_EQ(timer->remainingTime, 30);
    engine->SendApplicationPause(false);
    // The first tick after the pause costs its own 0.25 seconds and nothing for the time in the
    // background: 30 - 0.25 = 29.75.
    Tick(0.25);
    EXPECT_NEAR(timer->remainingTime, 29.75, 0.001);
}

}  // namespace
