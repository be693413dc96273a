// Timed activation: the real-time reveal that removes its own object, the game-time reveal
// that stays, both stopped for good by hiding their object, and the enable/disable events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SequencingFixture.h"
#include "game/sequencing/EnableComponentsInOrder.h"
#include "game/sequencing/EnableDisableEvent.h"
#include "game/sequencing/EnableWithDelay.h"
#include "platform/core/Time.h"

namespace {

using TimedActivationTest = SequencingTest;

// Every wait may overrun by up to one frame, so the upper bounds grow by a frame per wait while
// the lower bounds stay exact. With three items and 0.02 s waits, the third item may appear
// between 0.06 s and 0.09 s.
TEST_F(TimedActivationTest, InOrderStepsInRealTimeAndRemovesItsObject) {
    // The pass with scale 0 stops game time altogether, so it succeeds only if the waits are
    // counted in real time.
    for (double scale : {1.0, 0.0}) {
        SCOPED_TRACE(scale);
        engine.time().timeScale = scale;
        auto items = MakeHidden(3);
        eng::Ref<EnableComponentsInOrder> seq = Attach<EnableComponentsInOrder>(
            "Seq", [&](EnableComponentsInOrder& c) { c.componentsToEnableWithDelay = items; });
        // The host is taken while the component still exists; the reference later reads as empty
        // once the object has been removed, which is how the loop below notices the removal.
        eng::Ref<eng::GameObject> host = seq->gameObject();
        Frames(1);  // first frame: the routine starts
        const double start = realTime();
        // Nine frames of 0.01 s reach the latest moment allowed for the third item, and removal is
        // not due before 0.10 s.
        std::vector<double> shown = WatchShown(items, 9);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(shown[i] - start, 0.02 * (i + 1) - kEps) << i;
            EXPECT_LE(shown[i] - start, 0.02 * (i + 1) + (i + 1) * kFrame + kEps) << i;
        }
        // If the object is never removed, goneAt stays at -1 and the lower bound below fails.
        double goneAt = -1;
        for (int f = 0; f < 20 && goneAt < 0; ++f) {
            Frames(1);
            if (!host) goneAt = realTime();
        }
        // Removal comes after five waits: one before each of the three items and two more at the
        // end, so 5 * 0.02 = 0.10 s. The upper bound allows one frame of overrun for each.
        EXPECT_GE(goneAt - start, 0.10 - kEps);
        EXPECT_LE(goneAt - start, 0.10 + 5 * kFrame + kEps);
        for (auto& item : items) EXPECT_TRUE(item && item->activeSelf());  // they live elsewhere and stay shown
    }
}

// With no items only the two closing waits remain, which makes the delay actually used readable
// from the removal time alone.
TEST_F(TimedActivationTest, InOrderTakesDelayValueAtTheFirstFrameAndEmptyListStillRemoves) {
    eng::Ref<EnableComponentsInOrder> seq = Attach<EnableComponentsInOrder>(
        "Seq", [](EnableComponentsInOrder& c) { c.delayValue = 0.1f; });
    eng::Ref<eng::GameObject> host = seq->gameObject();
    seq->delayValue = 0.3f;  // still before the first frame
    Frames(1);
    const double start = realTime();
    // A wait that read the field again would last 5 s; the loop would then give up at 2 s and the
    // check below would fail.
    seq->delayValue = 5;  // too late: the wait is made
    while (host && realTime() < 2) Frames(1);
    EXPECT_NEAR(realTime() - start, 0.6, 2 * kFrame + kEps);  // two waits of 0.3 s
}

TEST_F(TimedActivationTest, InOrderHiddenMidWayStopsForGood) {
    auto items = MakeHidden(3);
    eng::Ref<EnableComponentsInOrder> seq =
        Attach<EnableComponentsInOrder>("Seq", [&](EnableComponentsInOrder& c) {
            c.delayValue = 0.1f;
            c.componentsToEnableWithDelay = items;
        });
    eng::Ref<eng::GameObject> host = seq->gameObject();
    // The routine starts on the first of these frames, so about 0.11 s of waiting has passed: the
    // first item is due at 0.1 s, the second not before 0.2 s.
    Frames(12);  // first item shown at about 0.1 s
    ASSERT_TRUE(items[0]->activeSelf());
    host->SetActive(false);
    Frames(10);
    host->SetActive(true);
    // One second is longer than the whole sequence of 0.5 s, so a routine that resumed or
    // restarted on showing would have revealed the other items by now.
    Frames(100);
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_FALSE(items[2]->activeSelf());
    EXPECT_TRUE(host);  // never reached its end
}

