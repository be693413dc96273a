// Parameter-table tweens: names in any case, loop restarts that wait the (changeable)
// delay, ping-pong, world and local space, listing and removing the tweens of an object,
// and clear messages for malformed tables.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/ParamTween.h"

using namespace eng;

namespace {

// Sixty steps make one second, so the frame counts below are durations: 30 frames are 0.5 s and 15
// are 0.25 s.
constexpr double kStep = 1.0 / 60.0;

class ParamTweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below engine, because members are initialised in declaration order and this one
    // calls it. Each test gets a new fixture, so the object starts without tweens.
    GameObject* go = engine.CreateGameObject("item");
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
    float X() const { return go->transform().position().x; }
};

}  // namespace

TEST_F(ParamTweenTest, NamesAreMatchedWithoutRegardToCase) {
    go->transform().localPosition = {0, 5, 0};
    ParamTween::MoveTo(go, ParamTween::Hash("X", 10, "Time", 1.0f, "EaseType", "LINEAR", "loopType", "none"));
    Frames(30);
    EXPECT_NEAR(X(), 5, 1e-3);
    EXPECT_EQ(go->transform().position().y, 5);  // y was not given: kept
    Frames(30);
    // Compared exactly: the last frame has to land on the target itself, not on a sum of rounded
    // steps.
    EXPECT_EQ(X(), 10);
    Frames(1);
    EXPECT_TRUE(ParamTween::Components(go).empty());  // a finished tween removes itself
}

TEST_F(ParamTweenTest, LoopJumpsBackAfterWaitingTheDelayEveryTime) {
    // One pass is 30 frames. It ends at frame 30, the 0.25 s wait lasts to frame 45, where the
    // start value is written, and the second pass ends at frame 75.
    auto* t = ParamTween::MoveTo(go, ParamTween::Hash("x", 1, "time", 0.5f, "easetype", "linear", "looptype", "loop"));
    Frames(3);
    t->delay = 0.25f;  // set once running, as the scenes do: counts from the first restart
    Frames(27);
    EXPECT_EQ(X(), 1);  // first pass done, no wait before it
    Frames(14);
    EXPECT_EQ(X(), 1);  // still waiting at the end
    Frames(1);
    EXPECT_NEAR(X(), 0, 1e-4);  // restarted from the start
    Frames(30);
    EXPECT_EQ(X(), 1);
    t->delay = 0.5f;  // a new value counts from the next restart
    Frames(29);
    EXPECT_EQ(X(), 1);
    // The new 0.5 s wait began at frame 75, so the first of these frames, 105, restarts the tween
    // and the next 15 take it half way from 0 to 1.
    Frames(1 + 15);
    EXPECT_NEAR(X(), 0.5f, 1e-3);
    EXPECT_EQ(ParamTween::Components(go).size(), 1u);
}

TEST_F(ParamTweenTest, InitialDelayWaitsBeforeTheFirstPassToo) {
    // The first 30 frames use up the delay. The next 30 are half of the one-second pass, so x is
    // then half of 2. The time is given as an int here and must be accepted like a float.
    ParamTween::MoveTo(go, ParamTween::Hash("x", 2, "time", 1, "delay", 0.5f, "easetype", "linear"));
    Frames(30);
    EXPECT_EQ(X(), 0);
    Frames(30);
    EXPECT_NEAR(X(), 1, 1e-3);
}

TEST_F(ParamTweenTest, PingPongReturnsToTheStartAndGoesOutAgain) {
    ParamTween::ScaleTo(go, ParamTween::Hash("x", 2, "y", 2, "z", 2, "time", 1, "easetype", "easeOutBack",
                                             "looptype", "pingPong"));
    Frames(60);
    EXPECT_EQ(go->transform().localScale, (Vector3{2, 2, 2}));
    Frames(30);
    // Sampled at frame 90, half way back. Replaying the curve backwards gives 1 + 1.0877 = 2.0877,
    // whereas easing afresh from 2 down to 1 would give 2 - 1.0877 = 0.9123, so this value tells
    // the two apart.
    float half = go->transform().localScale.x;
    Frames(30);
    EXPECT_EQ(go->transform().localScale, (Vector3{1, 1, 1}));
    // The way back mirrors the way out in time: easeOutBack's overshoot shows on both.
    EXPECT_NEAR(half, 1 + EvaluateEase(Ease::OutBack, 0.5f), 1e-3);
    Frames(60);
    EXPECT_EQ(go->transform().localScale, (Vector3{2, 2, 2}));
}

TEST_F(ParamTweenTest, LocalMoveIsRelativeToTheParent) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {100, 0, 0};
    go->transform().SetParent(parent, false);
    // The parent stands at x = 100, so a local x of 3 must show as 103 in world space. Read as a
    // world target, it would leave the local x at -97.
    ParamTween::MoveTo(go, ParamTween::Hash("position", Vector3{5, 6, 0}, "x", 3, "islocal", true, "time", 0.5f));
    Frames(30);
    EXPECT_EQ(go->transform().localPosition, (Vector3{3, 6, 0}));  // "x" overrides the vector's x
    EXPECT_EQ(go->transform().position().x, 103);
}

