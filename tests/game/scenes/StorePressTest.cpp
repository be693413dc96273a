// Presses in the play screen's store, played in the composed scene: the store's own buttons
// take their presses, and the store opens again each time an empty help item is pressed.
#include <gtest/gtest.h>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/GameRun.h"

using testsupport::GameRun;

namespace {

// A run in basic level 0 with no compass in stock.
void NoCompass(GameRun& game) {
    ASSERT_TRUE(game.StartPlaying(1));
    GameManager::Instance()->TotalCampassCounter = 0;
    SaveData::Instance->CampassHelpCount = 0;
}

}  // namespace

// "Free life" is the topmost graphic at its centre and its press asks for a video (none is
// loaded in this run, so the notice shows).
TEST(StorePress, FreeLifeTakesItsPress) {
    GameRun game(540, 960);
    NoCompass(game);
    ASSERT_TRUE(game.Click("CompassBtn"));
    game.Seconds(0.5);
    ASSERT_TRUE(game.Click("CompassOfferClose"));
    game.Seconds(0.5);
    eng::GameObject* life = game.Find("StoreWatchVideoForLife");
    ASSERT_TRUE(life);
    eng::Graphic* top =
        game.engine().Service<eng::EventSystem>().RaycastTop(eng::RectTransform::Ensure(life)->ScreenCenter());
    ASSERT_TRUE(top);
    EXPECT_EQ(top->gameObject()->name, "StoreWatchVideoForLife");
    ASSERT_TRUE(game.Click("StoreWatchVideoForLife"));
    game.Frames(5);
    EXPECT_TRUE(game.Shown("AdNotAvailablePanel"));
}

// An empty compass opens its offer over the store each time it is pressed, after both closed.
TEST(StorePress, EmptyCompassOpensTheStoreAgainAfterItClosed) {
    GameRun game(540, 960);
    NoCompass(game);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(game.Click("CompassBtn"));
        game.Seconds(0.5);
        EXPECT_TRUE(game.Shown("InGameStore"));
        EXPECT_TRUE(game.Shown("CompassOffer"));
        ASSERT_TRUE(game.Click("CompassOfferClose"));
        game.Seconds(0.5);
        ASSERT_TRUE(game.Click("CloseStore"));
        game.Seconds(0.5);
        EXPECT_FALSE(game.Shown("InGameStore"));
    }
}
