// LabelFitTest: every label of the composed scenes fits its box on a small and on a tall
// phone screen: the play HUD of each gameplay scene, every panel of it opened in turn, the
// home menu's pages, and the texts that are filled in as play goes (the reminder), at each
// of the player's text sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/AreaUnloackManager.h"
#include "game/state/AccessSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LabelCheck.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

struct Screen {
    int width, height;
};
const Screen kScreens[] = {{540, 960}, {1170, 2532}};
const TextSize kTextSizes[] = {TextSize::Normal, TextSize::Large, TextSize::Larger};

// Fails the test with one line per label that does not fit, under a trace naming the view.
void ExpectAllFit(GameRun& game, const std::string& view) {
    game.Seconds(0.5);  // a panel's card has popped in
    for (const eng::LabelCheck::Overflow& o : eng::LabelCheck::Overflowing(game.engine()))
        ADD_FAILURE() << view << " at " << game.width() << "x" << game.height() << ", "
                      << AccessSettings::Name(AccessSettings::textSize()) << " text: " << o.Describe();
}

void HiddenBelow(eng::GameObject* go, std::vector<eng::GameObject*>& out) {
    for (eng::GameObject* child : go->transform().children()) {
        if (!child->activeSelf()) out.push_back(child);
        HiddenBelow(child, out);
    }
}

// The panels of a scene: objects with a "Card" child, each opened alone with every part of
// it shown (the store's sections, which the help item that opens it chooses, too).
void ExpectEveryPanelFits(GameRun& game, const std::string& scene) {
    std::vector<eng::GameObject*> panels;
    for (eng::GameObject* go : game.engine().AllObjects(true))
        if (!go->activeSelf() && go->transform().Find("Card")) panels.push_back(go);
    EXPECT_FALSE(panels.empty());
    for (eng::GameObject* panel : panels) {
        std::vector<eng::GameObject*> parts;
        HiddenBelow(panel, parts);
        panel->SetActive(true);
        for (eng::GameObject* part : parts) part->SetActive(true);
        ExpectAllFit(game, scene + ", " + panel->name);
        for (eng::GameObject* part : parts) part->SetActive(false);
        panel->SetActive(false);
    }
}

// One test per text size: each composes every play scene on both screens, a long run.
class PlaySceneLabels : public ::testing::TestWithParam<TextSize> {};

TEST_P(PlaySceneLabels, EveryLabelOfThePlayScenesFitsItsBox) {
    for (const Screen& s : kScreens)
        for (int scene : {1, 2, 3}) {
            GameRun game(s.width, s.height);
            game.Start(scene, GameRun::PastTutorial);
            AccessSettings::SetTextSize(GetParam());
            const std::string name = "scene " + std::to_string(scene);
            ASSERT_TRUE(game.WaitFor("TapToPlayScreen")) << name;
            ExpectAllFit(game, name + ", tap to play");
            game.Click("TapToPlayScreen");
            game.Seconds(1);
            ExpectAllFit(game, name + ", playing");
            ExpectEveryPanelFits(game, name);
        }
}

INSTANTIATE_TEST_SUITE_P(TextSizes, PlaySceneLabels, ::testing::ValuesIn(kTextSizes),
                         [](const ::testing::TestParamInfo<TextSize>& info) {
                             return std::string(AccessSettings::Name(info.param));
                         });

TEST(LabelFit, TheReminderFitsItsBox) {
    for (TextSize size : kTextSizes)
    for (const Screen& s : kScreens) {
        GameRun game(s.width, s.height);
        ASSERT_TRUE(game.StartPlaying(1));
        AccessSettings::SetTextSize(size);
        eng::GameObject* areas = game.Find("AreaManager");
        ASSERT_TRUE(areas);
        areas->GetComponent<AreaUnloackManager>()->ShowAdsDailogBox();
        ASSERT_TRUE(game.Shown("ReminderPanel"));
        ExpectAllFit(game, "reminder");
    }
}

TEST(LabelFit, EveryPageOfTheHomeMenuFitsItsBox) {
    for (TextSize size : kTextSizes)
    for (const Screen& s : kScreens) {
        GameRun game(s.width, s.height);
        ASSERT_TRUE(game.StartPlaying(1));
        AccessSettings::SetTextSize(size);
        ASSERT_TRUE(game.Click("Home"));
        game.Seconds(0.5);
        for (const char* tab : {"Tab_Levels", "ModeTab_Doodle", "ModeTab_Premium", "Tab_Challenges", "Tab_Settings"}) {
            game.Click(tab);
            game.Seconds(0.5);
            ExpectAllFit(game, std::string("menu, ") + tab);
        }
    }
}

}  // namespace
