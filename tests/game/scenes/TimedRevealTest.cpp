// The play screens' timed reveals and tweened pieces, played in the composed scenes: panel
// pieces that follow their card in (the buttons there at once), the pulsing call to tap and
// the strip name's hop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/GameRun.h"

using testsupport::GameRun;

namespace {

// The first object of that name, shown or not.
eng::GameObject* Any(GameRun& game, const std::string& name) {
    for (eng::GameObject* go : game.engine().AllObjects(true))
        if (go->name == name) return go;
    return nullptr;
}

float ScaleOf(GameRun& game, const std::string& name) {
    eng::GameObject* go = Any(game, name);
    return go ? go->transform().localScale.x : -1;
}

}  // namespace

// A panel opened: its buttons take presses from the first frame, its picture or name comes a
// moment later, and a reveal that removes itself is gone once done.
TEST(TimedReveal, PanelPiecesFollowTheCardWhileTheButtonsAreThereAtOnce) {
    struct Case {
        int scene;
        const char* panel;
        const char* button;  // shown from the first frame
        const char* late;    // hidden on the first frame, shown within half a second
        const char* gone;    // removed once the reveal is done, or null
    };
    const Case cases[] = {{1, "LevelClearPanel", "LevelClearNext", "NextLevelName", nullptr},
                          {2, "ChallengeCompletePanel", "ChallengeDone", "Picture", "PictureReveal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        GameRun game(540, 960);
        ASSERT_TRUE(game.StartPlaying(c.scene));
        eng::GameObject* panel = Any(game, c.panel);
        ASSERT_TRUE(panel);
        panel->SetActive(true);
        game.Frames(1);
        EXPECT_TRUE(game.Shown(c.button));
        EXPECT_FALSE(game.Shown(c.late)) << "shown with the card";
        game.Seconds(0.5);
        EXPECT_TRUE(game.Shown(c.late)) << "still hidden";
        if (c.gone) EXPECT_FALSE(Any(game, c.gone)) << "the reveal stayed";
    }
}

// The level-clear panel shows the next level's picture at once, its name after it.
TEST(TimedReveal, LevelClearShowsThePictureFirst) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    Any(game, "LevelClearPanel")->SetActive(true);
    game.Frames(1);
    EXPECT_TRUE(game.Shown("NextLevelImage"));
    EXPECT_FALSE(game.Shown("NextLevelName"));
}

// Every opening of the new-area panel pops the area's picture in from nothing.
TEST(TimedReveal, NewAreaPicturePopsInAtEachOpening) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    eng::GameObject* panel = Any(game, "AreaUnlockedPanel");
    ASSERT_TRUE(panel);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        panel->SetActive(true);
        game.Frames(2);
        EXPECT_LT(ScaleOf(game, "AreaImage"), 0.5f) << "not popping in";
        EXPECT_TRUE(game.Shown("Travel"));
        game.Seconds(0.8);
        EXPECT_NEAR(ScaleOf(game, "AreaImage"), 1, 0.01f);
        panel->SetActive(false);
        game.Frames(1);
    }
}

// "Tap to play" grows and shrinks again for as long as it waits.
TEST(TimedReveal, TapToPlayPulses) {
    GameRun game(540, 960);
    game.Start(1, GameRun::PastTutorial);
    ASSERT_TRUE(game.WaitFor("TapToPlayScreen"));
    float low = 10, high = 0;
    for (int i = 0; i < 150; ++i) {
        game.Frames(1);
        eng::GameObject* text = game.Find("TapToPlayScreen")->transform().Find("Text");
        low = std::min(low, text->transform().localScale.x);
        high = std::max(high, text->transform().localScale.x);
    }
    EXPECT_GT(high, 1.08f);
    EXPECT_LT(low, 1.02f);
    EXPECT_LT(high, 1.3f);
}

// A strip entry's name hops up out of the entry and lands above the strip.
TEST(TimedReveal, StripNameHopsIntoPlace) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    eng::GameObject* entry = game.Find("StripContent")->transform().children().front();
    eng::GameObject* names = entry->transform().Find("NameHolder");
    ASSERT_TRUE(names);
    game.Tap(eng::RectTransform::Ensure(entry->transform().Find("Icon"))->ScreenCenter());
    ASSERT_TRUE(names->activeInHierarchy());
    float highest = names->transform().localPosition.y;
    EXPECT_LT(highest, 100) << "shown in place, no hop";
    for (int i = 0; i < 70; ++i) {
        game.Frames(1);
        highest = std::max(highest, names->transform().localPosition.y);
    }
    EXPECT_GT(highest, 200);
    EXPECT_NEAR(names->transform().localPosition.y, 110, 0.5f);
}
