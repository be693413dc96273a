// Camera: the screen-world mapping at several output sizes, orthographic sizes and
// positions, and which camera counts as the main one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"

namespace {

struct CameraCase {
    int width, height;      // output pixels
    float size;             // orthographic size
    eng::Vector3 position;  // camera position
};

class CameraMapping : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraMapping, CornersCentreAndRoundTrip) {
    const CameraCase c = GetParam();
    eng::Engine engine;
    engine.Service<eng::RenderService>().SetOutputSize(c.width, c.height);
    auto* go = engine.CreateGameObject("Main Camera");
    go->transform().localPosition = c.position;
    auto* cam = go->AddComponent<eng::Camera>();
    cam->orthographicSize = c.size;

    const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
    EXPECT_FLOAT_EQ(cam->aspect(), aspect);
    const float halfW = c.size * aspect;

    // The output's centre looks at the camera position; its corners at the visible rectangle's.
    eng::Vector3 centre = cam->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
    EXPECT_NEAR(centre.x, c.position.x, 1e-4);
    EXPECT_NEAR(centre.y, c.position.y, 1e-4);
    eng::Vector3 topRight = cam->ScreenToWorldPoint({static_cast<float>(c.width), static_cast<float>(c.height), 0});
    EXPECT_NEAR(topRight.x, c.position.x + halfW, 1e-3);
    EXPECT_NEAR(topRight.y, c.position.y + c.size, 1e-3);
    eng::Vector3 origin = cam->WorldToScreenPoint({c.position.x - halfW, c.position.y - c.size, 0});
    EXPECT_NEAR(origin.x, 0, 1e-2);
    EXPECT_NEAR(origin.y, 0, 1e-2);

    // y up: a point above the camera is in the upper half of the screen.
    EXPECT_GT(cam->WorldToScreenPoint(c.position + eng::Vector3{0, c.size / 2, 0}).y, c.height / 2.0f);

    for (eng::Vector3 screen : {eng::Vector3{0, 0, 0}, eng::Vector3{13.5f, 400, 10}, eng::Vector3{c.width - 1.0f, 7, 0}}) {
        eng::Vector3 world = cam->ScreenToWorldPoint(screen);
        eng::Vector3 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2);
        EXPECT_NEAR(back.y, screen.y, 1e-2);
        EXPECT_NEAR(back.z, screen.z, 1e-4);  // z is the distance in front of the camera
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndAspects, CameraMapping,
                         ::testing::Values(CameraCase{540, 960, 5, {0, 0, -10}},
                                           CameraCase{1080, 1920, 10, {3.5f, -2, -10}},
                                           CameraCase{1920, 1080, 2.5f, {-100, 40, 0}},
                                           CameraCase{500, 500, 1, {0.25f, 0.75f, -1}}));

TEST(Camera, AspectFollowsTheOutputSize) {
    eng::Engine engine;
    auto* cam = engine.CreateGameObject("cam")->AddComponent<eng::Camera>();
    engine.Service<eng::RenderService>().SetOutputSize(200, 100);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(cam->halfWidth(), 10.0f);
    engine.Service<eng::RenderService>().SetOutputSize(100, 400);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.25f);
}

TEST(Camera, MainPrefersTheTaggedOrNamedEnabledCameraOnAnActiveObject) {
    eng::Engine engine;
    EXPECT_EQ(eng::Camera::main(), nullptr);

    auto* other = engine.CreateGameObject("UI Camera")->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(), other);  // the only one

    auto* inactiveMain = engine.CreateGameObject("Main Camera");
    inactiveMain->AddComponent<eng::Camera>();
    inactiveMain->SetActive(false);
    auto* disabledMain = engine.CreateGameObject("MainCamera")->AddComponent<eng::Camera>();
    disabledMain->SetEnabled(false);
    EXPECT_EQ(eng::Camera::main(), other);  // named main, but inactive or disabled

    auto* tagged = engine.CreateGameObject("Gameplay")->AddComponent<eng::Camera>();
    tagged->isMain = true;
    EXPECT_EQ(eng::Camera::main(), tagged);

    inactiveMain->SetActive(true);
    EXPECT_EQ(eng::Camera::main(), inactiveMain->GetComponent<eng::Camera>());  // first main in creation order
}


TEST(Camera, MainFollowsCamerasMadeAndDestroyedAndTheSceneTornDown) {
    eng::Engine engine;
    auto* keep = engine.CreateGameObject("Kept");
    auto* kept = keep->AddComponent<eng::Camera>();  // survives scene loads
    engine.DontDestroyOnLoad(keep);
    EXPECT_EQ(eng::Camera::main(), kept);

    auto* first = engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(), first);
    engine.DestroyImmediate(first->gameObject());
    EXPECT_EQ(eng::Camera::main(), kept);

    auto* scene = engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(), scene);
    engine.DestroySceneObjects();  // what a scene change does first
    EXPECT_EQ(eng::Camera::main(), kept);
    auto* next = engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>();
    EXPECT_EQ(eng::Camera::main(), next);  // the next scene's
    next->gameObject()->transform().SetParent(keep);
    keep->SetActive(false);
    EXPECT_EQ(eng::Camera::main(), nullptr);  // both under an inactive object now
}

}  // namespace
