// Pan and zoom of the camera controller: pinch zoom around the fingers and clamped at the
// zoom-out limit, wheel zoom reaching the target smoothly, drag pans for finger and mouse,
// still presses and presses that begin over UI leaving the camera alone, the enabled switch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"

using namespace eng;
using T = InputEvent::Type;

namespace {

InputEvent Ev(T type, float x, float y, int finger = 0, float wheel = 0) {
    InputEvent e;
    e.type = type;
    e.position = {x, y};
    e.fingerId = finger;
    e.wheel = wheel;
    return e;
}

class PinchZoomCameraTest : public ::testing::Test {
protected:
    Engine engine;
    Input& input = engine.Service<Input>();
    Camera* cam = nullptr;
    PinchZoomCamera* pinch = nullptr;

    void SetUp() override {
        engine.Service<RenderService>().SetOutputSize(500, 1000);
        GameObject* go = engine.CreateGameObject("Main Camera");
        go->transform().localPosition = {0, 0, -10};
        cam = go->AddComponent<Camera>();
        cam->orthographicSize = 5;  // 10 units high: 100 pixels per unit
        pinch = go->AddComponent<PinchZoomCamera>();
        pinch->minZoom = 2;
        pinch->maxZoom = 10;
        Frame();
    }
    void Frame(const std::vector<InputEvent>& events = {}) {
        for (const auto& e : events) input.Push(e);
        engine.Step(1.0 / 60);
    }
    Vector2 CamPos() const {
        Vector3 p = cam->transform().position();
        return {p.x, p.y};
    }
    Vector2 WorldAt(Vector2 screen) const {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y};
    }
};

TEST_F(PinchZoomCameraTest, PinchZoomsAroundTheFingersAndStopsAtTheLimits) {
    Frame({Ev(T::FingerDown, 200, 500, 1), Ev(T::FingerDown, 300, 500, 2)});
    Vector2 under = WorldAt({250, 500});
    // Spreading the fingers to twice their distance halves the size.
    Frame({Ev(T::FingerMove, 150, 500, 1), Ev(T::FingerMove, 350, 500, 2)});
    EXPECT_NEAR(cam->orthographicSize, 2.5f, 1e-4f);
    EXPECT_NEAR(WorldAt({250, 500}).x, under.x, 1e-4f);
    EXPECT_NEAR(WorldAt({250, 500}).y, under.y, 1e-4f);
    // Spreading much further stops at the zoom-in limit.
    Frame({Ev(T::FingerMove, 0, 500, 1), Ev(T::FingerMove, 500, 500, 2)});
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
    // Pinching in hard stops at the zoom-out limit, and stays there in later frames.
    Frame({Ev(T::FingerMove, 249, 500, 1), Ev(T::FingerMove, 251, 500, 2)});
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
    Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
    EXPECT_FLOAT_EQ(pinch->targetZoom(), 10);
}

TEST_F(PinchZoomCameraTest, WheelSetsATargetReachedSmoothly) {
    Frame({Ev(T::Wheel, 250, 500, 0, 1)});
    EXPECT_FLOAT_EQ(pinch->targetZoom(), 4.5f);
    float afterOne = cam->orthographicSize;
    EXPECT_LT(afterOne, 5);
    EXPECT_GT(afterOne, 4.5f);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.5f);

    Frame({Ev(T::Wheel, 250, 500, 0, -30)});
    EXPECT_FLOAT_EQ(pinch->targetZoom(), 10);
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
}

TEST_F(PinchZoomCameraTest, TargetZoomIsClampedAndSmoothed) {
    struct Case {
        float asked, reached;
    };
    for (Case c : {Case{7, 7}, Case{50, 10}, Case{0.5f, 2}}) {
        pinch->SetTargetZoom(c.asked);
        Frame();
        EXPECT_NE(cam->orthographicSize, c.reached);  // not in one jump
        for (int i = 0; i < 180; ++i) Frame();
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.reached) << c.asked;
    }
    // Lowering the zoom-out limit pulls a wider view in.
    pinch->SetZoom(9);
    pinch->maxZoom = 6;
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
}

