// Balloon-pop challenge: counters at start, pops up to and past the target, the tried and
// completed marks, the countdown pause, the complete panel and the compass pointer.
#include <gtest/gtest.h>

#include "ChallengeFixture.h"
#include "game/help/CampassHolder.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/play/ClickAbleObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

// Stands for the game start: sets the target in its own start, which must come first.
class TargetSetter : public eng::Component {
public:
    eng::Ref<BallonPopManager> manager;
    int target = 0;
    // Puts this start ahead of the manager's, which writes the target into the label and the
    // slider.
    int StartPriority() const override { return StartOrder::GameStart; }

protected:
    void Start() override { manager->maxToCollect = target; }
};

// Builds the manager with the scene parts it drives, as easy challenge number 3, so results belong
// in EasyChallanges[3]. Pops are raised through the static event, and most tests need no balloon
// object.
class BalloonTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        gm->isChallageMode = true;
        gm->isHardChallange = false;
        gm->currentLevelNo = 3;
        Hub();

        eng::GameObject* helpObject = engine->CreateGameObject("Help");
        HelpManager* help = helpObject->AddComponent<HelpManager>();
        help->SetEnabled(false);  // only its compass reference is used here
        HelpManager::instance = help;
        compass = engine->CreateGameObject("Compass")->AddComponent<CampassHolder>();
        help->campass = compass;

        timer = engine->CreateGameObject("Timer")->AddComponent<TimerManager>();

        eng::GameObject* hud = engine->CreateGameObject("Hud");
        manager = hud->AddComponent<BallonPopManager>();
        manager->TimeManager = timer;
        manager->totalCounterTEXT = Label("TotalCounter");
        manager->slider = engine->CreateGameObject("Slider")->AddComponent<eng::Slider>();
        manager->counterText = Label("Counter");
        manager->tickMark = engine->CreateGameObject("Tick");
        // Tick and complete panel start hidden, so finding them shown later proves that a pop did
        // it.
        manager->tickMark->SetActive(false);
        manager->ChallengeCompletePanel = engine->CreateGameObject("CompletePanel");
        manager->ChallengeCompletePanel->SetActive(false);
        manager->ChallenegeCompArea = engine->CreateGameObject("CompleteArea")->AddComponent<eng::Image>();
    }

    // The frame runs the components' starts first; only then does the countdown get its 60 seconds
    // and begin.
    void Begin() {
        Step();
        timer->remainingTime = 60;
        timer->TimerIsReady();
    }
    void Pop() { BallonPopManager::OnBallonPop.Raise(); }
    void PointCompass() {
        compass->gameObject()->SetActive(true);
        compass->SetTargetPostion({1, 2, 0});
    }

    BallonPopManager* manager = nullptr;
    TimerManager* timer = nullptr;
    CampassHolder* compass = nullptr;
};

TEST_F(BalloonTest, StartShowsTheTargetSetBeforeItAndMarksTheChallengeTried) {
    TargetSetter* setter = engine->CreateGameObject("Start")->AddComponent<TargetSetter>();
    setter->manager = manager;
    setter->target = 8;
    Step();

    EXPECT_EQ(manager->totalCounterTEXT->text, "0 / 8");
    EXPECT_FLOAT_EQ(manager->slider->maxValue, 8);
    EXPECT_FLOAT_EQ(manager->slider->value, 0);
    EXPECT_TRUE(save->EasyChallanges[3].isTried);
    EXPECT_FALSE(save->EasyChallanges[3].isCompleted);
    SaveData stored;
    // Read back from the preference store: the tried mark is saved at the start, before any pop.
    ASSERT_TRUE(Stored(stored));
    EXPECT_TRUE(stored.EasyChallanges[3].isTried);
}

