// Reduced motion: the scenes' pops, cloud partings and the miss marker keep still (a pop holds
// its final scale, clouds fade where they rest, quickly), and timed moves shrink to a cut;
// with the choice off every clip is the usual one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/SceneClips.h"
#include "game/state/AccessSettings.h"
#include "platform/storage/PlayerPrefs.h"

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
    void TearDown() override { eng::PlayerPrefs::DeleteKey(AccessSettings::ReducedMotionKey); }
};

TEST_F(ReducedMotionTest, PopsAndCloudPartingsKeepStillAndCloudsFadeQuickly) {
    struct Case {
        const char* name;
        std::function<ClipList()> make;
    };
    const std::vector<eng::Vector2> rests = {{-3, 1}, {0, 2}, {4, -1}};
    const Case cases[] = {
        {"panel pop", [] { return ClipList{SceneClips::PopIn()}; }},
        {"clouds away", [&] { return ClipList{SceneClips::CloudsAway(1.6f, rests, [] {})}; }},
        {"found popup", [] { return Clips(SceneClips::FoundPopup()); }},
        {"miss marker", [] { return Clips(SceneClips::CrossMarker([](eng::AnimationClip&) {})); }},
        {"one cloud", [] { return Clips(SceneClips::CloudHide(-3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool movedBefore = false;
        for (const auto& clip : c.make()) movedBefore = movedBefore || Moves(*clip);
        EXPECT_TRUE(movedBefore);
        AccessSettings::SetReducedMotion(true);
        for (const auto& clip : c.make()) EXPECT_FALSE(Moves(*clip)) << clip->name;
        AccessSettings::SetReducedMotion(false);
    }
    AccessSettings::SetReducedMotion(true);
    int done = 0;
    auto clouds = SceneClips::CloudsAway(1.6f, rests, [&] { ++done; });
    EXPECT_FLOAT_EQ(clouds->Duration(), SceneClips::kFadeSeconds);
    ASSERT_EQ(clouds->events.size(), 1u);  // the clouds are still taken away at the end
    EXPECT_FLOAT_EQ(clouds->events[0].time, SceneClips::kFadeSeconds);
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

}  // namespace
