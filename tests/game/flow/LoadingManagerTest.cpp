// Loading screen: the held-back load by name, progress on the bar and in the log, activation
// allowed only from 0.85, and an unknown scene name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "game/flow/LoadingManager.h"
#include "platform/core/TextFormat.h"

namespace {

class LoadingManagerTest : public ScreenFlowTest {
protected:
    void BootLoading(const std::string& levelName) {
        Boot([this, levelName](eng::Engine& e) {
            bar = e.CreateGameObject("Bar")->AddComponent<eng::Image>();
            bar->fillAmount = 0.42f;
            eng::GameObject* go = e.CreateGameObject("Loading");
            go->SetActive(false);
            loading = go->AddComponent<LoadingManager>();
            loading->loadingBar = bar;
            loading->levelName = levelName;
            go->SetActive(true);
        });
    }
    std::vector<std::string> ProgressLines() const {
        std::vector<std::string> out;
        for (const auto& l : log.Lines())
            if (l.text.rfind("current progress ", 0) == 0) out.push_back(l.text);
        return out;
    }

    eng::LogCapture log;
    eng::Ref<eng::Image> bar;
    eng::Ref<LoadingManager> loading;
};

TEST_F(LoadingManagerTest, FollowsTheLoadFrameByFrameAndLetsItActivate) {
    BootLoading("Easy");
    std::vector<float> fills;
    for (int i = 0; i < 10 && activeScene() != 2; ++i) {
        Frames(1);
        if (bar) fills.push_back(bar->fillAmount);
    }
    EXPECT_EQ(activeScene(), 2);
    EXPECT_FALSE(loading);
    // The load was asked for in the first frame and rises from the end of the second; the bar of
    // the frame that reached 0.9 went with its scene.
    ASSERT_EQ(fills.size(), 4u);
    const float expectedFills[] = {0, 0, 0.3f, 0.6f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(fills[i], expectedFills[i], 1e-6) << i;
    std::vector<std::string> lines = ProgressLines();
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i], "current progress " + eng::TextFormat::Number(fills[i]));
    EXPECT_EQ(lines[0], "current progress 0");
    EXPECT_EQ(lines[4], "current progress 0.9");
}

TEST_F(LoadingManagerTest, ActivationIsAllowedOnlyFromProgress085) {
    scenes().SetLoadFrames(20);  // steps of 0.045: 0.81, then 0.855
    BootLoading("Main");
    Frames(1);  // the routine started at progress 0
    ASSERT_TRUE(loading->asyncOperation);
    std::shared_ptr<eng::AsyncOperation> op = loading->asyncOperation;
    bool sawBelow = false, sawBetween = false;
    while (!op->isDone() && engine.time().frameCount < 100) {
        float seen = op->progress();
        Frames(1);  // the routine reads `seen` in this frame
        if (seen < 0.85f) {
            sawBelow = true;
            EXPECT_FALSE(op->allowSceneActivation) << seen;
        } else {
            sawBetween = true;
            EXPECT_TRUE(op->allowSceneActivation) << seen;
        }
    }
    EXPECT_TRUE(sawBelow);
    EXPECT_TRUE(sawBetween);
    EXPECT_EQ(activeScene(), 1);
}

TEST_F(LoadingManagerTest, LoadHeldBelow085NeverActivates) {
    scenes().SetLoadFrames(1000);
    BootLoading("Main");
    Frames(900);  // progress 0.81
    ASSERT_TRUE(loading);
    EXPECT_LT(loading->asyncOperation->progress(), 0.85f);
    EXPECT_FALSE(loading->asyncOperation->allowSceneActivation);
    EXPECT_EQ(activeScene(), 0);
}

TEST_F(LoadingManagerTest, UnknownSceneNameLeavesTheScreenAsItIs) {
    BootLoading("Nowhere");
    Frames(30);
    EXPECT_EQ(activeScene(), 0);
    ASSERT_TRUE(loading);
    EXPECT_TRUE(loading->asyncOperation->failed());
    EXPECT_TRUE(ProgressLines().empty());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
}

}  // namespace
