// PlayScreenLookTest: what the composed play screen draws, read back from the software
// rasteriser's pixels: the compass pointer face on and turned toward its object.
#include <gtest/gtest.h>

#include <cmath>

#include "game/help/CampassHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "support/GameRun.h"

namespace {

using testsupport::GameRun;

// The pixels that differ between two frames within a radius of a point.
struct Changed {
    int count = 0;
    double cx = 0, cy = 0;        // their centroid, screen pixels
    double sxx = 0, syy = 0, sxy = 0;  // second moments about the centroid
    // The direction of the shape's long axis, radians.
    double Axis() const { return 0.5 * std::atan2(2 * sxy, sxx - syy); }
};

Changed Difference(const GameRun::Picture& a, const GameRun::Picture& b, eng::Vector2 at, int radius) {
    Changed c;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
        for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
            if ((x - at.x) * (x - at.x) + (y - at.y) * (y - at.y) > radius * radius) continue;
            eng::Color p = a.At(x, y), q = b.At(x, y);
            if (std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) < 0.1f) continue;
            ++c.count;
            c.cx += x;
            c.cy += y;
            c.sxx += double(x) * x;
            c.syy += double(y) * y;
            c.sxy += double(x) * y;
        }
    if (c.count) {
        c.cx /= c.count;
        c.cy /= c.count;
        c.sxx = c.sxx / c.count - c.cx * c.cx;
        c.syy = c.syy / c.count - c.cy * c.cy;
        c.sxy = c.sxy / c.count - c.cx * c.cy;
    }
    return c;
}

TEST(PlayScreenLook, CompassPointerIsDrawnFaceOnAndPointsAtItsObject) {
    GameRun game(540, 960);
    game.Start(1, GameRun::PastTutorial);
    ASSERT_TRUE(game.WaitFor("TapToPlayScreen"));
    ASSERT_TRUE(game.Click("TapToPlayScreen"));
    game.Seconds(1);
    ASSERT_TRUE(game.Click("CompassBtn"));
    game.Frames(3);
    eng::GameObject* pointer = game.Find("CompassPointer");
    ASSERT_TRUE(pointer) << "the compass shows no pointer";
    CampassHolder* compass = pointer->GetComponent<CampassHolder>();
    ASSERT_TRUE(compass && compass->isReadyToLookAt);
    eng::GameObject* arrow = pointer->transform().Find("Arrow");
    ASSERT_TRUE(arrow);

    const GameRun::Picture shown = game.Draw();
    arrow->SetActive(false);
    game.Frames(1);
    const GameRun::Picture hidden = game.Draw();

    const eng::Vector3 p = pointer->transform().position();
    const eng::Vector3 s = compass->camera->WorldToScreenPoint(compass->target);
    // 140 canvas units at half scale: a 70 px square, of which the arrow covers a good part;
    // drawn edge on it was a line of about 140 px. (The picture around it moves.)
    const Changed c = Difference(shown, hidden, {p.x, p.y}, 38);
    EXPECT_GT(c.count, 400) << "the pointer's drawn area";
    // The arrow lies along the line to the object, its head (where its weight is) on the
    // object's side.
    const double tx = s.x - p.x, ty = s.y - p.y, toward = std::atan2(ty, tx);
    const double along = std::fabs(std::cos(c.Axis() - toward));
    EXPECT_GT(along, std::cos(8 * M_PI / 180)) << "drawn along " << c.Axis() * 180 / M_PI << " degrees, the object lies at "
                                               << toward * 180 / M_PI;
    EXPECT_GT((c.cx - p.x) * tx + (c.cy - p.y) * ty, 0) << "the head points away from the object";
}

}  // namespace
