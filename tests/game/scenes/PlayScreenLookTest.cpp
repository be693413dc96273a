// PlayScreenLookTest: what the composed play screen draws, read back from the software
// rasteriser's pixels: the compass pointer face on and turned toward its object, and the
// found object's picture seen on its flight from the tap point to the strip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/help/CampassHolder.h"
#include "game/play/ClickAbleObject.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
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
    ASSERT_TRUE(game.StartPlaying(1));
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

// A hidden object in the open middle of the screen, with no interface over it; where the
// first view shows none there, the camera is brought over one (the level decides where its
// objects lie, not this test).
ClickAbleObject* OpenObject(GameRun& game, eng::Vector2& at) {
    eng::Camera* camera = eng::Camera::main();
    const auto& canvases = game.engine().Service<eng::CanvasService>();
    auto open = [&](eng::GameObject* go) {
        const eng::Vector3 s = camera->WorldToScreenPoint(go->transform().position());
        if (s.x < 60 || s.x > game.width() - 150 || s.y < game.height() * 0.35f || s.y > game.height() * 0.75f)
            return false;
        if (canvases.Raycast({s.x, s.y})) return false;
        at = {s.x, s.y};
        return true;
    };
    std::vector<eng::GameObject*> objects;
    for (eng::GameObject* go : game.engine().AllObjects(false))
        if (go->GetComponent<ClickAbleObject>()) objects.push_back(go);
    for (eng::GameObject* go : objects)
        if (open(go)) return go->GetComponent<ClickAbleObject>();
    for (eng::GameObject* go : objects) {
        const eng::Vector3 p = go->transform().position();
        camera->transform().localPosition = {p.x, p.y, camera->transform().localPosition.z};
        game.Frames(2);  // the camera's bounds have their say
        if (open(go)) return go->GetComponent<ClickAbleObject>();
    }
    return nullptr;
}

TEST(PlayScreenLook, FoundObjectsPictureIsSeenFlyingAboveTheStrip) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    eng::Vector2 at;
    ASSERT_TRUE(OpenObject(game, at)) << "no object to tap";
    game.Tap(at);
    ASSERT_TRUE(game.WaitFor("JumpPicture", 1)) << "nothing flies";
    game.Seconds(0.15);
    eng::GameObject* picture = game.Find("JumpPicture");
    ASSERT_TRUE(picture);
    const eng::Rect strip = eng::RectTransform::Ensure(game.Find("ItemStrip"))->ScreenRect();
    const eng::Rect icon = eng::RectTransform::Ensure(picture)->ScreenRect();
    ASSERT_GT(icon.y, strip.yMax()) << "the flight is already over the strip";

    // Frozen in mid-flight: the picture drawn, then not.
    eng::Time::SetTimeScale(0);
    game.Frames(1);
    const GameRun::Picture shown = game.Draw();
    picture->SetActive(false);
    game.Frames(1);
    const GameRun::Picture hidden = game.Draw();
    eng::Time::SetTimeScale(1);
    const eng::Vector2 centre{icon.x + icon.width / 2, icon.y + icon.height / 2};
    const Changed c = Difference(shown, hidden, centre, static_cast<int>(icon.width / 2));
    EXPECT_GT(c.count, icon.width * icon.height * 0.2f) << "the flying picture is not drawn";
}

// A completed level asks "Play again?" as it starts; the question lies above "Tap to play",
// so its buttons are what a press reaches.
TEST(PlayScreenLook, PlayAgainIsAnsweredAboveTapToPlay) {
    GameRun game(540, 960);
    game.Start(1, [](SaveData& record) {
        GameRun::PastTutorial(record);
        record.SimpleLevelUnlockArea.at(0) = 4;  // every area of level 0 open: it is complete
    });
    ASSERT_TRUE(game.WaitFor("TapToPlayScreen"));
    ASSERT_TRUE(game.Shown("RetryCompletedLevelPanel"));
    game.Seconds(0.5);
    const auto& canvases = game.engine().Service<eng::CanvasService>();
    for (const char* name : {"RetryMenu", "Title", "LevelName"}) {
        eng::GameObject* go = nullptr;
        for (eng::GameObject* g : game.engine().AllObjects(false))
            if (g->name == name && g->activeInHierarchy() && g->transform().parent() &&
                g->transform().parent()->transform().parent() == game.Find("RetryCompletedLevelPanel"))
                go = g;
        ASSERT_TRUE(go) << name;
        const eng::Graphic* top = canvases.Raycast(eng::RectTransform::Ensure(go)->ScreenCenter());
        ASSERT_TRUE(top) << name;
        for (const eng::GameObject* g = top->gameObject(); g; g = g->transform().parent())
            EXPECT_NE(g->name, "TapToPlayScreen") << name << " lies under Tap to play";
    }
}

