// Reveal component: reset and timing of the reveal, its scale, spin and fade tweens, the pop
// sound, real-time reveals while paused, the refresh flag and the loop period.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SequencingFixture.h"
#include "game/sequencing/UIAnimationsManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ParamTween.h"
#include "platform/ui/Image.h"
#include "support/SilentWav.h"

namespace {

using eng::Vector3;

// Each test builds its scene through Reveal, which replaces items and extra, so ImageOf, TweenOf
// and ExpectScaleZero refer to the latest reveal. Enabling the component already resets the items
// and reveals the first, so a test can check that state before it runs a frame.
class UIAnimationsManagerTest : public SequencingTest {
protected:
    // The clip is a real but silent file in the test's own directory. Its file name matters, since
    // pops() counts plays under the name "Pop".
    UIAnimationsManagerTest() {
        pop = engine.Service<eng::Audio>().LoadClip(testsupport::WriteSilentWav(process / "Pop.wav"));
    }

    // n hidden items with images, and a reveal over them (with an audio source) set up by setup.
    UIAnimationsManager* Reveal(int n, const std::function<void(UIAnimationsManager&)>& setup) {
        items = MakeHidden(n);
        for (auto& item : items) item->AddComponent<eng::Image>();
        // Unlike the items, this object starts out shown, so finding it hidden later proves that
        // the reveal's reset hid it.
        extra = {Make("Extra")};
        // The object is created inactive so that the lists, the clip and the test's own settings
        // are all in place before SetActive(true) enables the component and starts the reveal.
        // Settings made after that would miss the first item.
        eng::GameObject* go = Make("Reveal", false);
        go->AddComponent<eng::AudioSource>()->playOnAwake = false;
        auto* r = go->AddComponent<UIAnimationsManager>();
        r->scaleAbleItems = items;
        r->nonScaleAbleItems = extra;
        r->popClip = pop;
        setup(*r);
        go->SetActive(true);
        return r;
    }
    eng::Image* ImageOf(int i) { return items[i]->GetComponent<eng::Image>(); }
    // Finds the tween of the given type on item i, or returns null when there is none, which tests
    // use to check that a tween was not made.
    eng::ParamTweenComponent* TweenOf(int i, const char* type) {
        for (eng::ParamTweenComponent* t : eng::ParamTween::Components(items[i]))
            if (t->type == type) return t;
        return nullptr;
    }
    void ExpectScaleZero(int i) { EXPECT_EQ(items[i]->transform().localScale, Vector3(0, 0, 0)) << i; }
    // The count covers the whole test, not just the latest reveal.
    int pops() { return engine.Service<eng::Audio>().headless()->CountPlayed("Pop"); }

    std::shared_ptr<eng::AudioClip> pop;
    std::vector<eng::Ref<eng::GameObject>> items;
    std::vector<eng::Ref<eng::GameObject>> extra;
};

TEST_F(UIAnimationsManagerTest, ScaleTypeNamesAreTheTweenLibrarysOwn) {
    const std::pair<UIAnimationsManager::ScaleType, eng::Ease> cases[] = {
        {UIAnimationsManager::ScaleType::linear, eng::Ease::Linear},
        {UIAnimationsManager::ScaleType::easeOutBack, eng::Ease::OutBack},
        {UIAnimationsManager::ScaleType::easeInBack, eng::Ease::InBack},
        {UIAnimationsManager::ScaleType::easeInBounce, eng::Ease::InBounce},
        {UIAnimationsManager::ScaleType::easeOutBounce, eng::Ease::OutBounce},
        {UIAnimationsManager::ScaleType::easeOutElastic, eng::Ease::OutElastic},
        {UIAnimationsManager::ScaleType::easeInElastic, eng::Ease::InElastic},
    };
    for (const auto& [mine, lib] : cases) {
        // OutExpo is not among the expected values, so a parse that leaves its output untouched
        // cannot pass by chance.
        eng::Ease parsed = eng::Ease::OutExpo;
        EXPECT_TRUE(eng::TryParseEase(UIAnimationsManager::ScaleTypeName(mine), parsed));
        EXPECT_EQ(parsed, lib) << UIAnimationsManager::ScaleTypeName(mine);
    }
}

TEST_F(UIAnimationsManagerTest, RevealsItemsOneByOneAndShowsTheRestAtTheEnd) {
    UIAnimationsManager* r = Reveal(3, [](UIAnimationsManager& c) { c.scaleType = UIAnimationsManager::ScaleType::easeOutBack; });
    // The loop period grows with the list: 4.3 s for three items here, against 1.3 s for an empty
    // list.
    EXPECT_FLOAT_EQ(r->loopDelay, 4.3f);
    // Enabling reset everything and showed the first item at once.
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_FALSE(extra[0]->activeSelf());
    ExpectScaleZero(1);
    const double start = gameTime();
    // Two seconds are enough for everything to finish: the third item appears at about 0.6 s and
    // its 1 s tween ends at about 1.6 s.
    std::vector<double> shown = WatchShown(items, 200);
    EXPECT_NEAR(shown[1] - start, 0.3, kFrame + kEps);
    EXPECT_NEAR(shown[2] - start, 0.6, 2 * kFrame + kEps);
    // The remaining items wait for the pause after the third item as well, so they are due at
    // about 0.9 s.
    EXPECT_TRUE(extra[0]->activeSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(items[i]->transform().localScale.x, 1, 1e-4) << i;  // the 1 s tweens are over
        EXPECT_EQ(ImageOf(i)->color, eng::Color::white()) << i;        // colour untouched without fading
    }
    // One pop is played for each revealed item; the extra object adds none.
    EXPECT_EQ(pops(), 3);
}

TEST_F(UIAnimationsManagerTest, EachItemGetsItsScaleTween) {
    Reveal(1, [](UIAnimationsManager& c) {
        c.scaleTime = 0.7f;
        c.scaleType = UIAnimationsManager::ScaleType::easeOutBounce;
    });
    // No frame has to run first, because enabling reveals the first item and creates its tween at
    // once.
    eng::ParamTweenComponent* scale = TweenOf(0, "scale");
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->target(), Vector3(1, 1, 1));
    EXPECT_FLOAT_EQ(scale->time, 0.7f);
    EXPECT_EQ(scale->easeType, eng::Ease::OutBounce);
    EXPECT_FALSE(scale->ignoreTimeScale);
    EXPECT_FALSE(TweenOf(0, "rotate"));  // firstAnimType: no spin
}