TEST_F(TimedActivationTest, WithDelayShowsTheFirstAtOnceThenEveryDelayOfGameTime) {
    auto items = MakeHidden(3);
    items[0]->SetActive(false);
    eng::Ref<EnableWithDelay> seq = Attach<EnableWithDelay>("Seq", [&](EnableWithDelay& c) { c.objects = items; });
    // Sixty frames cover 0.6 s, enough for the last reveal at about 0.4 s with the default delay
    // of 0.2 s.
    std::vector<double> shown = WatchShown(items, 60);
    const double start = shown[0];  // the first frame
    EXPECT_NEAR(start, kFrame, kEps);
    EXPECT_NEAR(shown[1] - start, 0.2, kFrame + kEps);
    EXPECT_NEAR(shown[2] - start, 0.4, 2 * kFrame + kEps);
    EXPECT_TRUE(seq);  // stays in the scene
}

TEST_F(TimedActivationTest, WithDelayHoldsWhilePausedAndStopsForGoodWhenHidden) {
    auto items = MakeHidden(3);
    eng::Ref<EnableWithDelay> seq = Attach<EnableWithDelay>("Seq", [&](EnableWithDelay& c) { c.objects = items; });
    Frames(1);
    ASSERT_TRUE(items[0]->activeSelf());
    engine.time().timeScale = 0;
    // These frames last 1 s of real time, five times the delay, so a wait counted in real time
    // would show the second item here.
    Frames(100);
    EXPECT_FALSE(items[1]->activeSelf());
    engine.time().timeScale = 1;
    // A quarter of a second of game time completes the 0.2 s wait but stays short of the third
    // item, due at about 0.4 s, so the object is hidden in the middle of a wait.
    Frames(25);
    ASSERT_TRUE(items[1]->activeSelf());
    seq->gameObject()->SetActive(false);
    Frames(5);
    seq->gameObject()->SetActive(true);  // showing it again does not restart the sequence
    Frames(100);
    EXPECT_FALSE(items[2]->activeSelf());
}

TEST_F(TimedActivationTest, WithDelayEmptyArrayDoesNothing) {
    eng::Ref<EnableWithDelay> seq = Attach<EnableWithDelay>("Seq", [](EnableWithDelay&) {});
    Frames(3);
    EXPECT_TRUE(seq);
    // The sequence has to end by itself on an empty array rather than stay behind as a waiting
    // routine.
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(TimedActivationTest, EnableDisableEventsAlternateWithTheObjectAndTheComponent) {
    std::vector<std::string> journal;
    eng::GameObject* target = Make("Target");
    // The calls are added in the setup function, before the component is first enabled; that is
    // why the journal already opens with an "on" that no line below asks for.
    EnableDisableEvent* ev = Attach<EnableDisableEvent>("Panel", [&](EnableDisableEvent& c) {
        c.Enable.AddCall(target, [&] { journal.push_back("on"); });
        c.Disable.AddCall(target, [&] { journal.push_back("off"); });
    });
    eng::GameObject* panel = ev->gameObject();
    panel->SetActive(false);
    panel->SetActive(true);
    panel->SetActive(false);
    ev->SetEnabled(true);  // enabled but on a hidden object: nothing
    panel->SetActive(true);
    // Disabling the component alone, with its object still shown, must raise the event just as
    // hiding the object does.
    ev->SetEnabled(false);
    const std::vector<std::string> expected = {"on", "off", "on", "off", "on", "off"};
    EXPECT_EQ(journal, expected);
}

// Both events are raised here with nobody listening, which must be harmless.
TEST_F(TimedActivationTest, EnableDisableEventWithoutCallsDoesNothing) {
    EnableDisableEvent* ev = Attach<EnableDisableEvent>("Panel", [](EnableDisableEvent&) {});
    ev->gameObject()->SetActive(false);
    ev->gameObject()->SetActive(true);
    EXPECT_EQ(ev->Enable.Count(), 0);
}

}  // namespace
