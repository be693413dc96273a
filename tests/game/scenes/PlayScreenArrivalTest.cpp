// PlayScreenArrivalTest: the change from the consent screen to the play screen as a player
// meets it. The countdown composes the main scene a part at a time and has the level's
// pictures, and the tiles of the level picture its camera first shows, decoded on workers;
// the play screen's first frame then decodes none of them itself.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TiledPicture.h"
#include "platform/scene/SceneManager.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

// Frames until the main scene is active (the consent screen's countdown and the load); false
// when it never is.
bool ToThePlayScreen(GameRun& game) {
    auto& scenes = game.engine().Service<eng::SceneManager>();
    for (int i = 0; i < 400 && scenes.GetActiveSceneBuildIndex() != 1; ++i) game.Frames(1);
    return scenes.GetActiveSceneBuildIndex() == 1;
}

TEST(PlayScreenArrival, TheFirstFrameOfThePlayScreenDecodesNoPictureItself) {
    GameRun game(540, 960);
    game.Start(0);
    ASSERT_TRUE(ToThePlayScreen(game));
    const long long before = eng::ImageFile::decodedInPlace();
    game.Frames(1);  // the level is made and drawn for the first time
    EXPECT_EQ(eng::ImageFile::decodedInPlace(), before);
    const auto pictures = game.engine().FindObjectsOfType<eng::TiledPicture>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_GT(pictures[0]->loadedTileCount(), 0);  // its tiles in view were drawn
    EXPECT_LT(pictures[0]->loadedTileCount(), pictures[0]->rows * pictures[0]->columns);
}

TEST(PlayScreenArrival, TheCountdownComposesTheMainSceneOverSeveralFrames) {
    GameRun game(540, 960);
    game.Start(0);
    auto& scenes = game.engine().Service<eng::SceneManager>();
    int framesComposing = 0;
    for (int i = 0; i < 200 && !scenes.composedAhead(1); ++i) {
        const size_t before = game.engine().AllObjects(true).size();
        game.Frames(1);
        if (game.engine().AllObjects(true).size() > before) ++framesComposing;
    }
    ASSERT_TRUE(scenes.composedAhead(1));
    EXPECT_GE(framesComposing, 2);
    EXPECT_EQ(scenes.GetActiveSceneBuildIndex(), 0);  // all of it while the consent screen shows
}

}  // namespace
