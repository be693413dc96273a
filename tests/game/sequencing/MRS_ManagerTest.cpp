// Motion component: the tweens each record starts (values, ease and loop names), the start
// position on enable, and the fixed, random and missing loop pauses of each motion.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SequencingFixture.h"
#include "game/sequencing/MRS_Manager.h"
#include "platform/core/Random.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ParamTween.h"

namespace {

using eng::Vector3;

// Adds to the sequencing fixture what the motion tests share: a fixed random seed, a lookup of an
// object's tween by its type, a vector comparison and a ready looping move. Tests fill a manager's
// records while its object is inactive, enable it, step frames of 0.01 s and then read the tweens
// found on the object.
class MRS_ManagerTest : public SequencingTest {
protected:
    // A fixed seed makes the random pauses come out the same on each run, whichever tests ran
    // before.
    MRS_ManagerTest() { eng::Random::InitState(1234); }

    // Returns the first tween of that type on the object, or null when it has none, so callers
    // assert the result before reading through it.
    eng::ParamTweenComponent* TweenOf(eng::GameObject* go, const char* type) {
        for (eng::ParamTweenComponent* t : eng::ParamTween::Components(go))
            if (t->type == type) return t;
        return nullptr;
    }
    // Compares each component on its own, with a small absolute tolerance for values that went
    // through float arithmetic.
    static void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
    // Fills in only the move. The pause fields are left to the caller, and the short default pass
    // of 0.2 s lets many loops fit in a short test.
    static void LoopingMove(MRS_Manager& m, float time = 0.2f) {
        m.movementProps.moveNow = MovementProperties::MoveNow::yes;
        m.movementProps.moveToPosition = {3, 0, 0};
        m.movementProps.moveTime = time;
        m.movementProps.loopType = MRS_LoopType::loop;
    }
};

TEST_F(MRS_ManagerTest, EaseAndLoopNamesAreTheTweenLibrarysOwn) {
    const std::pair<MRS_EaseType, eng::Ease> eases[] = {
        {MRS_EaseType::linear, eng::Ease::Linear},           {MRS_EaseType::spring, eng::Ease::Spring},
        {MRS_EaseType::easeOutBack, eng::Ease::OutBack},     {MRS_EaseType::easeInBack, eng::Ease::InBack},
        {MRS_EaseType::easeInBounce, eng::Ease::InBounce},   {MRS_EaseType::easeOutBounce, eng::Ease::OutBounce},
        {MRS_EaseType::easeOutElastic, eng::Ease::OutElastic}, {MRS_EaseType::easeInElastic, eng::Ease::InElastic},
    };
    for (const auto& [mine, lib] : eases) {
        // Starts from an ease that is not in the table, so a parse that left its output untouched
        // could not match any row.
        eng::Ease parsed = eng::Ease::OutExpo;
        EXPECT_TRUE(eng::TryParseEase(MRS_Name(mine), parsed)) << MRS_Name(mine);
        EXPECT_EQ(parsed, lib) << MRS_Name(mine);
    }
    const std::pair<MRS_LoopType, eng::LoopType> loops[] = {
        {MRS_LoopType::none, eng::LoopType::None},
        {MRS_LoopType::loop, eng::LoopType::Loop},
        {MRS_LoopType::pingPong, eng::LoopType::PingPong},
    };
    for (const auto& [mine, lib] : loops) {
        // None is also the first row's answer, so for that row it is the returned true that shows
        // the name was recognised.
        eng::LoopType parsed = eng::LoopType::None;
        EXPECT_TRUE(eng::ParamTween::TryParseLoopType(MRS_Name(mine), parsed)) << MRS_Name(mine);
        EXPECT_EQ(parsed, lib) << MRS_Name(mine);
    }
}

TEST_F(MRS_ManagerTest, StartsOneTweenPerMotionFromItsRecordAndKeepsThem) {
    // Captures from before the manager is attached, so the count at the end covers the start of
    // the tweens as well as the frame after it.
    eng::LogCapture log;
    MRS_Manager* m = Attach<MRS_Manager>("Mover", [](MRS_Manager& c) {
        // Resets the move record to its defaults. Fields left unset here are checked as defaults
        // later: the move's ignoreTimeScale as false, the scale's loop type as None.
        c.movementProps = {};
        c.movementProps.moveNow = MovementProperties::MoveNow::yes;
        c.movementProps.easeType = MRS_EaseType::easeOutBack;
        c.movementProps.loopType = MRS_LoopType::pingPong;
        c.movementProps.moveToPosition = {1, 2, 3};
        c.movementProps.moveTime = 1.5f;
        c.movementProps.isLocal = true;
        c.rotationProps.rotateNow = RotationProperties::RotateNow::yes;
        c.rotationProps.easeType = MRS_EaseType::spring;
        c.rotationProps.loopType = MRS_LoopType::loop;
        c.rotationProps.rotationAngle = {0, 0, 90};
        c.rotationProps.rotationTime = 2;
        c.rotationProps.ignoreTimeScale = true;
        c.scaleProps.scaleNow = ScaleProperties::ScaleNow::yes;
        c.scaleProps.easeType = MRS_EaseType::easeInElastic;
        c.scaleProps.scaleValue = {2, 2, 1};
        c.scaleProps.scaleTime = 0.5f;
    });
    EXPECT_TRUE(eng::ParamTween::Components(m->gameObject()).empty());  // nothing before the first frame
    Frames(1);
    eng::GameObject* go = m->gameObject();
    eng::ParamTweenComponent* move = TweenOf(go, "move");
    eng::ParamTweenComponent* rotate = TweenOf(go, "rotate");
    eng::ParamTweenComponent* scale = TweenOf(go, "scale");
    ASSERT_TRUE(move && rotate && scale);
    // The manager must hold the very components that sit on the object, since the pause tests read
    // the delays through these references.
    EXPECT_EQ(m->moveTween.get(), move);
    EXPECT_EQ(m->rotateTween.get(), rotate);
    EXPECT_EQ(m->scaleTween.get(), scale);

    ExpectVec(move->target(), {1, 2, 3});
    EXPECT_FLOAT_EQ(move->time, 1.5f);
    EXPECT_TRUE(move->isLocal);
    EXPECT_FALSE(move->ignoreTimeScale);
    EXPECT_EQ(move->easeType, eng::Ease::OutBack);
    EXPECT_EQ(move->loopType, eng::LoopType::PingPong);

    ExpectVec(rotate->target(), {0, 0, 90});
    EXPECT_FLOAT_EQ(rotate->time, 2);
    EXPECT_TRUE(rotate->ignoreTimeScale);
    EXPECT_EQ(rotate->easeType, eng::Ease::Spring);
    EXPECT_EQ(rotate->loopType, eng::LoopType::Loop);

    ExpectVec(scale->target(), {2, 2, 1});
    EXPECT_FLOAT_EQ(scale->time, 0.5f);
    EXPECT_EQ(scale->easeType, eng::Ease::InElastic);
    EXPECT_EQ(scale->loopType, eng::LoopType::None);

    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning) + log.CountLevel(eng::LogLevel::Error), 0);
}