// The store opened by an empty compass: "See more" moves its list up into view, and closing
// the store puts the list back at rest.
TEST(PlayScreenLook, StoreSeeMoreMovesTheListAndClosingPutsItBack) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    GameManager::Instance()->TotalCampassCounter = 0;
    auto lifeTop = [&] { return eng::RectTransform::Ensure(game.Find("LifeSection"))->ScreenRect().yMax(); };
    auto viewTop = [&] { return eng::RectTransform::Ensure(game.Find("Viewport"))->ScreenRect().yMax(); };
    ASSERT_TRUE(game.Click("CompassBtn"));
    game.Seconds(0.5);
    ASSERT_TRUE(game.Click("CompassOfferClose"));
    game.Seconds(0.5);
    ASSERT_TRUE(game.Shown("InGameStore"));
    const float rest = lifeTop();
    const float contentTop = eng::RectTransform::Ensure(game.Find("Content"))->ScreenRect().yMax();
    EXPECT_NEAR(contentTop, viewTop(), 1) << "the list starts at the top of the view";
    ASSERT_TRUE(game.Click("SeeMore"));
    game.Frames(2);
    EXPECT_NEAR(lifeTop() - rest, 300 * 0.5f, 1) << "see more moves the list 300 units up";
    eng::GameObject* store = game.Find("InGameStore");
    ASSERT_TRUE(game.Click("CloseStore"));
    game.Seconds(0.5);
    ASSERT_FALSE(game.Shown("InGameStore"));
    store->SetActive(true);
    game.Seconds(0.5);
    EXPECT_NEAR(lifeTop(), rest, 1) << "the closed store keeps its list at rest";
}

// A tap on a strip entry's picture shows the kind's name above the strip; the next touch on
// the picture hides it.
TEST(PlayScreenLook, TappingAStripEntryShowsItsNameAboveTheStrip) {
    GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    eng::GameObject* content = game.Find("StripContent");
    ASSERT_TRUE(content && !content->transform().children().empty());
    eng::GameObject* entry = content->transform().children().front();
    eng::GameObject* names = entry->transform().Find("NameHolder");
    ASSERT_TRUE(names);
    eng::GameObject* icon = entry->transform().Find("Icon");
    ASSERT_TRUE(icon);
    ASSERT_FALSE(names->activeSelf());
    game.Tap(eng::RectTransform::Ensure(icon)->ScreenCenter());
    game.Frames(1);
    ASSERT_TRUE(names->activeInHierarchy()) << "the name is not shown";
    game.Seconds(1.1);  // its hop into place
    const eng::Rect strip = eng::RectTransform::Ensure(game.Find("ItemStrip"))->ScreenRect();
    const eng::Rect label = eng::RectTransform::Ensure(names)->ScreenRect();
    EXPECT_GT(label.yMax(), strip.yMax()) << "the name reaches above the strip";

    // Drawn whole, above the strip's top edge too.
    const GameRun::Picture shown = game.Draw();
    names->SetActive(false);
    game.Frames(1);
    const GameRun::Picture hidden = game.Draw();
    const eng::Vector2 above{label.x + label.width / 2, (strip.yMax() + label.yMax()) / 2};
    EXPECT_GT(Difference(shown, hidden, above, 2).count, 0) << "the part above the strip is clipped";
    names->SetActive(true);
    game.Tap({game.width() / 2.0f, game.height() / 2.0f});
    EXPECT_FALSE(names->activeSelf()) << "a touch on the picture hides the name";
}

}  // namespace
