// Jump icon: after a collecting tap only the icon of the collected kind flies, 0.3 s later,
// from the tap point to its resting place; it lands about 1.0 s after the tap with a pulse of
// its entry and the collect sound. Overlapping flights each land; disabled icons stay put.
#include <gtest/gtest.h>

#include <cmath>

#include "HudFixture.h"
#include "game/state/AccessSettings.h"

namespace {

// Raises the jump event as a collecting tap would and follows the icons through delay, flight and
// landing. The event carries a kind and a tap point; an enabled icon whose scrollViewID matches
// shows itself at that point after 0.3 seconds, flies to its resting place, hides, pulses its
// entry and plays the landing clip. Sounds must be called before a flight whose landing is to be
// heard. Tests that measure a flight first step 30 frames, since the first showing makes every
// entry pulse as well.
class JumpIconTest : public HudFixture {};

// Compares the x and z scale with 1. A pulse may pass through scale 1 on its way, so one still
// frame does not prove that an entry is at rest.
bool Pulsing(const eng::GameObject* entry) {
    const eng::Vector3 s = entry->transform().localScale;
    return std::fabs(s.x - 1) > 1e-3f || std::fabs(s.z - 1) > 1e-3f;
}

TEST_F(JumpIconTest, OnlyTheCollectedKindsIconFliesFromTheTapPointAndLandsAfterAboutOneSecond) {
    Sounds();
    std::vector<Entry> entries = Strip(3);
    Step(30);  // past the first-show pulse
    // Read before the tap, because the flight moves this same transform and must bring it back
    // here.
    const eng::Vector3 rest = entries[2].jump->transform().position();
    const eng::Vector3 tap(250, 700, 0);

    JumpIcon::OnIconJump.Raise(2, tap);
    const double from = now();
    // The two waits aim half a frame before and half a frame after 0.3 seconds, so they end one
    // frame apart whatever the rounding: hidden at the first, shown at the tap point at the
    // second.
    StepUntil(from, 0.3 - 0.5 * kDt);
    EXPECT_FALSE(entries[2].iconShown());
    EXPECT_EQ(entries[2].jump->transform().position(), rest);

    StepUntil(from, 0.3 + 0.5 * kDt);
    EXPECT_TRUE(entries[2].iconShown());
    EXPECT_NEAR(entries[2].jump->transform().position().x, tap.x, 1e-3f);
    EXPECT_NEAR(entries[2].jump->transform().position().y, tap.y, 1e-3f);
    for (int k : {0, 1}) {
        EXPECT_FALSE(entries[k].iconShown()) << k;
        EXPECT_FALSE(Pulsing(entries[k].object())) << k;
    }

    StepUntil(from, 1.1);
    EXPECT_FALSE(entries[2].iconShown());
    EXPECT_NEAR(entries[2].jump->transform().position().x, rest.x, 1e-3f);
    EXPECT_NEAR(entries[2].jump->transform().position().y, rest.y, 1e-3f);
    // At 1.1 seconds the landing is about 0.1 seconds old, and the pulse it started is still
    // moving.
    EXPECT_TRUE(Pulsing(entries[2].object()));
    ASSERT_EQ(recorder().CountPlayed("ObjectCollected"), 1);
    EXPECT_NEAR(recorder().played().back().time - from, 1.0, 2.5 * kDt);

    // The strip gives its icons no offset from their entries, so an icon that was not called has
    // its entry's own position.
    for (int k : {0, 1}) EXPECT_EQ(entries[k].jump->transform().position(), entries[k].object()->transform().position());
}

TEST_F(JumpIconTest, ASecondTapDuringAFlightStartsASecondFlightAndBothLand) {
    Sounds();
    std::vector<Entry> entries = Strip(1);
    Step(30);
    JumpIcon::OnIconJump.Raise(0, eng::Vector3(100, 100, 0));
    const double from = now();
    StepUntil(from, 0.5);
    // The first flight lasts from 0.3 to 1.0 seconds, and this one, tapped at 0.5, from 0.8 to
    // 1.5, so they overlap for 0.2 seconds.
    JumpIcon::OnIconJump.Raise(0, eng::Vector3(300, 500, 0));

    StepUntil(from, 0.8 + 1.5 * kDt);  // the second flight has begun at its own tap point
    EXPECT_TRUE(entries[0].iconShown());
    // Both ends of the first flight have x = 100, so a value near 300 can only come from the
    // second. The margin of 40 allows for the way already flown.
    EXPECT_NEAR(entries[0].jump->transform().position().x, 300, 40);
    EXPECT_EQ(recorder().CountPlayed("ObjectCollected"), 0);

    StepUntil(from, 1.1);  // the first landing hides the picture even though the second flies on
    EXPECT_FALSE(entries[0].iconShown());
    EXPECT_EQ(recorder().CountPlayed("ObjectCollected"), 1);

    StepUntil(from, 1.6);
    EXPECT_EQ(recorder().CountPlayed("ObjectCollected"), 2);
    EXPECT_NEAR(recorder().played().back().time - from, 1.5, 2.5 * kDt);
}

TEST_F(JumpIconTest, ATapOfAKindWithoutAnEnabledIconMovesNothing) {
    Sounds();
    std::vector<Entry> entries = Strip(2);
    Step(30);
    entries[1].jump->SetEnabled(false);
    JumpIcon::OnIconJump.Raise(1, eng::Vector3(250, 700, 0));
    // Kind 7 has no entry in a strip of two, so the event must pass without effect, as it does for
    // the disabled icon.
    JumpIcon::OnIconJump.Raise(7, eng::Vector3(250, 700, 0));
    Step(90);
    for (const Entry& e : entries) {
        EXPECT_FALSE(e.iconShown());
        EXPECT_EQ(e.jump->transform().position(), e.object()->transform().position());
    }
    EXPECT_EQ(recorder().CountPlayed("ObjectCollected"), 0);
}

TEST_F(JumpIconTest, TheFirstShowingPulsesEveryEntryOnceWithItsPictureHidden) {
    std::vector<Entry> entries = Strip(3);
    Step();
    for (const Entry& e : entries) EXPECT_FALSE(e.iconShown());
    bool pulsed[3] = {};
    for (int f = 0; f < 12; ++f) {
        Step();
        // Gathered over 12 frames, because the entries need not be off scale in the same frame.
        for (int k = 0; k < 3; ++k) pulsed[k] = pulsed[k] || Pulsing(entries[k].object());
    }
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(pulsed[k]) << k;
    // By now 23 frames have passed and the pulses are over, which is why other tests wait 30.
    Step(10);
    for (const Entry& e : entries) EXPECT_FALSE(Pulsing(e.object()));
}

TEST_F(JumpIconTest, WithReducedMotionTheIconLandsAtOnceWithoutAnArcOrPulse) {
    AccessSettings::SetReducedMotion(true);
    Sounds();
    std::vector<Entry> entries = Strip(3);
    Step(30);
    const eng::Vector3 rest = entries[1].jump->transform().position();
    const eng::Vector3 tap(250, 700, 0);
    JumpIcon::OnIconJump.Raise(1, tap);
    const double from = now();
    // The 0.3 second delay stays; the flight after it shrinks to the cut time, with two frames to
    // spare.
    StepUntil(from, 0.3 + AccessSettings::kCutSeconds + 2 * kDt);
    EXPECT_FALSE(entries[1].iconShown());
    EXPECT_NEAR(entries[1].jump->transform().position().y, rest.y, 1e-3f);
    EXPECT_FALSE(Pulsing(entries[1].object()));
    EXPECT_EQ(recorder().CountPlayed("ObjectCollected"), 1);  // the find still sounds
    AccessSettings::SetReducedMotion(false);
}

}  // namespace