// With the type set to rotations, a record that is otherwise complete and switched on starts no
// tween and leaves the angles at zero.
TEST_F(MRS_ManagerTest, RotationsTypeStartsNoRotation) {
    MRS_Manager* m = Attach<MRS_Manager>("Spinner", [](MRS_Manager& c) {
        c.rotationProps.rotateNow = RotationProperties::RotateNow::yes;
        c.rotationProps.rotationType = RotationProperties::RotationType::rotations;
        c.rotationProps.rotationAngle = {0, 0, 90};
        c.rotationProps.rotationTime = 1;
    });
    // 30 frames are 0.3 s of the 1 s rotation, long enough for a turn towards 90 degrees to show
    // in the angles.
    Frames(30);
    EXPECT_TRUE(eng::ParamTween::Components(m->gameObject()).empty());
    EXPECT_FALSE(m->rotateTween);
    ExpectVec(m->transform().localEulerAngles(), {0, 0, 0});
}

TEST_F(MRS_ManagerTest, MoveFromJumpsToTheStartInParentOrWorldSpace) {
    for (bool local : {true, false}) {
        SCOPED_TRACE(local);
        eng::GameObject* parent = Make("Parent");
        // The parent's offset keeps the two spaces apart: local (1, 2, 0) is world (11, 2, 0), so
        // a start set in the wrong space misses by 10 in x.
        parent->transform().SetPosition({10, 0, 0});
        // Made inactive by hand, as Attach takes no parent, so that the fields are filled before
        // the first enable.
        eng::GameObject* go = Make("Mover", false, parent);
        auto* m = go->AddComponent<MRS_Manager>();
        m->movementProps.moveNow = MovementProperties::MoveNow::yes;
        m->movementProps.moveFrom = true;
        m->movementProps.moveFromPosition = {1, 2, 0};
        // The target equals the start, so the tween holds the object still and the check after one
        // frame sees the start position alone.
        m->movementProps.moveToPosition = {1, 2, 0};
        m->movementProps.moveTime = 1;
        m->movementProps.isLocal = local;
        go->SetActive(true);
        Frames(1);
        if (local) ExpectVec(go->transform().localPosition, {1, 2, 0});
        else ExpectVec(go->transform().position(), {1, 2, 0});
    }
}