TEST_F(ParamTweenTest, RotateToTurnsTheShortWayAndKeepsAxesNotGiven) {
    go->transform().SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees, so half way is 360, the same as 0; plain
    // interpolation of the numbers would pass 180. The ease is given as an enum value here, not as
    // a text.
    ParamTween::RotateTo(go, ParamTween::Hash("z", 10, "time", 1, "easetype", Ease::Linear));
    Frames(30);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 0, 1e-2);  // through 0, not back through 180
    Frames(30);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 10, 1e-2);
}

TEST_F(ParamTweenTest, RealTimeTweenIgnoresAStoppedClock) {
    engine.time().timeScale = 0;
    ParamTween::ScaleTo(go, ParamTween::Hash("x", 3, "time", 0.5f, "ignoretimescale", true));
    // The control: the same duration without the flag, which must not move at all while the time
    // scale is 0.
    ParamTween::MoveTo(go, ParamTween::Hash("x", 3, "time", 0.5f));
    Frames(30);
    EXPECT_EQ(go->transform().localScale.x, 3);
    EXPECT_EQ(X(), 0);
}

TEST_F(ParamTweenTest, TheTweensOfAnObjectAreListedByTypeAndCanBeRemoved) {
    ParamTween::MoveTo(go, ParamTween::Hash("x", 1, "looptype", "loop"));
    ParamTween::RotateTo(go, ParamTween::Hash("z", 90, "looptype", "loop"));
    ParamTween::ScaleTo(go, ParamTween::Hash("x", 2, "looptype", "loop"));
    std::vector<std::string> types;
    // The expected order below is the order in which the tweens were created.
    for (ParamTweenComponent* c : ParamTween::Components(go)) types.push_back(c->type);
    EXPECT_EQ(types, (std::vector<std::string>{"move", "rotate", "scale"}));

    ParamTween::Remove(ParamTween::Components(go).front());
    // The list has to shrink at once, before any frame has run; the object's own component list is
    // looked at only after a step.
    EXPECT_EQ(ParamTween::Components(go).size(), 2u);
    EXPECT_EQ(ParamTween::Stop(go, "scale"), 1);
    Frames(1);
    ASSERT_EQ(ParamTween::Components(go).size(), 1u);
    EXPECT_EQ(ParamTween::Components(go)[0]->type, "rotate");
    EXPECT_EQ(go->GetComponents<ParamTweenComponent>().size(), 1u);  // removed components are gone
}

TEST_F(ParamTweenTest, ANewTweenReplacesTheRunningOneOfItsType) {
    ParamTween::MoveTo(go, ParamTween::Hash("x", 10, "time", 1, "easetype", "linear"));
    ParamTween::ScaleTo(go, ParamTween::Hash("x", 2, "time", 1));
    // Created before any frame runs, it must push out the move to x = 10 but leave the scale tween
    // alone, which gives two components instead of three.
    ParamTween::MoveTo(go, ParamTween::Hash("x", -10, "time", 1, "easetype", "linear"));
    EXPECT_EQ(ParamTween::Components(go).size(), 2u);
    Frames(60);
    EXPECT_EQ(X(), -10);
    EXPECT_EQ(go->transform().localScale.x, 2);
}

TEST_F(ParamTweenTest, PausesWhileItsObjectIsInactive) {
    ParamTween::MoveTo(go, ParamTween::Hash("x", 1, "time", 1, "easetype", "linear"));
    Frames(30);
    go->SetActive(false);
    // Twice the time the tween still needs, so it would have reached 1 if its clock had kept
    // running while the object was inactive.
    Frames(60);
    EXPECT_NEAR(X(), 0.5f, 1e-3);
    go->SetActive(true);
    Frames(30);
    EXPECT_EQ(X(), 1);
}

TEST_F(ParamTweenTest, CompletionIsCalledOnceForATweenWithoutLoop) {
    int completions = 0, starts = 0;
    ParamTween::ScaleTo(go, ParamTween::Hash("x", 2, "time", 0.25f, "onstart", [&] { ++starts; }, "oncomplete",
                                             [&] { ++completions; }));
    // The tween ends after 15 frames; the other 45 give a second completion the chance to show up.
    Frames(60);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(ParamTweenTest, MalformedEntriesAreReportedAndLeftOut) {
    Log::SetStderr(false);
    LogCapture log;
    // A bool converts to a number silently in C++, and true would also come out as 1 s, the
    // default. The logged error, not the timing, is therefore what shows that the flag was turned
    // down.
    ParamTween::MoveTo(go, ParamTween::Hash("x", "far", "time", true, "looptype", "bounce", "speed", 3, "y", 2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParamTween.MoveTo: \"x\" must be a number, not a text; ignored"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParamTween.MoveTo: \"time\" must be a number, not a flag; ignored"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParamTween.MoveTo: unknown loop type \"bounce\"; using none"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParamTween.MoveTo: unknown parameter \"speed\"; ignored"));
    // A missing target returns null, so a caller that keeps the result has to check it.
    EXPECT_EQ(ParamTween::MoveTo(nullptr, {}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParamTween.MoveTo: no target object"));
    Frames(60);  // defaults: 1 s, and only y moves
    // The rejected x leaves that axis at 0, while the valid y from the same table is still
    // applied.
    EXPECT_EQ(go->transform().position(), (Vector3{0, 2, 0}));
    Log::SetStderr(true);
}
