// A screen that rests: a frame that shows nothing new is neither drawn nor presented, and
// the engine lets the loop wait for input only while nothing moves; whatever starts to move
// (input, a tween, a routine's wait ending) gets its frame at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RecordingDevice.h"

namespace {

class PresentCountingDevice : public RecordingDevice {
public:
    PresentCountingDevice() : RecordingDevice(100, 50) {}
    void DrawGeometry(const eng::Texture* t, const std::vector<eng::Vertex>& v, const std::vector<int>& i) override {
        ++draws;
        RecordingDevice::DrawGeometry(t, v, i);
    }
    void Present() override { ++presents; }
    int draws = 0;
    int presents = 0;
};

// Starts a routine on demand, so a test can make the engine wait for one.
class RoutineHost : public eng::Component {
public:
    static eng::Routine Wait(eng::WaitAwaiter wait) { co_await std::move(wait); }
};

constexpr double kStep = 1.0 / 60;

// A camera over one picture, on a device that counts what reaches it.
struct Screen {
    Screen() {
        auto& render = engine.Service<eng::RenderService>();
        render.SetDevice(&device);
        render.SetSkipUnchangedFrames(true);
        engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>()->orthographicSize = 5;
        sprite = engine.CreateGameObject("picture");
        auto* r = sprite->AddComponent<eng::SpriteRenderer>();
        r->sprite = eng::Sprite::Create(device.LoadTexture("picture.png"), 100);
        host = sprite->AddComponent<RoutineHost>();
        engine.Service<eng::Input>();
    }
    // Runs frames until the screen has settled and the engine lets the loop rest.
    void Settle() {
        for (int i = 0; i < 100 && engine.restAllowance() == 0; ++i) engine.Step(kStep);
        ASSERT_GT(engine.restAllowance(), 0);
    }
    int PresentsOver(int frames) {
        int before = device.presents;
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
        return device.presents - before;
    }

    PresentCountingDevice device;
    eng::Engine engine;
    eng::GameObject* sprite = nullptr;
    RoutineHost* host = nullptr;
};

class FrameRestTest : public ::testing::Test, public Screen {};

TEST_F(FrameRestTest, AStillScreenIsPresentedOnceAndAChangeOnTheNextFrame) {
    EXPECT_EQ(PresentsOver(30), 1);
    const int draws = device.draws;
    sprite->transform().localPosition = {1, 0, 0};
    EXPECT_EQ(PresentsOver(1), 1);
    EXPECT_GT(device.draws, draws);
    EXPECT_EQ(PresentsOver(30), 0);
    engine.Service<eng::RenderService>().Invalidate();  // the window was uncovered
    EXPECT_EQ(PresentsOver(1), 1);
}

TEST_F(FrameRestTest, RestsAFewFramesAfterTheLastChangeAndNeverLongerThanTheHeartbeat) {
    engine.Step(kStep);
    EXPECT_EQ(engine.restAllowance(), 0);  // it just changed: something may still be moving
    Settle();
    EXPECT_DOUBLE_EQ(engine.restAllowance(), eng::Engine::kRestHeartbeat);
}

TEST(FrameRest, WhatMovesKeepsTheLoopAwakeAndTimersShortenTheRest) {
    struct Case {
        const char* name;
        std::function<void(Screen&)> act;  // after the screen settled
        double maxRest;                           // allowed after the next frame
        int presentsOnNextFrame;
    };
    auto pointer = [](eng::InputEvent::Type type) {
        return [type](Screen& t) {
            eng::InputEvent e;
            e.type = type;
            e.position = {10, 10};
            t.engine.Service<eng::Input>().Push(e);
        };
    };
    const Case cases[] = {
        {"a tween starts", [](Screen& t) { eng::Tweens::DOMoveX(t.sprite, 3, 1); }, 0, 1},
        {"a tween waits out its delay",
         [](Screen& t) { eng::Tweens::DOMoveX(t.sprite, 3, 1).SetDelay(0.5f); }, 0, 0},
        {"a pointer moves", pointer(eng::InputEvent::Type::MouseMove), 0, 0},
        {"a pointer is pressed", pointer(eng::InputEvent::Type::MouseDown), 0, 0},
        {"a routine waits 30 ms", [](Screen& t) { t.host->StartCoroutine(RoutineHost::Wait(eng::WaitForSeconds(0.03))); },
         0.03, 0},
        {"a routine waits for a condition, looked at every frame",
         [](Screen& t) { t.host->StartCoroutine(RoutineHost::Wait(eng::WaitUntil([] { return false; }))); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen t;
        t.Settle();
        c.act(t);
        EXPECT_EQ(t.PresentsOver(1), c.presentsOnNextFrame);
        EXPECT_LE(t.engine.restAllowance(), c.maxRest + 1e-9);
    }
}

TEST_F(FrameRestTest, AHeldPointerKeepsTheLoopAwakeUntilReleased) {
    Settle();
    eng::InputEvent e;
    e.type = eng::InputEvent::Type::MouseDown;
    engine.Service<eng::Input>().Push(e);
    for (int i = 0; i < 20; ++i) engine.Step(kStep);
    EXPECT_EQ(engine.restAllowance(), 0);
    e.type = eng::InputEvent::Type::MouseUp;
    engine.Service<eng::Input>().Push(e);
    Settle();
}

}  // namespace
