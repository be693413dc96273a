// Timed routines and delayed calls: when waits end in game and real time (also with the
// time scale at 0 and while the application is paused), the synchronous run up to the first wait, stopping on disable and
// destroy (also from inside the routine itself), nested routines, and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

// The tests step an engine by fixed frame lengths and record in a journal when routine bodies and
// delayed calls get to run. Small coroutines write a line before and after their waits, so the
// journal shows how far each one came, and a missing line shows that it was stopped.
// StartCoroutine runs a body at once up to its first wait; after that a test has to call Step to
// see it move on. Table-driven tests build a new Engine per case, so clocks, time scale and
// hierarchy do not carry over from one case to the next.
constexpr double kStep = 1.0 / 60;

// Adds no behaviour; it is there to own routines and delayed calls, whose lifetime is tied to a
// component.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Default member initialisers run before this body, so the null defaults below do not
    // overwrite the pointers set here.
    RoutineTest() {
        object = engine.CreateGameObject("host");
        host = object->AddComponent<Host>();
    }
    // Steps until the journal holds `line` and returns the frame it appeared in (-1 if not within max).
    long long FrameOf(const std::string& line, int max = 400) {
        // Steps before looking, so a line already in the journal is reported at the frame after
        // the call. The result is the engine's own frame count, not the number of steps made here.
        for (int i = 0; i < max; ++i) {
            engine.Step(stepSize);
            for (const auto& l : journal)
                if (l == line) return engine.time().frameCount;
        }
        return -1;
    }

    Engine engine;
    GameObject* object = nullptr;
    Host* host = nullptr;
    std::vector<std::string> journal;
    double stepSize = kStep;
};

// The wait and the line are taken by value and so live in the coroutine frame across the
// suspension. The journal is a reference and must outlive the routine.
Routine WaitThenNote(std::vector<std::string>& journal, WaitAwaiter wait, std::string line) {
    journal.push_back("begin");
    co_await std::move(wait);
    journal.push_back(line);
}

TEST_F(RoutineTest, WaitsEndOnTheFirstFrameAfterTheirTimeHasPassed) {
    struct Case {
        const char* name;
        bool realTime;
        double seconds;
        double step;
        double timeScale;
        long long frame;  // frame the routine resumes in, counted from its start; -1 = never
    };
    // Expected frames follow from the time added per step. At 0.1 s a step, 0.25 s is passed by
    // the third (0.3); at half speed each 1/60 step adds 1/120 s, so one second takes 120. The
    // capped case needs three 1 s steps for one second of game time, which puts the cap at roughly
    // a third of a second or more, but below half.
    const Case cases[] = {
        {"game 1 s at 1/60", false, 1.0, kStep, 1, 60},
        {"real 1 s at 1/60", true, 1.0, kStep, 1, 60},
        {"game 0.5 s at 0.1", false, 0.5, 0.1, 1, 5},
        {"game 0.1 s at 1/30", false, 0.1, 1.0 / 30, 1, 3},
        {"game 0.25 s at 0.1 ends after passing", false, 0.25, 0.1, 1, 3},
        {"game 0 s waits one frame", false, 0.0, kStep, 1, 1},
        {"game 1 s at half speed", false, 1.0, kStep, 0.5, 120},
        {"real 1 s ignores the time scale", true, 1.0, kStep, 0.5, 60},
        {"game wait never ends while time stands still", false, 1.0, kStep, 0, -1},
        {"real wait runs while time stands still", true, 1.0, kStep, 0, 60},
        {"game time is capped per long frame", false, 1.0, 1.0, 1, 3},
        {"real time is not capped", true, 1.0, 1.0, 1, 1},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject* go = e.CreateGameObject("h");
        Host* h = go->AddComponent<Host>();
        e.time().timeScale = c.timeScale;
        std::vector<std::string> j;
        WaitAwaiter wait = c.realTime ? WaitForSecondsRealtime(c.seconds) : WaitForSeconds(c.seconds);
        h->StartCoroutine(WaitThenNote(j, std::move(wait), "end"));
        long long resumed = -1;
        // 300 steps are well beyond the longest finite case, 120, so a routine still waiting
        // afterwards counts as never resuming.
        for (int i = 1; i <= 300 && resumed < 0; ++i) {
            e.Step(c.step);
            // "begin" was written inside StartCoroutine, so a second entry means the wait has
            // ended.
            if (j.size() == 2) resumed = i;
        }
        EXPECT_EQ(resumed, c.frame) << c.name;
    }
}

