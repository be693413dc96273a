// GameManager: the values of a fresh game state and the single object behind Instance().
#include <gtest/gtest.h>

#include "game/state/GameManager.h"

TEST(GameManager, FirstUseCreatesTheInitialStateOnce) {
    GameManager::instance.reset();  // as at process start
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->currentLevelNo, 0);
    EXPECT_EQ(gm->_LevelMode, LevelMode::BasicLevel);
    EXPECT_TRUE(gm->isTutorial);
    EXPECT_TRUE(gm->isVibrate);
    EXPECT_TRUE(gm->isHardChallange);
    for (bool flag : {gm->isSaveDataTesting, gm->isShowingUI, gm->PowerUpIsActive, gm->IsResetLevl, gm->startAdTimer,
                      gm->isChallageMode, gm->IsDoodleArt, gm->PlayUserChoiseLevel, gm->Initialized})
        EXPECT_FALSE(flag);
    for (int counter : {gm->CurrentLvlUnloakedArea, gm->CurrentLvlTotalObjCollected, gm->TotalMagnifiGlassCounter,
                        gm->TotalCampassCounter, gm->TotalTimerCounter})
        EXPECT_EQ(counter, 0);

    // Later calls hand back the same object with whatever was written in between.
    gm->IsResetLevl = true;
    gm->currentLevelNo = 7;
    EXPECT_EQ(GameManager::Instance(), gm);
    EXPECT_TRUE(GameManager::Instance()->IsResetLevl);
    EXPECT_EQ(GameManager::Instance()->currentLevelNo, 7);
    GameManager::instance.reset();
}
