// Reduced motion: the scenes' pops, cloud partings and the miss marker keep still (a pop holds
// its final scale, clouds fade where they rest, quickly), and timed moves shrink to a cut;
// with the choice off every clip is the usual one. The choice shows from the next play on,
// also in a scene composed before it was made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/SceneClips.h"
#include "game/state/AccessSettings.h"
#include "game/state/SaveData.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/GameRun.h"

namespace {

using eng::AnimProperty;
using ClipList = std::vector<std::shared_ptr<const eng::AnimationClip>>;

// Whether any position, scale or rotation track of the clip changes its value.
bool Moves(const eng::AnimationClip& clip) {
    for (const eng::AnimationTrack& t : clip.tracks) {
        if (t.property == AnimProperty::Alpha || t.property == AnimProperty::Active ||
            t.property == AnimProperty::Custom)
            continue;
        for (const eng::Keyframe& k : t.keys)
            if (k.value != t.keys.front().value) return true;
    }
    return false;
}

ClipList Clips(const std::shared_ptr<eng::AnimatorController>& c) {
    ClipList out;
    for (const eng::AnimatorState& s : c->states) if (s.clip) out.push_back(s.clip);
    return out;
}

class ReducedMotionTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::PlayerPrefs::DeleteKey(AccessSettings::ReducedMotionKey);
        eng::AnimationClip::SetReducedMotion(false);
    }
};

TEST_F(ReducedMotionTest, PopsAndCloudPartingsKeepStillAndCloudsFadeQuickly) {
    struct Case {
        const char* name;
        std::function<ClipList()> make;
    };
    const std::vector<eng::Vector2> rests = {{-3, 1}, {0, 2}, {4, -1}};
    const Case cases[] = {
        {"panel pop", [] { return ClipList{SceneClips::PopIn()}; }},
        {"clouds away", [&] { return ClipList{SceneClips::CloudsAway(1.6f, rests, [] {}, 0.93f)}; }},
        {"found popup", [] { return Clips(SceneClips::FoundPopup()); }},
        {"miss marker", [] { return Clips(SceneClips::CrossMarker([](eng::AnimationClip&) {})); }},
        {"one cloud", [] { return Clips(SceneClips::CloudHide(-3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipList clips = c.make();
        bool moves = false;
        for (const auto& clip : clips) moves = moves || Moves(*clip);
        EXPECT_TRUE(moves);
        AccessSettings::SetReducedMotion(true);
        for (const auto& clip : clips) {
            const auto played = eng::AnimationClip::ToPlay(clip);
            EXPECT_FALSE(Moves(*played)) << clip->name;
            EXPECT_EQ(played->events.size(), clip->events.size()) << clip->name << " lost its timeline calls";
        }
        AccessSettings::SetReducedMotion(false);
        for (const auto& clip : clips) EXPECT_EQ(eng::AnimationClip::ToPlay(clip), clip);
    }
    AccessSettings::SetReducedMotion(true);
    int done = 0;
    const auto clouds = eng::AnimationClip::ToPlay(SceneClips::CloudsAway(1.6f, rests, [&] { ++done; }));
    EXPECT_FLOAT_EQ(clouds->Duration(), SceneClips::kFadeSeconds);
    // The veil beneath the clouds fades with them.
    const auto veiled = eng::AnimationClip::ToPlay(SceneClips::CloudsAway(1.6f, rests, [] {}, 0.93f));
    bool veilFades = false;
    for (const eng::AnimationTrack& t : veiled->tracks)
        veilFades = veilFades || (t.path == "Veil" && t.keys.back().value == 0 &&
                                  t.keys.back().time <= SceneClips::kFadeSeconds);
    EXPECT_TRUE(veilFades);
    ASSERT_EQ(clouds->events.size(), 1u);  // the clouds are still taken away at the end
    EXPECT_FLOAT_EQ(clouds->events[0].time, SceneClips::kFadeSeconds);
    clouds->events[0].calls.Invoke();
    EXPECT_EQ(done, 1);
}

TEST_F(ReducedMotionTest, TimedMovesBecomeACut) {
    struct Case {
        bool reduced;
        float seconds, want;
    };
    const Case cases[] = {{false, 1, 1}, {false, 0.05f, 0.05f}, {true, 1, AccessSettings::kCutSeconds},
                          {true, 0.05f, 0.05f}, {true, 0, 0}};
    for (const Case& c : cases) {
        AccessSettings::SetReducedMotion(c.reduced);
        EXPECT_FLOAT_EQ(AccessSettings::Motion(c.seconds), c.want) << c.reduced << " " << c.seconds;
    }
}

// The first object of that name, shown or not.
eng::GameObject* Any(testsupport::GameRun& game, const std::string& name) {
    for (eng::GameObject* go : game.engine().AllObjects(true))
        if (go->name == name) return go;
    return nullptr;
}

// Reduced motion switched on on the settings page of a menu composed with full motion: the
// next panel to open shows its card at its size at once, where with full motion it pops in.
TEST_F(ReducedMotionTest, ChoiceMadeOnTheSettingsPageShowsInTheSceneAlreadyLoaded) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "switched to reduced motion" : "full motion");
        testsupport::GameRun game(540, 960);
        game.Start(1, [](SaveData& record) {
            testsupport::GameRun::PastTutorial(record);
            record.LifeCount = 0;
        });
        ASSERT_TRUE(game.WaitFor("TapToPlayScreen"));
        game.Click("TapToPlayScreen");
        game.Seconds(0.5);
        ASSERT_TRUE(game.Click("Home"));
        game.Seconds(0.5);
        ASSERT_TRUE(game.Click("Tab_Settings"));
        if (reduce) {
            ASSERT_TRUE(game.Click("ReducedMotionToggle"));
        }
        EXPECT_EQ(AccessSettings::reducedMotion(), reduce);
        ASSERT_TRUE(game.Click("Tab_Levels"));
        ASSERT_TRUE(game.Click("ModeTab_Doodle"));
        ASSERT_TRUE(game.Click("DoodleCard_0"));  // no lives: the out-of-lives panel opens
        ASSERT_TRUE(game.Shown("OutOfLivesPanel"));
        const eng::GameObject* card = game.Find("OutOfLivesPanel")->transform().Find("Card");
        ASSERT_TRUE(card);
        if (reduce) {
            EXPECT_FLOAT_EQ(card->transform().localScale.x, 1);
        } else {
            EXPECT_LT(card->transform().localScale.x, 0.9f) << "not popping in";
        }
    }
}

// The same on the play screen: the new area's picture, popped over 0.4 s with full motion,
// is at its size after a cut once reduced motion is chosen, and no longer overshoots.
TEST_F(ReducedMotionTest, NewAreaPictureIsACutOnceReducedMotionIsChosen) {
    testsupport::GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    eng::GameObject* panel = Any(game, "AreaUnlockedPanel");
    ASSERT_TRUE(panel);
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce);
        AccessSettings::SetReducedMotion(reduce);
        panel->SetActive(true);
        float atCut = 0, most = 0;
        for (int frame = 1; frame <= 30; ++frame) {
            game.Frames(1);
            const float scale = Any(game, "AreaImage")->transform().localScale.x;
            if (frame == 9) atCut = scale;  // just past a cut's tenth of a second
            most = std::max(most, scale);
        }
        if (reduce) {
            EXPECT_NEAR(atCut, 1, 0.01f);
            EXPECT_LE(most, 1.001f) << "overshoots";
        } else {
            EXPECT_GT(most, 1.05f) << "no pop";
        }
        panel->SetActive(false);
        game.Seconds(0.6);
    }
}

}  // namespace
