// GameFlowTest: the ways a player leaves and enters play in the real scenes: the menu a level
// or challenge returns to, the level-complete panel's next level, the restart and its
// confirmation, and a start from a stored record that names no level of the game.
#include <gtest/gtest.h>

#include <string>

#include "game/help/TimerManager.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/play/ClickAbleObject.h"
#include "game/scenes/GameFlowFixture.h"
#include "platform/core/Log.h"

namespace {

// Leaving a doodle level by giving up shows the menu on the doodle list, not the basic one.
TEST_F(GameFlowTest, GivingUpADoodleLevelOpensTheMenuOnTheDoodleList) {
    Begin(1, [](SaveData& d) { PlayedBasicZero(d, 5, 0); });
    StartDoodleZeroFromTheMenu();
    ASSERT_EQ(Game()._LevelMode, LevelMode::DoodleLevel);
    GameStartManager::instance->DoodleModeFailedpanel->SetActive(true);  // the moves ran out
    StepFor(1);
    PressAndSettle("GiveUpDoodle");
    EXPECT_TRUE(Shown("DoodleLevelsList"));
    EXPECT_FALSE(Shown("BasicLevelsList"));
}

// The level-complete panel's "Next level": level 1 opens at 40 finds of level 0.
TEST_F(GameFlowTest, NextLevelStartsTheNextLevelOrShowsItsLockedCard) {
    struct Case {
        int finds;       // stored finds of basic level 0
        bool starts;     // level 1 is started
    };
    for (const Case c : {Case{40, true}, Case{12, false}}) {
        SCOPED_TRACE(c.finds);
        Begin(1, [&c](SaveData& d) { PlayedBasicZero(d, c.finds, 2); });
        GameStartManager::instance->LevelClearPanel->SetActive(true);
        StepFor(1);
        PressAndSettle("LevelClearNext", true);
        EXPECT_EQ(Game().currentLevelNo, c.starts ? 1 : 0);
        EXPECT_EQ(Save().LastplayedLevelnum, c.starts ? 1 : 0);
        EXPECT_EQ(Shown("MenuCanvas"), !c.starts);
        if (!c.starts) {
            EXPECT_TRUE(Shown("MainLevelCard_1"));
            EXPECT_TRUE(Shown("BasicLevelsList"));
        }
        TearDown();
        SetUp();
    }
}

// Leaving a challenge by any of its exits comes back to the last played level, under the
// menu's challenge list; challenge 1's number never becomes basic level 1, which is locked.
TEST_F(GameFlowTest, LeavingAChallengeReturnsToTheLastPlayedLevelUnderTheChallengeList) {
    struct Case {
        bool hard;
        const char* panel;  // shown first (the challenge won or lost), or null
        const char* exit;
    };
    const Case cases[] = {{false, nullptr, "Home"},
                          {true, "ChallengeFailedMenu", "GiveUpChallenge"},
                          {false, "ChallengeCompletePanel", "ChallengeDone"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit);
        Begin(1, [](SaveData& d) { PlayedBasicZero(d, 15, 1); });
        auto* menu = engine->FindObjectOfType<HomeCanvesManager>(true);
        ASSERT_TRUE(menu);
        if (c.hard) menu->StartHardChallanges(1);
        else menu->StartEasyChallanges(1);
        Settle();
        ASSERT_EQ(ActiveScene(), c.hard ? 3 : 2);
        if (c.panel) {
            for (eng::GameObject* go : engine->AllObjects(true))
                if (go->name == c.panel) go->SetActive(true);
            StepFor(1);
        }
        PressAndSettle(c.exit, true);
        EXPECT_EQ(ActiveScene(), 1);
        EXPECT_EQ(Game().currentLevelNo, 0);
        EXPECT_EQ(Game()._LevelMode, LevelMode::BasicLevel);
        EXPECT_EQ(Save().LastplayedLevelnum, 0);
        EXPECT_EQ(Save().SimpleLevelTotalCollectedObj[0], 15);
        EXPECT_EQ(Save().BasicArtLevels.size(), 1u) << "a record was written for the challenge's number";
        EXPECT_TRUE(Shown("ChallengesPage"));
        TearDown();
        SetUp();
    }
}

// A stored last played level that is none of the game's opens the menu, with a warning.
TEST_F(GameFlowTest, AStoredLastLevelThatIsNoLevelOpensTheMenuWithAWarning) {
    struct Case {
        int level;
        int mode;
    };
    for (const Case c : {Case{0, 5}, Case{57, 0}, Case{3, 1}}) {
        SCOPED_TRACE(std::to_string(c.level) + " of mode " + std::to_string(c.mode));
        eng::LogCapture log;
        Begin(1, [&c](SaveData& d) {
            d.LastplayedLevelnum = c.level;
            d.levelMode_ = static_cast<LevelMode>(c.mode);
        });
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
        int warnings = 0;
        for (const eng::LogLine& line : log.Lines())
            warnings += line.level == eng::LogLevel::Warning && line.text.rfind("GameStartManager: ", 0) == 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_TRUE(Shown("MenuCanvas"));
        EXPECT_TRUE(Shown("BasicLevelsList"));
        ASSERT_TRUE(GameStartManager::instance->_CollectableManager);
        EXPECT_EQ(Game().currentLevelNo, 0);
        EXPECT_EQ(Save().LastplayedLevelnum, 0);
        EXPECT_EQ(Save().levelMode_, LevelMode::BasicLevel);
        TearDown();
        SetUp();
    }
}

// A completed doodle level opens the next doodle card, and the level-complete panel's next
// level starts it, for a life like any doodle start.
TEST_F(GameFlowTest, ACompletedDoodleLevelOpensTheNextOne) {
    Begin(1, [](SaveData& d) { PlayedBasicZero(d, 5, 0); });
    StartDoodleZeroFromTheMenu();
    ASSERT_EQ(Game()._LevelMode, LevelMode::DoodleLevel);
    for (ClickAbleObject* o : engine->FindObjectsOfType<ClickAbleObject>())
        if (!Shown("LevelClearPanel") && o->gameObject()->layer != 0) o->CollectThis();
    StepFor(3);
    ASSERT_TRUE(Shown("LevelClearPanel"));
    EXPECT_EQ(Save().LifeCount, 2);
    PressAndSettle("LevelClearNext", true);
    EXPECT_EQ(Game()._LevelMode, LevelMode::DoodleLevel);
    EXPECT_EQ(Game().currentLevelNo, 1);
    EXPECT_EQ(Save().LifeCount, 1);
    EXPECT_FALSE(Shown("MenuCanvas"));
}

// The top bar's restart asks first; only a confirmed restart loses the level's finds.
TEST_F(GameFlowTest, RestartAsksFirstAndOnlyAConfirmedRestartLosesTheFinds) {
    Begin(1, [](SaveData& d) { PlayedBasicZero(d, 15, 1); });
    PressAndSettle("Restart");
    EXPECT_TRUE(Shown("RestartConfirmPanel"));
    PressAndSettle("RestartCancel", true);
    EXPECT_FALSE(Shown("RestartConfirmPanel"));
    EXPECT_EQ(Save().SimpleLevelTotalCollectedObj[0], 15);
    EXPECT_FALSE(Game().IsResetLevl);
    PressAndSettle("Restart");
    PressAndSettle("RestartConfirm", true);
    EXPECT_EQ(Save().SimpleLevelTotalCollectedObj[0], 0);
    EXPECT_EQ(Game().currentLevelNo, 0);
}

// A doodle level's restart is a doodle start: it costs a life, or without one is refused
// with the out-of-lives offer.
TEST_F(GameFlowTest, ADoodleRestartCostsALifeOrShowsTheOutOfLivesOffer) {
    for (int lives : {2, 0}) {
        SCOPED_TRACE(lives);
        Begin(1, [](SaveData& d) { PlayedBasicZero(d, 5, 0); });
        StartDoodleZeroFromTheMenu();
        ASSERT_EQ(Game()._LevelMode, LevelMode::DoodleLevel);
        Save().LifeCount = lives;
        PressAndSettle("Restart");
        if (lives > 0) {
            PressAndSettle("RestartConfirm", true);
            EXPECT_EQ(Save().LifeCount, lives - 1);
            EXPECT_FALSE(Shown("MenuCanvas"));
        } else {
            EXPECT_FALSE(Shown("RestartConfirmPanel"));
            EXPECT_TRUE(Shown("OutOfLivesPanel"));
            EXPECT_EQ(Save().LifeCount, 0);
        }
        EXPECT_EQ(Game()._LevelMode, LevelMode::DoodleLevel);
        EXPECT_EQ(Game().currentLevelNo, 0);
        TearDown();
        SetUp();
    }
}

// While a challenge asks whether to restart, its clock stands; cancelled, it runs on.
TEST_F(GameFlowTest, AChallengesClockStandsWhileTheRestartAsks) {
    Begin(2, [](SaveData&) {});
    auto* clock = engine->FindObjectOfType<TimerManager>();
    ASSERT_TRUE(clock);
    ASSERT_FALSE(clock->isTimerPause);
    PressAndSettle("Restart");
    const float asked = clock->remainingTime;
    StepFor(3);
    EXPECT_FLOAT_EQ(clock->remainingTime, asked);
    PressAndSettle("RestartCancel");
    EXPECT_FALSE(Shown("RestartConfirmPanel"));
    EXPECT_LT(clock->remainingTime, asked);
    EXPECT_EQ(ActiveScene(), 2);
}

}  // namespace
