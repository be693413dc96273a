// Animator and AnimationPlayer: parameters switching states, triggers consumed once, exit
// times, timeline calls at their times (also when they change the state), clip tracks on
// child paths, and the default clip played on enable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

using namespace eng;

namespace {

// Drives animation through a real Engine one fixed step at a time, so clip times turn into whole
// frame counts: 0.25 s is 15 frames. The Animator tests share a fixture that builds a fresh
// three-state controller; they set parameters between steps, step, then read the state name, the
// object's scale and a list of strings that the clip's timeline calls append to. The
// AnimationPlayer tests build their own small scenes and play one clip without a state machine. A
// parameter acts on the state in the next step, so a test has to step before it looks for the
// change.
constexpr double kStep = 1.0 / 60.0;

// Returns a clip with no tracks or calls; the tests add those before playing it. length is in
// seconds, so 1.0f lasts 60 steps.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    return c;
}

// The cross marker's machine: Idle until "isTapped", then a one-second Cross clip whose
// timeline resets the flag and plays the miss sound, back to Idle at its end.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto cross = Clip("Cross", 1.0f, false);
        // Keys are {time, value}: the x scale runs from 0 at the start to 2 at one second. The two
        // ends differ, so a test can tell the first pose from the last.
        cross->AddTrack("", AnimProperty::ScaleX, {{0, 0}, {1, 2}});
        // The three calls sit at the clip's start, middle and end. Each adds its label with the
        // frame it ran in, so comparing one list checks order, timing and number of calls
        // together.
        cross->AddEvent(0.0f, [this] { calls.push_back("notReady@" + Frame()); });
        cross->AddEvent(0.5f, [this] { calls.push_back("sound@" + Frame()); });
        cross->AddEvent(1.0f, [this] { calls.push_back("ready@" + Frame()); });
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddParameter("isTapped", AnimatorParameterType::Bool);
        ctl->AddParameter("isCollected", AnimatorParameterType::Trigger);
        ctl->AddParameter("count", AnimatorParameterType::Int, 3);
        ctl->AddState("Idle");
        ctl->AddState("Cross", cross);
        ctl->AddState("Popup");
        ctl->AddTransition("Idle", "Cross", {{"isTapped", ConditionMode::If}});
        // No condition is given, so reaching the end of the clip is enough to leave Cross.
        ctl->AddTransition("Cross", "Idle").hasExitTime = true;
        // Fires from Idle and Cross alike. Popup has no transition of its own leading out, so a
        // test that wants to leave it calls Play.
        ctl->AddAnyStateTransition("Popup", {{"isCollected", ConditionMode::If}});
        controller = ctl;
        animator = go->AddComponent<Animator>();
        animator->controller = controller;
    }
    std::string Frame() const { return std::to_string(engine.time().frameCount); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }

    Engine engine;
    // The initializer uses engine, so engine has to stay declared above this member.
    GameObject* go = engine.CreateGameObject("cross");
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(AnimatorTest, BoolParameterStartsTheStateAndTimelineCallsComeAtTheirTimes) {
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->GetInteger("count"), 3);  // declared default
    animator->SetBool("isTapped", true);           // between frames 2 and 3
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Cross");
    EXPECT_EQ(go->transform().localScale.x, 0);  // first pose in the same frame
    // Cleared while Cross is still running; left set, it would send the machine from Idle into
    // Cross again after the exit.
    animator->SetBool("isTapped", false);
    // Cross began in frame 3 at clip time 0, so its middle comes 30 frames later in frame 33 and
    // its end in frame 63, the last one stepped here.
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"notReady@3", "sound@33", "ready@63"}));
    EXPECT_EQ(animator->currentStateName(), "Idle");  // exit time of one clip length
    EXPECT_EQ(go->transform().localScale.x, 2);       // the last pose stays
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
    Frames(1);
    animator->SetTrigger("isCollected");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Popup");
    // Popup has no way out, so the state is set by hand. A trigger that was still set would lead
    // back to Popup during the next three frames.
    animator->Play("Idle");
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Idle");  // the trigger did not fire again

    // Set and cleared between two frames, the trigger is gone before a step can act on it.
    animator->SetTrigger("isCollected");
    animator->ResetTrigger("isCollected");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATimelineCallMaySetParametersAndSwitchState) {
    // The cross resets its own flag from its timeline, as the marker's clip does.
    auto clip = std::const_pointer_cast<AnimationClip>(controller->FindState("Cross")->clip);
    // The call changes the machine that is playing its own clip: it clears a parameter and leaves
    // the state with calls still to come. SetUp builds a new clip for each test, so the added call
    // does not reach the others.
    clip->AddEvent(0.25f, [this] {
        animator->SetBool("isTapped", false);
        animator->Play("Popup");
    });
    animator->SetBool("isTapped", true);
    // One frame enters Cross at clip time 0, then 15 frames of 1/60 s reach the call at 0.25 s.
    Frames(1 + 15);
    EXPECT_EQ(animator->currentStateName(), "Popup");
    EXPECT_FALSE(animator->GetBool("isTapped"));
    // Long enough to pass 0.5 s and 1.0 s, when the abandoned clip's other calls would have been
    // due.
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"notReady@1"}));  // later calls of the left clip never come
}

