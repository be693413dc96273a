// Shortcut tweens: frame-exact timing, start and completion calls, delay, real-time
// tweens under a stopped clock, killing, and the shapes of move x, jump, punch and camera size.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

using namespace eng;

namespace {

// Sixty steps add up to one second of engine time, and the tests rely on this to name the exact
// frame on which a tween starts or ends.
constexpr double kStep = 1.0 / 60.0;

class TweensTest : public ::testing::Test {
protected:
    Engine engine;
    // Uses engine in its initialiser, so it has to be declared after it.
    GameObject* go = engine.CreateGameObject("mover");
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }
};

// Records what a component sees in Update and what the tween reports, frame by frame.
class Watcher : public Component {
public:
    // Must point to a vector before the first LateUpdate, which dereferences it without a check.
    // The vector belongs to the test and has to outlive the stepping.
    std::vector<float>* xs = nullptr;
protected:
    // Adds one entry per frame, so an index into the vector stands for a frame counted from the
    // Watcher's start.
    void LateUpdate() override { xs->push_back(transform().position().x); }
};

}  // namespace

TEST_F(TweensTest, OneSecondTweenCompletesOnTheSixtiethFrameWithCallbacksInOrder) {
    std::vector<std::string> calls;
    Tween t = Tweens::DOMove(go, {10, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { calls.push_back("start x=" + std::to_string(int(go->transform().position().x))); })
                  .OnComplete([&] { calls.push_back("complete"); });
    ASSERT_TRUE(t.IsActive());
    Frames(59);
    EXPECT_NEAR(go->transform().position().x, 10 * 59 / 60.0f, 1e-3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(calls, (std::vector<std::string>{"start x=0"}));  // started before the first change
    Frames(1);
    EXPECT_EQ(go->transform().position().x, 10);
    EXPECT_FALSE(t.IsActive());
    // Frames past the end, to show that completion does not fire again.
    Frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"start x=0", "complete"}));  // once
}

TEST_F(TweensTest, TweenCreatedInsideAFrameCountsFromTheNextFrame) {
    Frames(3);
    // As if created in an Update: the frame's time has already advanced.
    std::vector<float> xs;
    auto* w = go->AddComponent<Watcher>();
    w->xs = &xs;
    Frames(1);  // Watcher starts
    struct Starter : Component {
        // Limits the component to one tween, since Update runs again on each later frame.
        bool done = false;
        int completedAt = 0;
        void Update() override {
            if (done) return;
            done = true;
            Tweens::DOMoveX(gameObject(), 6, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
                completedAt = static_cast<int>(engine().time().frameCount);
            });
        }
    };
    auto* s = go->AddComponent<Starter>();
    // Four frames have run by now, so the tween is created in frame 5. Its 0.5 s are 30 frames
    // counted from the next one, which puts completion at frame 35.
    long long created = engine.time().frameCount + 1;  // Starter's first Update is the next frame
    Frames(40);
    EXPECT_EQ(s->completedAt, created + 30);
    // A tween that also used the creation frame's time would already stand at 6 / 30 = 0.2 here.
    EXPECT_EQ(xs[1], 0);  // the creation frame leaves the start value in place
}

TEST_F(TweensTest, DelayPostponesStartAndCompletion) {
    int startedAt = -1, completedAt = -1;
    go->transform().localPosition = {1, 2, 3};
    Tweens::DOMove(go, {5, 2, 3}, 0.5f)
        .SetDelay(0.5f)
        .OnStart([&] { startedAt = int(engine.time().frameCount); })
        .OnComplete([&] { completedAt = int(engine.time().frameCount); });
    Frames(29);
    EXPECT_EQ(startedAt, -1);
    EXPECT_EQ(go->transform().position().x, 1);
    Frames(1);
    // The delay is used up on frame 30 exactly, and the 0.5 s of movement then ends on frame 60;
    // the delay adds to the duration and is not taken out of it.
    EXPECT_EQ(startedAt, 30);
    Frames(30);
    EXPECT_EQ(completedAt, 60);
    EXPECT_EQ(go->transform().position().x, 5);
}