// The reset hides the extra object even though there is nothing to reveal, and with an empty list
// the closing step that would show it again is never reached.
TEST_F(UIAnimationsManagerTest, EmptyListKeepsTheOtherItemsHidden) {
    UIAnimationsManager* r = Reveal(0, [](UIAnimationsManager&) {});
    Frames(300);
    EXPECT_FALSE(extra[0]->activeSelf());
    EXPECT_FLOAT_EQ(r->loopDelay, 1.3f);
}

// Despite its name, noOfRotations acts as an angle in degrees: 30 leaves the item turned by 30
// degrees about the chosen axis, not by 30 full turns.
TEST_F(UIAnimationsManagerTest, SpinsAboutTheChosenAxis) {
    const std::pair<UIAnimationsManager::AnimationType, Vector3> cases[] = {
        {UIAnimationsManager::AnimationType::secondAnimType, {30, 0, 0}},
        {UIAnimationsManager::AnimationType::thirdAnimType, {0, 30, 0}},
        {UIAnimationsManager::AnimationType::forthAnimType, {0, 0, 30}},
    };
    for (const auto& [type, target] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // The init-capture copies the value, since a structured binding cannot be captured
        // directly by a lambda before C++20.
        Reveal(1, [type = type](UIAnimationsManager& c) {
            c.animationType = type;
            c.noOfRotations = 30;
            c.scaleTime = 0.5f;
        });
        eng::ParamTweenComponent* spin = TweenOf(0, "rotate");
        ASSERT_TRUE(spin);
        EXPECT_EQ(spin->easeType, eng::Ease::Linear);
        EXPECT_FLOAT_EQ(spin->time, 0.5f);
        // The spin shares scaleTime with the scale tween, so 0.6 s takes it past its 0.5 s end and
        // the angle can be compared with the final one.
        Frames(60);
        Vector3 e = items[0]->transform().localEulerAngles();
        EXPECT_NEAR(e.x, target.x, 0.01);
        EXPECT_NEAR(e.y, target.y, 0.01);
        EXPECT_NEAR(e.z, target.z, 0.01);
    }
}

