// StoreTimerTest: in a timed challenge whose clock ran out, the extra-time offer of an empty
// stock opens the store under a video offer. Closing the store while the offer (an ad
// screen) is up leaves the timer stopped; once the offer is gone, closing the store lets
// the timer run again (and, with no time added, run out at once).
#include <gtest/gtest.h>

#include "game/help/TimerManager.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/ui/Button.h"

namespace {

class StoreTimerTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        SaveData::Instance->TimerHelpCout = 0;
        Play(2);
        timer = engine->FindObjectOfType<TimerManager>();
        ASSERT_TRUE(timer);
        timer->remainingTime = 0.05f;
        StepFor(0.2);
        ASSERT_TRUE(Shown("ChallengeFailedMenu"));
        Press("ExtraTime");
        StepFor(0.6);
        ASSERT_TRUE(Shown("TimerOffer"));
        ASSERT_TRUE(Shown("InGameStore"));
    }
    // The store's close control, whatever reaches it.
    void CloseStore() { engine->Find("CloseStore")->GetComponent<eng::Button>()->onClick.Invoke(); }

    TimerManager* timer = nullptr;
};

TEST_F(StoreTimerTest, StoreClosedUnderTheVideoOfferLeavesTheTimerStopped) {
    CloseStore();
    StepFrames(2);
    EXPECT_TRUE(timer->isTimerPause);
    EXPECT_TRUE(Shown("TimerOffer"));
    EXPECT_FALSE(Shown("ChallengeFailedMenu"));
}

TEST_F(StoreTimerTest, StoreClosedAfterTheOfferResumesTheTimerWhichRunsOutAgain) {
    Press("TimerOfferClose");
    StepFor(0.6);
    ASSERT_FALSE(Shown("TimerOffer"));
    CloseStore();
    EXPECT_FALSE(timer->isTimerPause);
    StepFrames(1);
    EXPECT_TRUE(timer->isTimerPause);  // resumed at zero: out again on the next tick
    EXPECT_TRUE(Shown("ChallengeFailedMenu"));
}

}  // namespace
