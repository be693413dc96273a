// NoVideoNoticeTest: when no video can be shown, the "No video right now" notice is the
// topmost thing on the screen, above every panel that asks for a video: the help-item offers
// on the play screen and the home menu's out-of-lives panel, which lie on different canvases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/scenes/GameSceneFixture.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"

namespace {

struct Case {
    const char* name;
    int scene;                         // where the panel is
    std::vector<const char*> presses;  // controls pressed in turn; the last asks for the video
};

class NoVideoNoticeTest : public GameSceneTest, public ::testing::WithParamInterface<Case> {
protected:
    // Whether the topmost graphic at the point belongs to the named object or its children.
    bool TopmostIsIn(eng::Vector2 at, const std::string& name) {
        eng::Graphic* top = engine->Service<eng::CanvasService>().Raycast(at);
        for (const eng::GameObject* g = top ? top->gameObject() : nullptr; g; g = g->transform().parent())
            if (g->name == name) return true;
        return false;
    }
};

TEST_P(NoVideoNoticeTest, NoticeIsDrawnAboveThePanelThatAsked) {
    const Case& c = GetParam();
    ads().SetMode(eng::AdsMode::NoFill);
    SaveData& save = *SaveData::Instance;
    save.MGlassHelpCount = save.CampassHelpCount = save.TimerHelpCout = 0;
    save.LifeCount = 0;
    Play(c.scene);
    StepFor(2.0);  // the level hands the help buttons over
    for (const char* control : c.presses) {
        ASSERT_TRUE(Shown(control)) << control;
        Press(control);
        StepFor(0.6);  // panels pop in
    }
    ASSERT_TRUE(Shown("AdNotAvailablePanel"));
    EXPECT_TRUE(TopmostIsIn(CentreOf("AdNotAvailablePanel"), "AdNotAvailablePanel"));
    StepFor(2.1);
    EXPECT_FALSE(Shown("AdNotAvailablePanel"));
}

INSTANTIATE_TEST_SUITE_P(
    PanelsAskingForAVideo, NoVideoNoticeTest,
    ::testing::Values(Case{"GlassOffer", 1, {"MagnifyGlassBtn", "MGlassOfferWatch"}},
                      Case{"CompassOffer", 1, {"CompassBtn", "CompassOfferWatch"}},
                      Case{"TimerOffer", 2, {"TimerBtn", "TimerOfferWatch"}},
                      Case{"OutOfLives", 1, {"Home", "ModeTab_Doodle", "DoodleCard_0", "WatchVideoForLife"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
