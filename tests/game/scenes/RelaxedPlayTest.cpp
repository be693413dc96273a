// Relaxed mode over a long play of the composed scenes, with ads that fill and a network:
// minutes in a level bring the play-time reminder and after it an interstitial, and a hard
// challenge left to run past its limit fails into the "Time is up!" menu, whose way out shows
// another; in relaxed mode neither the reminder nor an interstitial ever shows, and the
// challenge's clock counts the time taken past its limit without failing.
#include <gtest/gtest.h>

#include <string>

#include "game/help/TimerManager.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/state/AccessSettings.h"
#include "game/state/SaveData.h"
#include "platform/services/AdService.h"

namespace {

class RelaxedPlayTest : public GameSceneTest {
protected:
    // Steps `seconds` of play, answering what a player would: the reminder's Continue, the
    // failed challenge's Give up, and closing every full-screen ad. Counts what showed.
    void PlayFor(double seconds) {
        const double end = now() + seconds;
        while (now() < end) {
            StepFrames(1);
            if (ads().showing() == eng::AdService::FullScreen::Interstitial) {
                ++interstitials;
                ads().Close();
                StepFrames(1);
            }
            if (Shown("ReminderPanel")) {
                ++reminders;
                StepFor(1);  // the card has popped in
                Press("ReminderContinue");
            }
            if (Shown("ChallengeFailedMenu")) {
                ++failures;
                StepFor(1);
                Press("GiveUpChallenge");
                StepFor(2);
            }
        }
    }
    int interstitials = 0, reminders = 0, failures = 0;
};

TEST_F(RelaxedPlayTest, ALongPlayShowsNoReminderNoInterstitialAndNoChallengeRunsOutOfTime) {
    for (bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "the usual rules");
        AccessSettings::SetRelaxed(relaxed);
        interstitials = reminders = failures = 0;
        SaveData::Instance->isTutorial = false;
        Play(1);
        ASSERT_GE(StepUntil([this] { return ads().IsInterstitialReady(); }), 0);
        PlayFor(130);  // past a period of the reminder
        Play(3);
        const TimerManager* timer = engine->FindObjectOfType<TimerManager>();
        ASSERT_TRUE(timer);
        const float limit = timer->remainingTime;
        PlayFor(limit + 30);
        if (relaxed) {
            EXPECT_EQ(reminders, 0);
            EXPECT_EQ(failures, 0);
            EXPECT_EQ(interstitials, 0);
            EXPECT_GT(timer->elapsed, limit) << "the clock stopped counting the time taken";
        } else {
            EXPECT_EQ(reminders, 1);
            EXPECT_EQ(failures, 1);
            EXPECT_EQ(interstitials, 2);  // after the reminder and after giving up
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