TEST_F(MRS_ManagerTest, OnEnableRestartsTheMoveFromTheRememberedPosition) {
    MRS_Manager* m = Attach<MRS_Manager>("Mover", [](MRS_Manager& c) {
        c.isOnEnable = true;
        c.transform().SetPosition({2, 0, 0});
        c.movementProps.moveNow = MovementProperties::MoveNow::yes;
        c.movementProps.moveToPosition = {6, 0, 0};
        c.movementProps.moveTime = 1;
    });
    eng::GameObject* go = m->gameObject();
    EXPECT_TRUE(m->isInitialized);
    // The start position is remembered during the enable itself: no frame has been stepped yet.
    ExpectVec(m->tempPos, {2, 0, 0});
    // One frame to start and 50 to run make 0.5 s of the 1 s move, so x is halfway from 2 to 6, at
    // 4. At an even pace a frame is worth 0.04, so the tolerance of 0.1 allows about two frames
    // either way.
    Frames(51);
    EXPECT_NEAR(go->transform().position().x, 4, 0.1);
    // No frame is stepped between the two calls, so the jump back checked next must happen in the
    // enable.
    go->SetActive(false);
    go->SetActive(true);
    ExpectVec(go->transform().position(), {2, 0, 0});  // back at the start before the new move
    Frames(51);
    EXPECT_NEAR(go->transform().position().x, 4, 0.1);  // the move ran again from there
}

// The same move without isOnEnable: a second enable neither puts the object back nor replaces the
// tween.
TEST_F(MRS_ManagerTest, StartOnceIgnoresLaterEnables) {
    MRS_Manager* m = Attach<MRS_Manager>("Mover", [](MRS_Manager& c) {
        c.transform().SetPosition({2, 0, 0});
        c.movementProps.moveNow = MovementProperties::MoveNow::yes;
        c.movementProps.moveToPosition = {6, 0, 0};
        c.movementProps.moveTime = 1;
    });
    eng::GameObject* go = m->gameObject();
    Frames(51);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_NEAR(go->transform().position().x, 4, 0.1);  // not put back
    // Stays false here, whereas the restarting manager above has it set as soon as it is enabled.
    EXPECT_FALSE(m->isInitialized);
    EXPECT_EQ(m->moveTween.get(), TweenOf(go, "move"));  // still the first tween
}