TEST_F(UIAnimationsManagerTest, FromToScalesBetweenItsValuesAndTurnsImagesWhite) {
    Reveal(2, [](UIAnimationsManager& c) {
        c.fromTo = true;
        c.scaleFrom = {0.5f, 0.5f, 1};
        c.scaleTo = {2, 2, 1};
    });
    // The second item is still waiting for its turn and shows the reset state of this mode: the
    // starting scale instead of zero, and a transparent image.
    EXPECT_EQ(items[1]->transform().localScale, Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(ImageOf(1)->color, eng::Color::clear());
    EXPECT_EQ(ImageOf(0)->color, eng::Color::white());  // the first is already revealed
    // The second item is revealed at about 0.3 s and scales for 1 s, so it is finished by 1.3 s of
    // these 1.5 s.
    Frames(150);
    EXPECT_EQ(ImageOf(1)->color, eng::Color::white());
    EXPECT_NEAR(items[1]->transform().localScale.x, 2, 1e-4);
    EXPECT_EQ(pops(), 0);  // no pop in this mode
}

TEST_F(UIAnimationsManagerTest, FadeInTakesAppearTimeSquared) {
    Reveal(1, [](UIAnimationsManager& c) {
        c.alphaChange = true;
        c.appearTime = 0.5f;  // 30 steps, 1/60 s apart
    });
    // The item itself is already shown, but its image starts fully transparent.
    EXPECT_EQ(ImageOf(0)->color.a, 0);
    Frames(13);  // 0.13 s: about half way
    // Half a second squared is 0.25 s, so a steady fade stands at about 0.13 / 0.25 = 0.52 here. A
    // fade lasting the plain 0.5 s would be at 0.26 and fail.
    EXPECT_NEAR(ImageOf(0)->color.a, 0.5f, 0.1f);
    Frames(40);
    EXPECT_EQ(ImageOf(0)->color, eng::Color::white());  // reached opaque and not beyond
}

TEST_F(UIAnimationsManagerTest, RealTimeRevealRunsWhilePausedWithoutPop) {
    // Time is stopped before the reveal is enabled, so no part of it can have run on game time.
    engine.time().timeScale = 0;
    Reveal(3, [](UIAnimationsManager& c) { c.ignoreTime = true; });
    ASSERT_TRUE(TweenOf(0, "scale"));
    EXPECT_TRUE(TweenOf(0, "scale")->ignoreTimeScale);
    // At 0.7 s all three items have had their turn, at 0, 0.3 and 0.6 s, while the closing pause
    // still holds back the extra object.
    Frames(70);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(items[i]->activeSelf()) << i;
    // The first item's 1 s tween has run for 0.7 s in a straight line, hence a scale of 0.7.
    EXPECT_NEAR(items[0]->transform().localScale.x, 0.7f, 0.02f);
    EXPECT_FALSE(extra[0]->activeSelf());
    Frames(25);  // the third pause ends at 0.9 s
    EXPECT_TRUE(extra[0]->activeSelf());
    // Real-time reveals stay silent, although the same three items give three pops in game time.
    EXPECT_EQ(pops(), 0);
}

TEST_F(UIAnimationsManagerTest, GameTimeRevealHoldsWhilePaused) {
    Reveal(3, [](UIAnimationsManager&) {});
    // Time stops only after the reveal has shown its first item. The 1 s that follows would be
    // long enough for all the pauses if they were counted in real time.
    engine.time().timeScale = 0;
    Frames(100);
    EXPECT_TRUE(items[0]->activeSelf());
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_FALSE(extra[0]->activeSelf());
}

TEST_F(UIAnimationsManagerTest, RefreshRestartsTheRevealOnTheNextFrame) {
    UIAnimationsManager* r = Reveal(2, [](UIAnimationsManager&) {});
    Frames(150);
    ASSERT_TRUE(items[1]->activeSelf());
    // The flag is a request that the component picks up during its next update and clears itself,
    // so one write gives one restart.
    r->reFresh = true;
    Frames(1);
    EXPECT_FALSE(r->reFresh);
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_FALSE(extra[0]->activeSelf());
    EXPECT_TRUE(items[0]->activeSelf());
    // One frame of a 1 s tween gives a scale of about 0.01; an item left over from the first
    // reveal would still be at 1.
    EXPECT_LT(items[0]->transform().localScale.x, 0.05f);  // scaling up again from zero
}

TEST_F(UIAnimationsManagerTest, LoopRestartsEveryLoopDelayOfGameTime) {
    UIAnimationsManager* r = Reveal(3, [](UIAnimationsManager& c) { c.inLoop = true; });
    const double start = gameTime();
    std::vector<double> restarts;
    bool wasShown = false;
    for (int f = 0; f < 1000; ++f) {  // 10 s
        Frames(1);
        bool shown = items[2]->activeSelf();
        // A restart is recognised by the last item going from shown to hidden. Starting with
        // wasShown false keeps the initial hidden state from counting as one.
        if (wasShown && !shown) restarts.push_back(gameTime() - start);
        wasShown = shown;
    }
    // With a period of 4.3 s, restarts fall at about 4.3 s and 8.6 s; the next would come at 12.9
    // s, after the 10 s watched.
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_NEAR(restarts[0], 4.3, 3 * kFrame);
    EXPECT_NEAR(restarts[1] - restarts[0], 4.3, 3 * kFrame);
    // The loop's timer is set back at each restart, so it stays below one period instead of adding
    // up to 10 s.
    EXPECT_LT(r->resetTime, 4.3f);
}

}  // namespace