class StartsRoutineInUpdate : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    long long startFrame = 0;

protected:
    void Update() override {
        // Starts at frame 10, so the clocks are well away from zero.
        if (startFrame || engine().time().frameCount < 10) return;
        // The stored frame number is at least 10, so it also serves as the mark that the routine
        // has been started.
        startFrame = engine().time().frameCount;
        StartCoroutine(WaitThenNote(*journal, WaitForSeconds(1.0), "end"));
    }
};

TEST_F(RoutineTest, AWaitStartedInsideAFrameCountsFromThatFrame) {
    auto* starter = object->AddComponent<StartsRoutineInUpdate>();
    starter->journal = &journal;
    for (int i = 0; i < 10; ++i) engine.Step(kStep);
    ASSERT_EQ(starter->startFrame, 10);
    // 60 frames of 1/60 s after frame 10. The time of frame 10 itself is not counted towards the
    // wait, or the routine would resume at 69.
    EXPECT_EQ(FrameOf("end"), 70);
}

Routine Steps(std::vector<std::string>& journal) {
    journal.push_back("a");
    co_await NextFrame();
    journal.push_back("b");
    co_await NextFrame();
    journal.push_back("c");
}

TEST_F(RoutineTest, RunsSynchronouslyUpToItsFirstWaitThenOneStepPerFrame) {
    RoutineId id = host->StartCoroutine(Steps(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(engine.routines().IsRunning(id));
    engine.Step(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    engine.Step(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    // After writing "c" the body runs off its end within the same step, so the routine is gone
    // without needing another frame.
    EXPECT_FALSE(engine.routines().IsRunning(id));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

Routine NoWait(std::vector<std::string>& journal) {
    journal.push_back("all at once");
    // This statement is what makes the function a coroutine, as there is no co_await in it.
    co_return;
}

TEST_F(RoutineTest, ARoutineWithoutWaitsFinishesInsideStartCoroutine) {
    RoutineId id = host->StartCoroutine(NoWait(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"all at once"}));
    EXPECT_FALSE(engine.routines().IsRunning(id));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool ready = true;
    // The condition captures ready by reference, so each check reads the value of that moment and
    // the test can flip it between steps.
    host->StartCoroutine(WaitThenNote(journal, WaitUntil([&] { return ready; }), "ready"));
    EXPECT_EQ(journal.size(), 1u);  // true already, but never in the frame it started
    // Turned false before the first step: had the earlier true value been remembered, the routine
    // would resume below.
    ready = false;
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_EQ(journal.size(), 1u);
    ready = true;
    engine.Step(kStep);
    EXPECT_EQ(journal.back(), "ready");
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDisabledOrDestroyed) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so engine and object
        // have to come in as arguments.
        void (*end)(Engine&, GameObject*);
    };
    const Case cases[] = {
        {"disable", [](Engine&, GameObject* go) { go->SetActive(false); }},
        {"disable parent", [](Engine&, GameObject* go) { go->transform().parent()->SetActive(false); }},
        {"destroy", [](Engine& e, GameObject* go) { e.Destroy(go); }},
        {"destroy immediate", [](Engine& e, GameObject* go) { e.DestroyImmediate(go); }},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject* parent = e.CreateGameObject("parent");
        GameObject* go = e.CreateGameObject("child", parent);
        Host* h = go->AddComponent<Host>();
        std::vector<std::string> j;
        RoutineId id = h->StartCoroutine(Steps(j));
        c.end(e, go);
        // Checked before any Step, so the routine must already be stopped when the call returns,
        // even for Destroy, which can leave the object itself until the end of a frame.
        EXPECT_FALSE(e.routines().IsRunning(id)) << c.name;
        EXPECT_EQ(e.routines().RunningCount(), 0) << c.name;
        // The name's prefix selects the cases where go still exists; after a destroy the raw
        // pointer may not be used. Both objects are reactivated because either one may have been
        // switched off.
        if (go && std::string(c.name).rfind("disable", 0) == 0) {
            go->SetActive(true);
            parent->SetActive(true);
        }
        for (int i = 0; i < 5; ++i) e.Step(kStep);
        EXPECT_EQ(j, (std::vector<std::string>{"a"})) << c.name << ": nothing resumes, also after re-enabling";
    }
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
    object->SetActive(false);
    RoutineId id = host->StartCoroutine(Steps(journal));
    // An id of 0 means that nothing was started. The coroutine object was created by the call to
    // Steps, yet its body did not run even to the first line.
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(journal.empty());
}

Routine DeactivateSelf(std::vector<std::string>& journal, GameObject* go) {
    journal.push_back("before");
    co_await NextFrame();
    // Disabling stops the routine but does not cut off the code now running; the body goes on to
    // its next wait and is not resumed from there.
    go->SetActive(false);
    journal.push_back("rest of this step");
    co_await NextFrame();
    journal.push_back("never");
}

// The journal and engine come in as references instead of through the component, so the lines
// after the destruction touch nothing that was freed.
Routine DestroySelf(std::vector<std::string>& journal, Engine& engine, GameObject* go) {
    journal.push_back("before");
    co_await NextFrame();
    engine.DestroyImmediate(go);  // frees the component that owns this routine
    journal.push_back("rest of this step");
    co_await WaitForSeconds(0.1);
    journal.push_back("never");
}

TEST_F(RoutineTest, ARoutineThatEndsItsOwnObjectRunsToItsNextWaitAndNoFurther) {
    host->StartCoroutine(DeactivateSelf(journal, object));
    for (int i = 0; i < 5; ++i) engine.Step(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "rest of this step"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0);

    journal.clear();
    GameObject* other = engine.CreateGameObject("other");
    // A Ref instead of a raw pointer, because it is read again after the routine has destroyed its
    // owner.
    Ref<Host> otherHost = other->AddComponent<Host>();
    otherHost->StartCoroutine(DestroySelf(journal, engine, other));
    // 20 frames are about a third of a second, well past the 0.1 s wait, so "never" would have
    // shown up by now.
    for (int i = 0; i < 20; ++i) engine.Step(kStep);
    EXPECT_FALSE(otherHost);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "rest of this step"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

Routine Inner(std::vector<std::string>& journal, std::string tag) {
    journal.push_back(tag + " in");
    co_await NextFrame();
    journal.push_back(tag + " out");
}

// Mixes nested routines that wait with one that does not, to show that a nested routine costs just
// the frames it waits for itself.
Routine Outer(std::vector<std::string>& journal) {
    journal.push_back("outer");
    co_await Sub(Inner(journal, "first"));
    journal.push_back("between");
    co_await Sub(NoWait(journal));
    co_await Sub(Inner(journal, "second"));
    journal.push_back("done");
}

TEST_F(RoutineTest, SubRunsANestedRoutineToItsEndBeforeContinuing) {
    RoutineId id = host->StartCoroutine(Outer(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "first in"}));
    engine.Step(kStep);
    // One step carries the routine through several stages: the first Inner ends, Outer goes on at
    // once, NoWait finishes without using a frame, and the second Inner runs up to its own wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "first in", "first out", "between", "all at once",
                                                 "second in"}));
    engine.Step(kStep);
    EXPECT_EQ(journal.back(), "done");
    EXPECT_FALSE(engine.routines().IsRunning(id));
}

TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheNestedOne) {
    RoutineId id = host->StartCoroutine(Outer(journal));
    // Only the outer id is known here; stopping it must take along the Inner it is waiting for.
    host->StopCoroutine(id);
    for (int i = 0; i < 5; ++i) engine.Step(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "first in"}));

    journal.clear();
    host->StartCoroutine(Outer(journal));
    // The same outcome by way of disabling: switching the object on again does not revive the
    // routine or its nested one.
    object->SetActive(false);
    object->SetActive(true);
    for (int i = 0; i < 5; ++i) engine.Step(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "first in"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RoutinesOfOneComponentStopTogetherAndOthersRunOn) {
    GameObject* other = engine.CreateGameObject("other");
    Host* otherHost = other->AddComponent<Host>();
    std::vector<std::string> otherJournal;
    host->StartCoroutine(Steps(journal));
    host->StartCoroutine(Steps(journal));
    otherHost->StartCoroutine(Steps(otherJournal));
    host->StopAllCoroutines();
    engine.Step(kStep);
    engine.Step(kStep);
    // One "a" from each of the two routines, both written by their synchronous start before
    // StopAllCoroutines was called.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(otherJournal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, DelayedCallsRunOnTheFirstFrameAfterTheirDelayInGameTime) {
    long long calledAt = -1;
    host->Invoke([&] { calledAt = engine.time().frameCount; }, 0.5f);
    long long zeroAt = -1;
    host->Invoke([&] { zeroAt = engine.time().frameCount; }, 0.0f);
    for (int i = 0; i < 40; ++i) engine.Step(kStep);
    // A delay of zero still waits for the next frame, while 0.5 s at 1/60 s a frame comes due at
    // frame 30.
    EXPECT_EQ(zeroAt, 1);
    EXPECT_EQ(calledAt, 30);

    // Stopped game time holds a delayed call back.
    engine.time().timeScale = 0;
    bool called = false;
    host->Invoke([&] { called = true; }, 0.1f);
    // Half a second of real frames, five times the delay, yet none of it counts while the time
    // scale is 0.
    for (int i = 0; i < 30; ++i) engine.Step(kStep);
    EXPECT_FALSE(called);
    engine.time().timeScale = 1;
    // 0.1 s is six frames at 1/60 s; the seventh leaves room for rounding in the summed time.
    for (int i = 0; i < 7; ++i) engine.Step(kStep);
    EXPECT_TRUE(called);
}