TEST_F(PinchZoomCameraTest, DragKeepsTheWorldPointUnderThePointer) {
    struct Case {
        const char* name;
        T down, move, up;
    };
    for (const Case& c : {Case{"finger", T::FingerDown, T::FingerMove, T::FingerUp},
                          Case{"mouse", T::MouseDown, T::MouseMove, T::MouseUp}}) {
        SCOPED_TRACE(c.name);
        cam->transform().SetPosition({0, 0, -10});
        Frame({Ev(c.down, 100, 100)});
        Vector2 grabbed = WorldAt({100, 100});
        Frame({Ev(c.move, 150, 130)});
        Frame({Ev(c.move, 200, 160)});
        EXPECT_NEAR(WorldAt({200, 160}).x, grabbed.x, 1e-4f);
        EXPECT_NEAR(WorldAt({200, 160}).y, grabbed.y, 1e-4f);
        EXPECT_NEAR(CamPos().x, -1.0f, 1e-4f);  // 100 pixels = 1 unit
        EXPECT_NEAR(CamPos().y, -0.6f, 1e-4f);
        EXPECT_TRUE(pinch->isDragging());
        Frame({Ev(c.up, 200, 160)});
        Frame();
        EXPECT_FALSE(pinch->isDragging());
        EXPECT_NEAR(cam->transform().position().z, -10, 1e-6f);
    }
}

TEST_F(PinchZoomCameraTest, StillOrBarelyMovedPressesDoNotPan) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // positions after the press, one per frame
    };
    for (const Case& c : {Case{"still", {{100, 100}, {100, 100}, {100, 100}}},
                          Case{"jitter within the threshold", {{103, 101}, {98, 104}, {105, 96}}}}) {
        SCOPED_TRACE(c.name);
        Vector2 before = CamPos();
        Frame({Ev(T::FingerDown, 100, 100)});
        for (Vector2 p : c.path) Frame({Ev(T::FingerMove, p.x, p.y)});
        Frame({Ev(T::FingerUp, c.path.back().x, c.path.back().y)});
        Frame();
        EXPECT_EQ(CamPos(), before);
    }
    // Crossing the threshold pans from that point on, without a jump.
    Frame({Ev(T::FingerDown, 100, 100)});
    Frame({Ev(T::FingerMove, 105, 100)});
    Frame({Ev(T::FingerMove, 110, 100)});  // 10 px from the start: the drag begins here
    Frame({Ev(T::FingerMove, 160, 100)});
    EXPECT_NEAR(CamPos().x, -0.55f, 1e-4f);
}

TEST_F(PinchZoomCameraTest, PressBeginningOverUiNeitherPansNorZooms) {
    input.SetUiHitTest([](Vector2 p) { return p.y > 900; });
    Frame({Ev(T::FingerDown, 100, 950)});
    Frame({Ev(T::FingerMove, 300, 500)});
    EXPECT_EQ(CamPos(), Vector2(0, 0));
    Frame({Ev(T::FingerDown, 400, 500, 1)});
    Frame({Ev(T::FingerMove, 450, 500, 1)});
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    // The wheel over UI scrolls the UI, not the zoom.
    Frame({Ev(T::MouseMove, 100, 950), Ev(T::Wheel, 100, 950, 0, 3)});
    EXPECT_FLOAT_EQ(pinch->targetZoom(), 5);
}

TEST_F(PinchZoomCameraTest, DisabledControllerLeavesTheCameraToOthers) {
    pinch->SetEnabled(false);
    cam->orthographicSize = 8;  // as a zoom tween would
    Frame({Ev(T::FingerDown, 100, 100)});
    Frame({Ev(T::FingerMove, 300, 300)});
    Frame({Ev(T::FingerUp, 300, 300)});
    EXPECT_EQ(CamPos(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
    // A target set while disabled applies once enabled, starting from the camera's size.
    pinch->SetTargetZoom(4);
    pinch->SetEnabled(true);
    Frame();
    EXPECT_LT(cam->orthographicSize, 8);
    EXPECT_GT(cam->orthographicSize, 4);
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
}

TEST_F(PinchZoomCameraTest, LateUpdateClampHasTheLastWord) {
    struct Clamp : Component {
        void LateUpdate() override {
            Vector3 p = transform().position();
            if (p.x < -0.5f) transform().SetPosition({-0.5f, p.y, p.z});
        }
    };
    cam->gameObject()->AddComponent<Clamp>();
    Frame({Ev(T::FingerDown, 100, 100)});
    Frame({Ev(T::FingerMove, 400, 100)});
    EXPECT_FLOAT_EQ(CamPos().x, -0.5f);
}

}  // namespace