TEST_F(MRS_ManagerTest, FixedPausesAreSetOnceOnEachMotionsOwnTween) {
    // The three pauses differ (0.3, 0.6 and 0.9), so a value that landed on another motion's tween
    // would show.
    MRS_Manager* m = Attach<MRS_Manager>("Mover", [](MRS_Manager& c) {
        LoopingMove(c);
        c.movementProps.fixMoveDelay = true;
        c.movementProps.fixMoveDelayValue = 0.3f;
        c.rotationProps.rotateNow = RotationProperties::RotateNow::yes;
        c.rotationProps.rotationAngle = {0, 0, 45};
        c.rotationProps.rotationTime = 0.2f;
        c.rotationProps.loopType = MRS_LoopType::loop;
        c.rotationProps.fixRotationDelay = true;
        c.rotationProps.fixRotationDelayValue = 0.6f;
        c.scaleProps.scaleNow = ScaleProperties::ScaleNow::yes;
        c.scaleProps.scaleValue = {2, 2, 2};
        c.scaleProps.scaleTime = 0.2f;
        c.scaleProps.loopType = MRS_LoopType::pingPong;
        c.scaleProps.fixScaleDelay = true;
        c.scaleProps.fixScaleDelayValue = 0.9f;
    });
    Frames(4);  // 0.04 s: the 0.05 s wait is still running
    EXPECT_FLOAT_EQ(m->moveTween->delay, 0);
    EXPECT_TRUE(m->canMove && m->canRorate && m->canScale);
    // Eight frames in all, 0.08 s, which is past the 0.05 s wait.
    Frames(4);
    EXPECT_FLOAT_EQ(m->moveTween->delay, 0.3f);
    EXPECT_FLOAT_EQ(m->rotateTween->delay, 0.6f);
    EXPECT_FLOAT_EQ(m->scaleTween->delay, 0.9f);
    // Setting a fixed pause clears its motion's flag, so it is done once and not on every loop.
    EXPECT_FALSE(m->canMove || m->canRorate || m->canScale);
    Frames(2);
    // The routines must have ended by now, rather than go on polling for the life of the object.
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

// Each row leaves the delay at 0, but the flag tells two ways apart: a value out of range clears
// canMove, while ignoring time scale or asking for no pause leaves it set.
TEST_F(MRS_ManagerTest, UnusablePauseSettingsSetNoPause) {
    struct Case {
        const char* name;
        bool fix;
        float fixValue;
        bool random;
        float min, max;
        bool ignoreTimeScale;
        bool canMoveAfter;  // the routine clears it only when it reached its loop
    };
    const Case cases[] = {
        {"fixed 0", true, 0, false, 0, 0, false, false},
        {"random, negative minimum", false, 0, true, -0.1f, 1, false, false},
        {"random, maximum 0", false, 0, true, 0, 0, false, false},
        {"fixed, ignoring time scale", true, 0.5f, false, 0, 0, true, true},
        {"random, ignoring time scale", false, 0, true, 0.5f, 1, true, true},
        {"no pause asked", false, 0, false, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MRS_Manager* m = Attach<MRS_Manager>("Mover", [&](MRS_Manager& r) {
            LoopingMove(r);
            r.movementProps.fixMoveDelay = c.fix;
            r.movementProps.fixMoveDelayValue = c.fixValue;
            r.movementProps.randomMoveDelay = c.random;
            r.movementProps.minMoveDelayValue = c.min;
            r.movementProps.maxMoveDelayValue = c.max;
            r.movementProps.ignoreTimeScale = c.ignoreTimeScale;
        });
        // 200 frames are 2 s, about ten passes of the 0.2 s move, so a pause set late would be
        // seen too.
        Frames(200);
        ASSERT_TRUE(m->moveTween);
        EXPECT_FLOAT_EQ(m->moveTween->delay, 0);
        EXPECT_EQ(m->canMove, c.canMoveAfter);
        EXPECT_EQ(engine.routines().RunningCount(), 0);
        // Removed before the next row, so that row's count of running routines is not mixed with
        // this object's.
        engine.DestroyImmediate(m->gameObject());
    }
}

TEST_F(MRS_ManagerTest, RandomPauseIsDrawnAnewEveryCycleWithinTheRange) {
    MRS_Manager* m = Attach<MRS_Manager>("Mover", [](MRS_Manager& c) {
        LoopingMove(c, 0.2f);
        c.movementProps.randomMoveDelay = true;
        c.movementProps.minMoveDelayValue = 0.5f;
        c.movementProps.maxMoveDelayValue = 1;
    });
    struct Draw {
        float value;  // the pause drawn
        double at;    // game time it was set
    };
    // A pause drawn at one time should be followed by the next after that pause plus one pass: a
    // draw of 0.7 is replaced 0.7 + 0.2 = 0.9 s later, give or take two frames.
    std::vector<Draw> draws;
    // The delay is 0 until the first draw and each draw is at least 0.5, so the first one counts
    // as a change.
    float last = 0;
    for (int f = 0; f < 3000; ++f) {  // 30 s
        Frames(1);
        ASSERT_TRUE(m->moveTween);
        if (m->moveTween->delay != last) {
            last = m->moveTween->delay;
            draws.push_back({last, gameTime()});
        }
    }
    // The longest cycle is a pause of 1 s and a pass of 0.2 s, so 30 s hold about 25 draws even
    // then; 20 leaves room for the start.
    ASSERT_GE(draws.size(), 20u);
    for (const Draw& d : draws) {
        EXPECT_GE(d.value, 0.5f);
        EXPECT_LE(d.value, 1.01f);
    }
    // Each next pause is drawn once the last one and a pass have run out.
    for (size_t i = 1; i < draws.size(); ++i)
        EXPECT_NEAR(draws[i].at - draws[i - 1].at, draws[i - 1].value + 0.2, 2 * kFrame + kEps) << i;
    // Unlike a fixed pause, which clears the flag once set, the random one keeps it on because
    // another draw follows each cycle.
    EXPECT_TRUE(m->canMove);
}

}  // namespace
