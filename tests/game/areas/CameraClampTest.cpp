// Camera bounds from sprite renderers, zoom-out limits per area, the late clamp, and the
// cloud components.
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "game/areas/Clouds.h"
#include "platform/anim/AnimatorController.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/RenderService.h"
#include "platform/tween/Tweens.h"

// Runs CameraClamp on the fixture's camera and checks its two jobs: choosing map bounds and a zoom
// limit when an area opens, and holding the view inside those bounds. SetUp gives the clamp five
// renderers that differ in size and place, so the resulting numbers tell which index was applied.
// The tests of the clamping itself replace those bounds through SetBounds. The last test covers
// the two cloud components and does not touch the clamp.
class CameraClampTest : public AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        engine->Service<eng::RenderService>().SetOutputSize(200, 100);  // aspect 2
        camera->orthographicSize = 5;
        pinch = camera->gameObject()->AddComponent<eng::PinchZoomCamera>();
        clamp = camera->gameObject()->AddComponent<CameraClamp>();
        clamp->pinchCamera = pinch;
        // Bounds k: 40 + 20k wide and 20 + 10k high, pivot at the bottom-left corner placed at
        // (k, -k), so the bounds' centre and the renderer's position differ.
        for (int k = 0; k < 5; ++k) {
            auto* r = engine->CreateGameObject("Bounds" + std::to_string(k))->AddComponent<eng::SpriteRenderer>();
            r->sprite = std::make_shared<eng::Sprite>(nullptr, eng::TextureRect{0, 0, 40.0f + 20 * k, 20.0f + 10 * k},
                                                      1.0f, eng::Vector2{0, 0}, "bounds");
            r->transform().SetPosition({static_cast<float>(k), static_cast<float>(-k), 0});
            clamp->maps.push_back(r);
            clamp->maxFOVs.push_back(6.0f + k);
        }
    }
    // The bounds must be the renderer's position plus and minus half its size, not the rectangle
    // the picture covers. For k = 2 the sprite is 80 by 40 at (2, -2), so x runs from -38 to 42
    // and y from -22 to 18, with a zoom limit of 8, though the picture spans x from 2 to 82.
    void ExpectBounds(int k) {
        const float halfW = (40.0f + 20 * k) / 2, halfH = (20.0f + 10 * k) / 2;
        EXPECT_FLOAT_EQ(clamp->mapMinX, k - halfW);
        EXPECT_FLOAT_EQ(clamp->mapMaxX, k + halfW);
        EXPECT_FLOAT_EQ(clamp->mapMinY, -k - halfH);
        EXPECT_FLOAT_EQ(clamp->mapMaxY, -k + halfH);
        EXPECT_FLOAT_EQ(pinch->maxZoom, 6.0f + k);
    }
    void SetBounds(float minX, float maxX, float minY, float maxY) {
        clamp->mapMinX = minX;
        clamp->mapMaxX = maxX;
        clamp->mapMinY = minY;
        clamp->mapMaxY = maxY;
    }

    eng::PinchZoomCamera* pinch = nullptr;
    CameraClamp* clamp = nullptr;
};

TEST_F(CameraClampTest, FirstBoundsAreAreaZerosUnlessAnAreaOpenedFirst) {
    StepFrames(1);
    ExpectBounds(0);
    EXPECT_EQ(clamp->levelOneUnlockAres, 0);

    // Rebuilding the fixture gives a clamp whose first frame has not run yet; SetUp also points
    // clamp and pinch at the new components.
    TearDown();
    SetUp();
    clamp->OnAreaUnlock(2);  // the area manager starts before the clamp
    StepFrames(1);
    ExpectBounds(2);
}

