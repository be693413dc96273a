// UnderTheInterfaceTest: every object to tap in the open part of a level can be brought out
// from under the play screen's interface (top bar, found and timer boxes, strip, help
// buttons): with the camera taken as close to it as the camera's bounds allow, at the default
// and at the closest zoom, nothing of the interface lies over it, on a small and a tall screen.
#include <gtest/gtest.h>

#include <string>

#include "game/areas/CameraClamp.h"
#include "game/play/ClickAbleObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

void ExpectEveryObjectReachable(GameRun& game, const std::string& view) {
    eng::Camera* camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    auto* clamp = camera->gameObject()->GetComponent<CameraClamp>();
    ASSERT_TRUE(clamp);
    const auto& canvases = game.engine().Service<eng::CanvasService>();
    int checked = 0;
    for (eng::GameObject* go : game.engine().AllObjects(false)) {
        if (!go->GetComponent<ClickAbleObject>()) continue;
        const eng::Vector3 at = go->transform().position();
        if (at.x < clamp->mapMinX || at.x > clamp->mapMaxX || at.y < clamp->mapMinY || at.y > clamp->mapMaxY)
            continue;  // in a part of the picture still closed
        const eng::Vector3 cam = camera->transform().position();
        camera->transform().SetPosition(clamp->ClampCam({at.x, at.y, cam.z}));
        game.Frames(1);
        const eng::Vector3 s = camera->WorldToScreenPoint(at);
        const eng::Graphic* over = canvases.Raycast({s.x, s.y});
        EXPECT_FALSE(over) << view << ": " << go->name << " at (" << at.x << ", " << at.y << ") stays under "
                           << (over ? over->gameObject()->name : "");
        ++checked;
    }
    EXPECT_GT(checked, 0) << view;
}

TEST(UnderTheInterface, EveryObjectToTapCanBeBroughtOutFromUnderTheInterface) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1170, 2532}})
        for (int scene : {1, 2, 3}) {
            GameRun game(w, h);
            ASSERT_TRUE(game.StartPlaying(scene));
            game.Seconds(3);  // the intro's camera moves are over
            const std::string view = "scene " + std::to_string(scene) + " at " + std::to_string(w) + "x" +
                                     std::to_string(h);
            ExpectEveryObjectReachable(game, view + ", default zoom");
            auto* pinch = eng::Camera::main()->gameObject()->GetComponent<eng::PinchZoomCamera>();
            pinch->SetZoom(pinch->minZoom);
            ExpectEveryObjectReachable(game, view + ", closest zoom");
        }
}

}  // namespace