TEST_F(TweensTest, StartValueIsReadWhenTheDelayEnds) {
    Tweens::DOMove(go, {10, 0, 0}, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(5);
    go->transform().localPosition = {4, 0, 0};  // moved by someone else meanwhile
    // The delay ends at frame 15 and 15 of the 30 moving frames follow. From 4 to 10, half way is
    // 7; a start value read at creation would give 5.
    Frames(10 + 15);                             // delay over, half way
    EXPECT_NEAR(go->transform().position().x, 7, 1e-3);
}

TEST_F(TweensTest, RealTimeTweenRunsWhileTheClockIsStopped) {
    GameObject* other = engine.CreateGameObject("game-time");
    engine.time().timeScale = 0;
    bool realDone = false, gameDone = false;
    // SetUpdate(true) puts this tween on real time; the second one keeps the default and serves as
    // the control.
    Tweens::DOMove(go, {1, 0, 0}, 1.0f).SetUpdate(true).OnComplete([&] { realDone = true; });
    Tweens::DOMove(other, {1, 0, 0}, 1.0f).OnComplete([&] { gameDone = true; });
    Frames(60);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    EXPECT_EQ(other->transform().position().x, 0);
}

TEST_F(TweensTest, DestroyedTargetEndsItsTweenSilently) {
    bool completed = false;
    Tween t = Tweens::DOMove(go, {1, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    Frames(10);
    engine.Destroy(go);
    // Far more than the 50 frames the tween had left, so a late completion would be noticed.
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(engine.Service<Tweens>().activeCount(), 0);
    // The tween has ended by now, yet chained calls on its handle must still be accepted and do
    // nothing.
    t.SetEase(Ease::Linear).Kill();  // a stale handle is harmless
}

TEST_F(TweensTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    GameObject* b = engine.CreateGameObject("b");
    int completions = 0;
    Tween a = Tweens::DOMove(go, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tweens::DOMove(b, {10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frames(30);
    // Read back instead of computed, because no ease is set and the test should not depend on the
    // default curve.
    float x = go->transform().position().x;
    a.Kill();
    // Returns how many tweens were killed. Passing true moves the target to its end value and
    // calls OnComplete, whereas the plain Kill above does neither, so only one completion is
    // counted.
    EXPECT_EQ(engine.Service<Tweens>().Kill(b, true), 1);
    Frames(60);
    EXPECT_EQ(go->transform().position().x, x);
    EXPECT_EQ(b->transform().position().x, 10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, CompletionMayStartTheNextTween) {
    std::vector<int> frames;
    Tweens::DOMoveX(go, 1, 0.25f).OnComplete([&] {
        frames.push_back(int(engine.time().frameCount));
        // Created from inside a completion call on frame 15, it counts from the next frame, so its
        // own 15 frames end on frame 30. The list of tweens must therefore cope with an addition
        // while completions are being called.
        Tweens::DOMoveX(go, 2, 0.25f).OnComplete([&] { frames.push_back(int(engine.time().frameCount)); });
    });
    Frames(40);
    EXPECT_EQ(frames, (std::vector<int>{15, 30}));
    EXPECT_EQ(go->transform().position().x, 2);
}

TEST_F(TweensTest, MoveXKeepsTheCurrentYAndZ) {
    go->transform().localPosition = {0, 3, 1};
    Tweens::DOMoveX(go, 500, 1.0f);
    Frames(30);
    // The tween may write x only. If it wrote back a whole position stored at its start, y would
    // return to 3.
    go->transform().localPosition.y = 7;  // changed by another writer mid-flight
    Frames(30);
    EXPECT_EQ(go->transform().position(), (Vector3{500, 7, 1}));
}

TEST_F(TweensTest, MoveIsInWorldSpaceUnderAParent) {
    GameObject* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {100, 0, 0};
    go->transform().SetParent(parent, false);
    Tweens::DOMove(go, {110, 5, 0}, 0.5f);
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, 110, 1e-3);
    // The world target of 110 less the parent's 100 leaves 10 as the local x.
    EXPECT_NEAR(go->transform().localPosition.x, 10, 1e-3);
}

TEST_F(TweensTest, LocalJumpArcsAboveTheLineAndLands) {
    go->transform().localPosition = {0, 0, 0};
    Tweens::DOLocalJump(go, {100, 0, 0}, 500, 1, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(go->transform().localPosition.x, 50, 1e-3);
    EXPECT_NEAR(go->transform().localPosition.y, 500, 1e-2);  // the top of the arc half way
    Frames(15);
    // The arc is a parabola, 4 * height * t * (1 - t): at t = 0.75 that is 4 * 500 * 0.75 * 0.25 =
    // 375, and at t = 0.5 the full 500.
    EXPECT_NEAR(go->transform().localPosition.y, 375, 1e-2);
    Frames(15);
    EXPECT_EQ(go->transform().localPosition, (Vector3{100, 0, 0}));
}

TEST_F(TweensTest, PunchScaleSwingsAndReturnsToTheStartScale) {
    go->transform().localScale = {1, 1, 1};
    Tweens::DOPunchScale(go, {-0.5f, -0.5f, -1}, 0.2f, 2, 1);
    float smallest = 1;
    bool grewPast = false;
    // The punch lasts 0.2 s, which is 12 frames. Stopping after 11 keeps each sample in mid-swing,
    // and the two frames after the loop carry it past the end.
    for (int i = 0; i < 11; ++i) {
        Frames(1);
        smallest = std::min(smallest, go->transform().localScale.x);
        grewPast = grewPast || go->transform().localScale.x > 1.01f;
    }
    EXPECT_LT(smallest, 0.8f);  // first kicked along the punch
    EXPECT_TRUE(grewPast);      // and swung back past the start
    Frames(2);
    EXPECT_EQ(go->transform().localScale, (Vector3{1, 1, 1}));
}

TEST_F(TweensTest, OrthoSizeTweensTheCameraAndDiesWithIt) {
    GameObject* camGo = engine.CreateGameObject("Main Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 10;
    bool done = false;
    Tweens::DOOrthoSize(cam, 4, 3.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Frames(90);
    // Half of the 180 frames have run, so the size is half way from 10 to 4.
    EXPECT_NEAR(cam->orthographicSize, 7, 1e-3);
    Frames(90);
    EXPECT_TRUE(done);
    EXPECT_EQ(cam->orthographicSize, 4);

    Tween second = Tweens::DOOrthoSize(cam, 8, 1.0f);
    // Destroys the camera component alone, not its object, so the tween has to follow the life of
    // the component it was given.
    engine.Destroy(cam);
    Frames(60);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweensTest, SnappingWritesWholeUnits) {
    Tweens::DOMove(go, {10, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
    // Unsnapped, x would be 10 * 7 / 60 = 1.1667, and snapping has to write exactly 1.
    Frames(7);  // 1.1666...
    EXPECT_EQ(go->transform().position().x, 1);
}

TEST_F(TweensTest, MissingTargetIsReportedAndGivesAnInertHandle) {
    Log::SetStderr(false);
    LogCapture log;
    // The handle for a null target must still take chained calls, but its callback may not run;
    // FAIL() turns such a call into a test failure.
    Tween t = Tweens::DOMove(nullptr, {1, 0, 0}, 1.0f).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DOMove: no target given"));
    // Ten frames longer than the requested second, so a completion that was wrongly scheduled
    // would have fired by now.
    Frames(70);
    Log::SetStderr(true);
}
