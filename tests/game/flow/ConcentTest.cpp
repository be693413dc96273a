// Consent screen: the percentage label, the delayed background load of scene 1, and the
// restart of the wait on every enable.
#include <gtest/gtest.h>

#include "ScreenFlowFixture.h"
#include "game/flow/Concent.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"

namespace {

class ConcentTest : public ScreenFlowTest {
protected:
    // Scene 0 with a consent component, a bar and a label.
    void BootConsent(float delay) {
        Boot([this, delay](eng::Engine& e) {
            bar = e.CreateGameObject("Bar")->AddComponent<eng::Image>();
            label = e.CreateGameObject("Label")->AddComponent<eng::Text>();
            eng::GameObject* go = e.CreateGameObject("Consent");
            go->SetActive(false);  // filled in before it is enabled, as a stored scene is
            concent = go->AddComponent<Concent>();
            concent->delay = delay;
            concent->loadingBar = bar;
            concent->loadingText = label;
            go->SetActive(true);
        });
    }

    eng::Ref<eng::Image> bar;
    eng::Ref<eng::Text> label;
    eng::Ref<Concent> concent;
};

TEST_F(ConcentTest, ShowsTheBarsFillAsAWholePercentage) {
    const struct {
        float fill;
        const char* text;
    } cases[] = {
        {0, "%"}, {0.004f, "%"}, {0.005f, "1%"}, {0.5f, "50%"}, {0.123f, "12%"}, {0.996f, "100%"}, {1, "100%"},
    };
    BootConsent(10);
    for (const auto& c : cases) {
        bar->fillAmount = c.fill;
        Frames(1);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, c.text) << c.fill;
    }
}

TEST_F(ConcentTest, MissingBarOrLabelIsSkipped) {
    BootConsent(10);
    concent->loadingBar = nullptr;
    Frames(2);
    EXPECT_EQ(label->text, "");
}

TEST_F(ConcentTest, KeepsTheScreenAwakeAt60FramesPerSecond) {
    eng::Application::SetSleepTimeout(30);
    eng::Time::SetTargetFrameRate(30);
    BootConsent(10);
    Frames(1);
    EXPECT_EQ(eng::Application::sleepTimeout(), eng::Application::kNeverSleep);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    eng::Application::SetSleepTimeout(eng::Application::kSystemSetting);
}

TEST_F(ConcentTest, LoadsScene1AfterTheDelayInGameTime) {
    BootConsent(0.5f);
    double started = TimeWhen([&] { return concent && concent->_async; });
    EXPECT_NEAR(started, 0.5, kFrame + 1e-6);
    EXPECT_EQ(concent->_async->sceneBuildIndex(), 1);
    EXPECT_GT(TimeWhen([&] { return activeScene() == 1; }, 20), 0);
    EXPECT_FALSE(concent);  // the consent screen is gone with its scene
}

TEST_F(ConcentTest, Scene1IsComposedWhileTheScreenCountsDownAndComesAliveWithTheLoad) {
    BootConsent(0.5f);
    Frames(eng::SceneManager::kAheadDelayFrames + 1);
    EXPECT_TRUE(scenes().composedAhead(1));
    EXPECT_EQ(engine.Find("MainMarker"), nullptr);  // made, but held lifeless
    EXPECT_FALSE(concent->_async);                   // the load itself still waits for the delay
    EXPECT_GT(TimeWhen([&] { return activeScene() == 1; }, 100), 0.5);
    int markers = 0;
    for (eng::GameObject* go : engine.AllObjects(true)) markers += go->name == "MainMarker";
    EXPECT_EQ(markers, 1);  // the load took what was composed ahead
}

TEST_F(ConcentTest, ZeroDelayStartsTheLoadOnTheFirstFrameAfterEnabling) {
    BootConsent(0);
    EXPECT_FALSE(concent->_async);  // enabled while the scene was composed
    Frames(1);
    ASSERT_TRUE(concent->_async);
    EXPECT_EQ(concent->_async->sceneBuildIndex(), 1);
}

TEST_F(ConcentTest, PausedGameHoldsTheLoad) {
    BootConsent(0.2f);
    eng::Time::SetTimeScale(0);
    Frames(100);
    EXPECT_FALSE(concent->_async);
    eng::Time::SetTimeScale(1);
    EXPECT_GT(TimeWhen([&] { return concent->_async != nullptr; }), 0);
}

TEST_F(ConcentTest, EveryEnableStartsTheWaitAgain) {
    BootConsent(0.3f);
    Frames(20);  // 0.2 s into the wait
    concent->gameObject()->SetActive(false);
    Frames(50);
    EXPECT_FALSE(concent->_async);  // the wait stopped with the object
    concent->gameObject()->SetActive(true);
    double enabledAt = engine.time().time;
    double started = TimeWhen([&] { return concent->_async != nullptr; });
    EXPECT_NEAR(started - enabledAt, 0.3, kFrame + 1e-6);
}

}  // namespace
