// ConsentScreenTest: the composed consent screen fills its bar and counts the percentage up
// while it waits for the main scene.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

TEST(ConsentScreen, BarFillsAndTheLabelShowsItsPercentage) {
    GameRun game(540, 960);
    game.Start(0);
    eng::GameObject* bar = game.Find("Bar");
    eng::GameObject* percent = game.Find("Percent");
    ASSERT_TRUE(bar && percent);
    float last = -1;
    for (double t : {0.5, 1.0, 1.5}) {
        game.Seconds(0.5);
        SCOPED_TRACE(t);
        const float fill = bar->GetComponent<eng::Image>()->fillAmount;
        EXPECT_GT(fill, last) << "the bar does not fill";
        last = fill;
        // The label reads the fill before this frame's animation step moves it on.
        const std::string text = percent->GetComponent<eng::Text>()->text;
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.back(), '%');
        EXPECT_NEAR(std::stoi(text), fill * 100, 2) << text;
    }
    EXPECT_GT(last, 0.5f);
}

}  // namespace