TEST_F(AnimatorTest, EnablingAgainResetsParametersAndState) {
    animator->SetBool("isTapped", true);
    Frames(10);
    // No frame is stepped from here on, so the reset has to happen while the object is being
    // enabled, not in the next update.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("isTapped"));
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOnce) {
    Log::SetStderr(false);
    LogCapture log;
    // Requested twice on purpose: the count of 1 below shows that the repeat adds no second
    // report.
    animator->SetBool("isHidding", true);
    animator->SetBool("isHidding", true);
    animator->SetTrigger("isTapped");  // a bool, not a trigger
    animator->Play("Nowhere");
    EXPECT_EQ(log.Count("Animator on \"cross\": no bool parameter \"isHidding\""), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"cross\": no trigger parameter \"isTapped\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on \"cross\": no state \"Nowhere\""));
    Log::SetStderr(true);
}

TEST_F(AnimatorTest, GameTimeStopsWithTheClockUnlessUnscaled) {
    // With the scale at 0 the state still changes and the call at clip time 0 still fires, but the
    // clip then stays at its start for the rest of the 120 frames.
    engine.time().timeScale = 0;
    animator->SetBool("isTapped", true);
    Frames(120);
    EXPECT_EQ(calls, (std::vector<std::string>{"notReady@1"}));
    animator->unscaledTime = true;
    // These 60 frames carry the clip from 0 to its end and add the calls at 0.5 s and 1.0 s.
    // isTapped is still set, so stepping further would enter Cross again and lengthen the list.
    Frames(60);
    EXPECT_EQ(calls.size(), 3u);
}

TEST(AnimationPlayerTest, PlaysItsDefaultClipOnEnableOnChildPathsAndHoldsTheEnd) {
    Engine engine;
    GameObject* clouds = engine.CreateGameObject("clouds");
    GameObject* left = engine.CreateGameObject("Left", clouds);
    GameObject* puff = engine.CreateGameObject("Puff", left);
    GameObject* marker = engine.CreateGameObject("Marker", clouds);
    auto* sprite = puff->AddComponent<SpriteRenderer>();
    // Starts inactive, so the Active track below has to reach an object that is switched off.
    marker->SetActive(false);

    auto clip = Clip("Clear", 1.0f, false);
    clip->AddTrack("Left", AnimProperty::PositionX, {{0, 0}, {1, -10}});
    // Paths start below the player's own object and go down by child name, so this one reaches the
    // grandchild Puff.
    clip->AddTrack("Left/Puff", AnimProperty::Alpha, {{0, 1}, {1, 0}});
    clip->AddTrack("Left/Puff", AnimProperty::RotationZ, {{0, 0}, {1, 90}}, KeyInterpolation::Smooth);
    clip->AddTrack("Marker", AnimProperty::Active, {{0, 0}, {0.5f, 1}});
    clip->AddTrack("Missing/Path", AnimProperty::PositionX, {{0, 5}});  // skipped
    auto* player = clouds->AddComponent<AnimationPlayer>();
    player->playAutomatically = false;
    player->clip = clip;
    engine.Step(kStep);
    EXPECT_FALSE(player->isPlaying());

    player->playAutomatically = true;
    clouds->SetActive(false);
    clouds->SetActive(true);  // enabling plays the default clip
    EXPECT_TRUE(player->isPlaying());
    // 30 frames are half the clip, so x is at -5 and alpha at 0.5. A smooth curve crosses the
    // straight line at its midpoint, which gives 45 degrees, and the marker's key at 0.5 s has
    // just been reached.
    for (int i = 0; i < 30; ++i) engine.Step(kStep);
    EXPECT_NEAR(left->transform().localPosition.x, -5, 1e-3);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(puff->transform().localEulerAngles().z, 45, 1e-2);
    EXPECT_TRUE(marker->activeSelf());
    // 70 frames in all, ten past the end: the player has stopped and the last key values stay on
    // the objects.
    for (int i = 0; i < 40; ++i) engine.Step(kStep);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(left->transform().localPosition.x, -10);
    EXPECT_EQ(sprite->color.a, 0);

    EXPECT_TRUE(player->Play());  // again from the start; counts from the next frame
    // One step covers 1/60 of the way to -10, about -0.167. An Animator state differs: it shows
    // its pose for time 0 in the frame that enters it.
    engine.Step(kStep);
    EXPECT_NEAR(left->transform().localPosition.x, -10 / 60.0f, 1e-4);
}

TEST(AnimationPlayerTest, LoopingClipFiresItsCallsOncePerPass) {
    Engine engine;
    GameObject* go = engine.CreateGameObject("spinner");
    auto clip = Clip("Spin", 0.5f, true);
    std::vector<long long> at;
    clip->AddEvent(0.25f, [&] { at.push_back(engine.time().frameCount); });
    auto* player = go->AddComponent<AnimationPlayer>();
    player->clip = clip;
    player->Play();
    // 90 frames make three passes of 30, with the call 15 frames into each: 15, 45 and 75.
    for (int i = 0; i < 90; ++i) engine.Step(kStep);
    EXPECT_EQ(at, (std::vector<long long>{15, 45, 75}));
    EXPECT_TRUE(player->isPlaying());
}