TEST_F(CameraClampTest, AreaOpeningAppliesItsBoundsAndZoomLimit) {
    enum class Challenge { None, Easy, Hard };
    struct Case {
        bool doodle;
        Challenge challenge;
        int area;
        int bounds;   // index of the bounds applied
        // The doodle and easy rows leave this field alone and expect the 3 that the second row
        // set, so the order of the rows matters.
        int applied;  // levelOneUnlockAres afterwards
        // Names the area after the cap at 3, so a request for area 5 logs 3. The value line names
        // the bounds used instead, which is 4 for a doodle or an easy challenge.
        const char* areaLine;
        const char* valueLine;
    };
    const Case cases[] = {
        {false, Challenge::None, 2, 2, 2, "Areaaa...2", "value of AeraUnlock is 2"},
        {false, Challenge::None, 5, 3, 3, "Areaaa...3", "value of AeraUnlock is 3"},
        {true, Challenge::None, 1, 4, 3, "Areaaa...1", "value of AeraUnlock is 4"},
        // Balloons lie all over the picture: the easy challenge shows it whole.
        {false, Challenge::Easy, 0, 4, 3, "Areaaa...0", "value of AeraUnlock is 4"},
        {false, Challenge::Hard, 1, 1, 1, "Areaaa...1", "value of AeraUnlock is 1"},
    };
    StepFrames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + (c.doodle ? " doodle" : "") +
                     (c.challenge == Challenge::Easy ? " easy" : c.challenge == Challenge::Hard ? " hard" : ""));
        gm->IsDoodleArt = c.doodle;
        gm->isChallageMode = c.challenge != Challenge::None;
        gm->isHardChallange = c.challenge == Challenge::Hard;
        eng::LogCapture log;
        clamp->OnAreaUnlock(c.area);
        ExpectBounds(c.bounds);
        EXPECT_EQ(clamp->levelOneUnlockAres, c.applied);
        EXPECT_TRUE(log.Contains(c.areaLine));
        EXPECT_TRUE(log.Contains(c.valueLine));
    }
}

TEST_F(CameraClampTest, ClampKeepsTheViewInsideTheBounds) {
    SetBounds(-20, 20, -10, 10);  // w = 5 x 2 = 10, h = 5
    struct Case {
        eng::Vector3 in, out;
    };
    // The camera's centre may go as far as the map's edge less half the view: x from -20 + 10 to
    // 20 - 10, y from -10 + 5 to 10 - 5. z passes through unchanged.
    const Case cases[] = {
        {{15, 0, -10}, {10, 0, -10}},  {{-17, 0, -10}, {-10, 0, -10}}, {{3, 0, -10}, {3, 0, -10}},
        {{0, 7, -10}, {0, 5, -10}},    {{0, -9, 3}, {0, -5, 3}},
    };
    for (const Case& c : cases) EXPECT_EQ(clamp->ClampCam(c.in), c.out) << c.in.x << "," << c.in.y;
}

TEST_F(CameraClampTest, ViewWiderThanTheBoundsRestsOnTheLowerClampOnlyFromBelow) {
    SetBounds(-20, 20, -10, 10);
    camera->orthographicSize = 15;  // w = 30: lower clamp 10, upper clamp -10
    // 5 and -30 are below the lower clamp and go to 10. 12 is not below it but is above the upper
    // clamp, so it goes to -10: the lower test comes first.
    EXPECT_FLOAT_EQ(clamp->ClampCam({5, 0, 0}).x, 10);
    EXPECT_FLOAT_EQ(clamp->ClampCam({12, 0, 0}).x, -10);
    EXPECT_FLOAT_EQ(clamp->ClampCam({-30, 0, 0}).x, 10);
    // h = 15 against a height of 20: lower clamp 5, upper clamp -5.
    EXPECT_FLOAT_EQ(clamp->ClampCam({0, 0, 0}).y, 5);
    EXPECT_FLOAT_EQ(clamp->ClampCam({0, 6, 0}).y, -5);
}

TEST_F(CameraClampTest, LateClampStopsATweenAtTheEdge) {
    StepFrames(1);
    SetBounds(-20, 20, -10, 10);
    // The tween heads for x = 100 and the clamp has the last word in each frame, so the camera
    // ends at 20 - 10 = 10. The 0.6 seconds outlast the tween's 0.5.
    eng::Tweens::DOMove(camera->gameObject(), {100, 0, -10}, 0.5f);
    StepSeconds(0.6);
    EXPECT_EQ(camera->transform().position(), eng::Vector3(10, 0, -10));
    camera->transform().SetPosition({-50, -50, -10});
    StepFrames(1);
    EXPECT_EQ(camera->transform().position(), eng::Vector3(-10, -5, -10));
}

TEST_F(CameraClampTest, CloudsHideThroughTheirAnimatorAndGroupsDeactivate) {
    eng::GameObject* cloud = engine->CreateGameObject("Cloud");
    auto* animator = cloud->AddComponent<eng::Animator>();
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddParameter("isHidding", eng::AnimatorParameterType::Bool);
    controller->AddState("Idle");
    animator->controller = controller;
    auto* clouds = cloud->AddComponent<Clouds>();
    // Clouds finds the animator on its own object during this frame; the test never assigns it.
    StepFrames(1);
    EXPECT_EQ(clouds->animator.get(), animator);
    clouds->HideClouds();
    EXPECT_TRUE(animator->GetBool("isHidding"));

    eng::GameObject* group = engine->CreateGameObject("CloudGroup");
    group->AddComponent<LockCloudsManager>()->HideClouds();
    EXPECT_FALSE(group->activeSelf());
}
