// Stepped spawn: objects switched on half a second of game time apart, in array order.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFlowFixture.h"
#include "game/flow/SpanerDelayManager.h"
#include "platform/core/Time.h"

namespace {

// Runs the stepped spawner in a small booted scene and reads, frame by frame, the game time at
// which each hidden object turns active. The scene builder fills the item list and the spawner's
// array, and the tests then advance the engine by 10 ms steps. Times come from the engine's clock,
// which stands still at time scale 0.
class SpanerDelayManagerTest : public ScreenFlowTest {
protected:
    // Scene 0: n hidden objects and a spawner over them, plus a null entry after the first.
    void BootSpawner(int n, bool withGap) {
        Boot([this, n, withGap](eng::Engine& e) {
            for (int i = 0; i < n; ++i) {
                eng::GameObject* go = e.CreateGameObject("Item" + std::to_string(i));
                go->SetActive(false);
                items.push_back(go);
            }
            spawner = e.CreateGameObject("Spawner")->AddComponent<SpanerDelayManager>();
            // With the gap and n = 2 the array is Item0, null, Item1, while items holds just the
            // two real objects.
            for (int i = 0; i < n; ++i) {
                spawner->gameObjects.push_back(items[i]);
                if (withGap && i == 0) spawner->gameObjects.push_back(nullptr);
            }
        });
    }

    eng::LogCapture log;
    std::vector<eng::Ref<eng::GameObject>> items;
    eng::Ref<SpanerDelayManager> spawner;
};

TEST_F(SpanerDelayManagerTest, SwitchesObjectsOnHalfASecondApart) {
    BootSpawner(3, false);
    std::vector<double> shownAt(3, -1);
    for (int f = 0; f < 200; ++f) {
        Frames(1);
        for (int i = 0; i < 3; ++i)
            if (shownAt[i] < 0 && items[i]->activeSelf()) shownAt[i] = engine.time().time;
    }
    const double first = shownAt[0];
    EXPECT_NEAR(first, kFrame, 1e-6);  // the first frame
    EXPECT_NEAR(shownAt[1] - first, 0.5, kFrame + 1e-6);
    // Each wait can end up to a frame late, so the tolerance grows by one frame per wait.
    EXPECT_NEAR(shownAt[2] - first, 1.0, 2 * kFrame + 1e-6);
    EXPECT_EQ(log.Count("Spawning objects"), 1);
}

TEST_F(SpanerDelayManagerTest, EmptySlotTakesItsTurnAndPausedGameHolds) {
    BootSpawner(2, true);
    Frames(1);
    EXPECT_TRUE(items[0]->activeSelf());
    eng::Time::SetTimeScale(0);
    // Three seconds of steps, six times the wait, yet no game time passes, so the null entry's
    // turn cannot end.
    Frames(300);
    EXPECT_FALSE(items[1]->activeSelf());
    eng::Time::SetTimeScale(1);
    double shown = TimeWhen([&] { return items[1]->activeSelf(); });
    // Item0 comes on at about 0.01, the null entry waits until about 0.51 and Item1 follows near
    // 1.01.
    EXPECT_NEAR(shown, 1.0, 2 * kFrame + 1e-6);  // after the empty slot's half second
}

TEST_F(SpanerDelayManagerTest, EmptyArrayOnlyLogs) {
    BootSpawner(0, false);
    Frames(2);
    EXPECT_EQ(log.Count("Spawning objects"), 1);
    EXPECT_EQ(engine.routines().RunningCount(), 0);
}

}  // namespace
