// FullScreenAdTest: a house ad shown over the play screen of the composed main scene takes
// every press while it shows: its close button lies over the play screen's Home button and a
// press on it closes the ad only; a press on the ad where a hidden object lies beneath
// collects nothing.
#include <gtest/gtest.h>

#include <optional>

#include "game/play/ClickAbleObject.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/render/Camera.h"
#include "platform/services/AdServiceOverlay.h"

namespace {

class FullScreenAdTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Play(1);
        ASSERT_TRUE(Shown("Home"));
        ASSERT_GE(StepUntil([this] { return ads().IsInterstitialReady() && ads().IsRewardedVideoAvailable(); }), 0);
    }

    eng::Vector2 CloseButton() {
        eng::PixelRect c = ads().overlay()->closeButtonRect();
        return {c.x + c.width / 2.0f, c.y + c.height / 2.0f};
    }
    void ShowAd(bool rewarded) {
        if (rewarded) ads().ShowRewardedVideo();
        else ads().ShowInterstitial();
        StepFrames(1);
        ASSERT_NE(ads().showing(), eng::AdService::FullScreen::None);
    }
    // The screen point of an open, uncollected object that no UI covers.
    std::optional<eng::Vector2> ObjectOnScreen() {
        const eng::Camera* cam = eng::Camera::main();
        const eng::Input& input = engine->Service<eng::Input>();
        for (ClickAbleObject* o : engine->FindObjectsOfType<ClickAbleObject>()) {
            eng::Vector3 s = cam->WorldToScreenPoint(o->transform().position());
            eng::Vector2 p{s.x, s.y};
            if (p.x > 40 && p.x < 500 && p.y > 200 && p.y < 760 && !input.IsPointOverUI(p)) return p;
        }
        return std::nullopt;
    }
    int Found() const { return GameManager::Instance()->CurrentLvlTotalObjCollected; }
};

TEST_F(FullScreenAdTest, CloseButtonOverTheHomeButtonClosesTheAdAndNothingElse) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
        // The close button sits on the Home button: the press would leave the level.
        ASSERT_LT((CentreOf("Home") - CloseButton()).Magnitude(), 40.0f);
        ShowAd(rewarded);
        PressAt(CloseButton());
        StepFor(1.0);
        EXPECT_EQ(ads().showing(), eng::AdService::FullScreen::None);
        EXPECT_FALSE(Shown("MenuCanvas"));
        EXPECT_TRUE(Shown("Home"));
        ASSERT_GE(StepUntil([this] { return ads().IsInterstitialReady() && ads().IsRewardedVideoAvailable(); }), 0);
    }
}

TEST_F(FullScreenAdTest, PressOnTheAdOverAnObjectCollectsNothingUntilTheAdCloses) {
    std::optional<eng::Vector2> object = ObjectOnScreen();
    ASSERT_TRUE(object) << "no hidden object in view";
    const int before = Found();
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded video" : "interstitial");
        ShowAd(rewarded);
        PressAt(*object);
        StepFor(0.5);
        EXPECT_EQ(Found(), before);
        PressAt(CloseButton());
        StepFor(0.5);
        ASSERT_GE(StepUntil([this] { return ads().IsInterstitialReady() && ads().IsRewardedVideoAvailable(); }), 0);
    }
    // With the ad gone the same press finds the object.
    PressAt(*object);
    StepFor(0.5);
    EXPECT_EQ(Found(), before + 1);
}

}  // namespace