TEST_F(BalloonTest, PopsCountUpToTheTargetThenCompleteTheChallenge) {
    Begin();
    // No TargetSetter is present here, so this is the manager's own default. The loop of four and
    // the fifth pop below depend on it.
    ASSERT_EQ(manager->maxToCollect, 5);

    for (int pop = 1; pop <= 4; ++pop) {
        SCOPED_TRACE(pop);
        Pop();
        const std::string shown = std::to_string(pop) + " / 5";
        EXPECT_EQ(manager->totalCounterTEXT->text, shown);
        EXPECT_EQ(manager->counterText->text, shown);
        EXPECT_FLOAT_EQ(manager->slider->value, static_cast<float>(pop));
        EXPECT_TRUE(manager->counterText->gameObject()->activeSelf());
        EXPECT_FALSE(manager->tickMark->activeSelf());
        EXPECT_FALSE(timer->isTimerPause);
        EXPECT_FALSE(manager->ChallengeCompletePanel->activeSelf());
        EXPECT_FALSE(save->EasyChallanges[3].isCompleted);
    }

    // The fifth pop reaches the target. The small counter gives way to the tick, although its text
    // is still updated, and the countdown stops.
    Pop();
    EXPECT_EQ(manager->totalCounterTEXT->text, "5 / 5");
    EXPECT_EQ(manager->counterText->text, "5 / 5");
    EXPECT_FALSE(manager->counterText->gameObject()->activeSelf());
    EXPECT_TRUE(manager->tickMark->activeSelf());
    EXPECT_TRUE(timer->isTimerPause);
    EXPECT_TRUE(manager->ChallengeCompletePanel->activeSelf());
    EXPECT_EQ(manager->ChallenegeCompArea->sprite, level->NextLevelSprite);
    EXPECT_EQ(Played("win"), 1);
    SaveData stored;
    ASSERT_TRUE(Stored(stored));
    EXPECT_TRUE(stored.EasyChallanges[3].isCompleted);
    // The neighbouring record shows that only the current challenge number is marked.
    EXPECT_FALSE(stored.EasyChallanges[2].isCompleted);

    // The countdown stays where it was paused.
    const float left = timer->remainingTime;
    // 30 frames are half a second, enough for a running countdown to show a difference.
    Step(30);
    EXPECT_FLOAT_EQ(timer->remainingTime, left);
}

TEST_F(BalloonTest, APopAfterTheTargetRepeatsTheCompletion) {
    Begin();
    for (int i = 0; i < 5; ++i) Pop();
    // The effects of the first completion are undone, and the store is emptied below, so that
    // whatever is found afterwards comes from the sixth pop.
    manager->ChallengeCompletePanel->SetActive(false);
    timer->isTimerPause = false;
    eng::PlayerPrefs::DeleteAll();

    Pop();
    EXPECT_EQ(manager->totalCounterTEXT->text, "6 / 5");
    EXPECT_TRUE(manager->tickMark->activeSelf());
    EXPECT_FALSE(manager->counterText->gameObject()->activeSelf());
    EXPECT_TRUE(timer->isTimerPause);
    EXPECT_TRUE(manager->ChallengeCompletePanel->activeSelf());
    // The count includes the first completion: one sound at the fifth pop and one at the sixth.
    EXPECT_EQ(Played("win"), 2);
    SaveData stored;
    ASSERT_TRUE(Stored(stored));
    EXPECT_TRUE(stored.EasyChallanges[3].isCompleted);
}

TEST_F(BalloonTest, EveryPopHidesTheCompassPointer) {
    Begin();
    for (int pop = 1; pop <= 6; ++pop) {  // before, at and after the target
        SCOPED_TRACE(pop);
        // Pointed anew in each round, because the pop before it has hidden the compass.
        PointCompass();
        Pop();
        EXPECT_FALSE(compass->gameObject()->activeSelf());
        EXPECT_FALSE(compass->isReadyToLookAt);
    }
}

TEST_F(BalloonTest, CollectedObjectsArePopsOnlyWhileTheManagerIsEnabled) {
    Begin();
    ClickAbleObject* balloon = engine->CreateGameObject("Balloon")->AddComponent<ClickAbleObject>();
    // Collecting the object goes through the same event as Pop and also hides the object.
    balloon->CollectThis();
    EXPECT_EQ(manager->totalPoped, 1);
    EXPECT_FALSE(balloon->gameObject()->activeSelf());

    manager->SetEnabled(false);
    // A pop raised while the manager is disabled is lost, not kept for later: after enabling, the
    // next one gives 2 and not 3.
    Pop();
    EXPECT_EQ(manager->totalPoped, 1);
    manager->SetEnabled(true);
    Pop();
    EXPECT_EQ(manager->totalPoped, 2);
}

TEST_F(BalloonTest, AChallengeNumberWithoutARecordStillPlays) {
    // Valid indices end at ChallengesPerKind - 1. The manager must leave out the marks and the
    // saving for this number, but still count, stop the countdown and show the panel.
    gm->currentLevelNo = SaveData::ChallengesPerKind;  // one past the stored results
    Begin();
    EXPECT_FALSE(HasStored());
    for (int i = 0; i < 5; ++i) Pop();
    EXPECT_TRUE(timer->isTimerPause);
    EXPECT_TRUE(manager->ChallengeCompletePanel->activeSelf());
    EXPECT_FALSE(HasStored());
    // No other record may have been marked in place of the one that does not exist.
    for (const Challanges& c : save->EasyChallanges) EXPECT_FALSE(c.isTried || c.isCompleted);
}

}  // namespace