TEST_F(RoutineTest, DelayedCallsAreDroppedWithTheirComponentOrByCancelInvoke) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.1f);
    host->CancelInvoke();
    GameObject* doomed = engine.CreateGameObject("doomed");
    Host* doomedHost = doomed->AddComponent<Host>();
    doomedHost->Invoke([&] { ++calls; }, 0.1f);
    engine.Destroy(doomed);
    // More than three times the six frames the delays need, so a call that had survived would have
    // been counted.
    for (int i = 0; i < 20; ++i) engine.Step(kStep);
    EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, ApplicationPauseStopsGameTimeOnlyAndIsDeliveredOncePerChange) {
    struct Listener : Component {
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    auto* listener = object->AddComponent<Listener>();
    host->StartCoroutine(WaitThenNote(journal, WaitForSeconds(1.0), "game"));
    host->StartCoroutine(WaitThenNote(journal, WaitForSecondsRealtime(1.0), "real"));
    // One frame passes before the pause, so both waits have already begun to run down when game
    // time stops.
    engine.Step(kStep);
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(true);  // repeated: nothing new
    const double gameAt = engine.time().time;
    // Two seconds of real time: enough to end the real-time wait, while the game-time wait stands
    // still.
    for (int i = 0; i < 120; ++i) engine.Step(kStep);
    EXPECT_EQ(engine.time().time, gameAt);
    EXPECT_EQ(engine.time().deltaTime, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "begin", "real"}));
    engine.SendApplicationPause(false);
    // One frame before the pause, 120 during it and 59 after it put the end of the wait at frame
    // 180.
    EXPECT_EQ(FrameOf("game"), 60 + 120);  // its second of game time, plus the 120 frames paused
    // Three calls but two entries, since the repeated true was not passed on.
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
}

}  // namespace
