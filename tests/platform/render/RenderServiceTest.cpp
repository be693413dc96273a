// RenderService: what is drawn, in which order, and the overlay passes, seen through a
// device that records its calls.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SizedTexture.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Drives whole engine frames against a render device that writes each clear, draw and present as a
// string, so a test can compare a frame with an exact list. The fixture wires that device and one
// camera into the engine, adds sprites, and gets a frame's list back by stepping the engine once.
// Overlay passes push their own strings into the same list, which shows their order relative to
// the sprites. Where the list is too coarse, tests read the vertices of the last draw. The later
// cases draw, change one thing and draw again, to catch placements or cameras kept too long.
class RecordingDevice : public eng::RenderDevice {
public:
    std::vector<std::string> calls;   // "clear", "draw NAME xN", "present", and what passes add
    // Overwritten by each draw and not emptied between frames. After a frame that draws nothing it
    // still holds the earlier quad, so check the number of sprites drawn before relying on it.
    std::vector<eng::Vertex> lastVertices;

    int width() const override { return 100; }
    int height() const override { return 50; }
    std::shared_ptr<eng::Texture> LoadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<eng::Texture> RenderText(const std::string&, int, const std::string&, eng::Color) override {
        return nullptr;
    }
    std::shared_ptr<eng::Texture> CreateTexture(int w, int h, const std::vector<std::uint8_t>&,
                                                const std::string& label) override {
        return std::make_shared<eng::SizedTexture>(w, h, label);
    }
    void Clear(eng::Color) override { calls.push_back("clear"); }
    void DrawGeometry(const eng::Texture* t, const std::vector<eng::Vertex>& v, const std::vector<int>& i) override {
        // A quad takes six indices, so two sprites in one batch give 12 indices and "x2". A draw
        // without a texture is written as "-".
        calls.push_back("draw " + (t ? t->source() : std::string("-")) + " x" + std::to_string(i.size() / 6));
        lastVertices = v;
    }
    void SetClip(const eng::PixelRect*) override {}
    void Present() override { calls.push_back("present"); }
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    bool SavePng(const std::string&) override { return false; }
};

// The members are public because the KeptStateCase lambdas, which stand outside the class, call
// Frame() and use the engine.
class RenderServiceTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.Service<eng::RenderService>().SetDevice(&device);
        camera = engine.CreateGameObject("Main Camera")->AddComponent<eng::Camera>();
        // The size is half the view's height: 50 pixels cover 10 units, so a unit is 5 pixels both
        // ways.
        camera->orthographicSize = 5;  // 20 x 10 world units on the 100 x 50 output
    }
    // Calls with the same name share one texture object, which is what lets their sprites batch.
    // The order of calls matters too, since creation order breaks ties in sorting order.
    eng::SpriteRenderer* Add(const std::string& texture, int order, eng::Vector3 at = {}) {
        auto* go = engine.CreateGameObject(texture);
        go->transform().localPosition = at;
        auto* r = go->AddComponent<eng::SpriteRenderer>();
        auto& tex = textures[texture];
        if (!tex) tex = std::make_shared<eng::SizedTexture>(100, 100, texture);
        // 100 texels at 100 per unit make the sprite 1 x 1 unit.
        r->sprite = eng::Sprite::Create(tex, 100);
        r->sortingOrder = order;
        return r;
    }
    // Empties the list first, so the result holds this frame alone and tests may call it
    // repeatedly.
    std::vector<std::string> Frame() {
        device.calls.clear();
        engine.Step(1.0 / 60);
        return device.calls;
    }

    // Declared before the engine and so destroyed after it, because the render service is handed
    // this object's address in SetUp.
    RecordingDevice device;
    eng::Engine engine;
    eng::Camera* camera = nullptr;
    std::map<std::string, std::shared_ptr<eng::Texture>> textures;
};

TEST_F(RenderServiceTest, SortsByOrderThenCreationAndBatchesOneTexture) {
    Add("b", 2);
    Add("a", 1);
    Add("c", 1);
    // Add first gives this one a texture named "a2"; the replacement sprite means that name must
    // not show up in the list.
    Add("a2", 1)->sprite = eng::Sprite::Create(textures["a"], 100);  // shares "a" but comes after "c"
    Add("b", 2);
    using V = std::vector<std::string>;
    // Order 1 gives a, c, a: the two draws of "a" cannot merge, or the later one would slip under
    // "c". Order 2 leaves the two "b" sprites side by side, so they become one draw.
    EXPECT_EQ(Frame(), (V{"clear", "draw a x1", "draw c x1", "draw a x1", "draw b x2", "present"}));
}

TEST_F(RenderServiceTest, SkipsDisabledRenderersInactiveObjectsAndMissingSprites) {
    // Each sprite has a texture of its own, so one wrongly drawn would appear under its name.
    Add("shown", 0);
    Add("disabled", 0)->SetEnabled(false);
    Add("inactive", 0)->gameObject()->SetActive(false);
    Add("empty", 0)->sprite = nullptr;
    using V = std::vector<std::string>;
    EXPECT_EQ(Frame(), (V{"clear", "draw shown x1", "present"}));
    EXPECT_EQ(engine.Service<eng::RenderService>().spritesDrawn(), 1);
}

TEST_F(RenderServiceTest, QuadCornersLandOnScreenPixelsWithPictureUpright) {
    // The centre is pixel (50, 25) and half a unit is 2.5 pixels, hence 47.5 to 52.5 across and
    // 22.5 to 27.5 up.
    Add("q", 0, {0, 0, 0});  // 1 x 1 unit at the centre; 5 pixels per unit
    Frame();
    ASSERT_EQ(device.lastVertices.size(), 4u);
    const auto& v = device.lastVertices;
    EXPECT_NEAR(v[0].position.x, 47.5f, 1e-3);  // bottom-left
    EXPECT_NEAR(v[0].position.y, 22.5f, 1e-3);
    EXPECT_NEAR(v[2].position.x, 52.5f, 1e-3);  // top-right
    EXPECT_NEAR(v[2].position.y, 27.5f, 1e-3);
    // Texture v counts down from the picture's top row while screen y counts up, so the bottom
    // corners carry v = 1.
    EXPECT_FLOAT_EQ(v[0].uv.y, 1);  // the picture's bottom row at the bottom
    EXPECT_FLOAT_EQ(v[2].uv.y, 0);
}

TEST_F(RenderServiceTest, PassesRunAfterSpritesInOrderAndCanBeRemoved) {
    // The sprite's order of 100 is above every pass order here, yet it is drawn first: pass orders
    // rank passes among themselves, and equal ones keep the order they were added in.
    Add("s", 100);
    auto& rs = engine.Service<eng::RenderService>();
    rs.AddPass(10, [this](eng::RenderDevice&) { device.calls.push_back("pass 10"); });
    int early = rs.AddPass(-5, [this](eng::RenderDevice&) { device.calls.push_back("pass -5"); });
    rs.AddPass(10, [this](eng::RenderDevice&) { device.calls.push_back("pass 10 second"); });
    using V = std::vector<std::string>;
    EXPECT_EQ(Frame(), (V{"clear", "draw s x1", "pass -5", "pass 10", "pass 10 second", "present"}));
    rs.RemovePass(early);
    EXPECT_EQ(Frame(), (V{"clear", "draw s x1", "pass 10", "pass 10 second", "present"}));
}

TEST_F(RenderServiceTest, APassThatRemovesItselfFinishesTheFrame) {
    auto& rs = engine.Service<eng::RenderService>();
    int id = 0;
    // The id is captured by reference because it is assigned after the lambda is made; by the time
    // a frame runs the pass, it holds the real value.
    id = rs.AddPass(0, [&](eng::RenderDevice&) {
        device.calls.push_back("once");
        rs.RemovePass(id);
    });
    rs.AddPass(1, [this](eng::RenderDevice&) { device.calls.push_back("after"); });
    using V = std::vector<std::string>;
    // Removing the running pass must neither skip the next one in this frame nor leave the removed
    // one for the following frame.
    EXPECT_EQ(Frame(), (V{"clear", "once", "after", "present"}));
    EXPECT_EQ(Frame(), (V{"clear", "after", "present"}));
}

TEST(RenderServiceWithoutDevice, DrawsNothingAndFailsScreenshotsWithAnError) {
    eng::Engine engine;
    eng::Log::SetStderr(false);
    eng::LogCapture log;
    // Both start at the opposite of what is expected, so a callback that is never called cannot
    // pass.
    bool answered = false, ok = true;
    engine.Service<eng::RenderService>().RequestScreenshot("/tmp/never.png", [&](bool r) {
        answered = true;
        ok = r;
    });
    engine.Step(1.0 / 60);
    eng::Log::SetStderr(true);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Screenshot /tmp/never.png not taken: no render device"));
    EXPECT_EQ(engine.Service<eng::RenderService>().framesDrawn(), 0);
}

TEST_F(RenderServiceTest, SpritesWhollyOffScreenAreSkippedWithoutSplittingABatch) {
    // The output shows x -10..10, y -5..5; each sprite is 1 x 1 unit.
    Add("a", 0, {0, 0, 0});
    // Spans x 10.5 to 11.5, while the view ends at 10.
    Add("b", 0, {11, 0, 0});      // beyond the right edge
    Add("b", 0, {0, -5.5f, 0});   // touches the bottom edge only
    Add("b", 0, {-12, 8, 0});     // beyond a corner
    Add("a", 0, {9.8f, 4.8f, 0}); // reaches into the top-right corner
    eng::SpriteRenderer* turned = Add("b", 0, {10.6f, 0, 0});  // its box only reaches in once turned
    using V = std::vector<std::string>;
    // The skipped "b" sprites were created between the two "a" sprites. They must be dropped
    // before batches are formed, or "a" would be drawn twice with x1.
    EXPECT_EQ(Frame(), (V{"clear", "draw a x2", "present"}));
    EXPECT_EQ(engine.Service<eng::RenderService>().spritesDrawn(), 2);
    // Unturned, the left edge is at 10.6 - 0.5 = 10.1, out of view; turned, the left corner is at
    // about 10.6 - 0.71 = 9.89, inside.
    turned->transform().localRotation = eng::Quaternion::Euler({0, 0, 45});  // half-diagonal 0.71
    EXPECT_EQ(Frame(), (V{"clear", "draw a x2", "draw b x1", "present"}));
}

TEST_F(RenderServiceTest, PictureLargerThanTheOutputIsTrimmedToTheTexelsInView) {
    // A 100 x 100 texture at 5 pixels per unit shown 40 x 40 units: 200 x 200 pixels, 2 per
    // texel, its centre off the output's centre, over a 100 x 50 output.
    eng::SpriteRenderer* r = Add("big", 0, {3.3f, -1.7f, 0});
    r->transform().localScale = {40, 40, 1};
    // The untrimmed left edge is at 50 + 16.5 - 100 = -33.5. Screen x 0 falls in column 16.75, so
    // the cut goes back to column 16, at x = -1.5; on the right, 66.75 goes up to column 67, at x
    // = 100.5.
    auto texelX = [](float x) { return (x - (50 + 16.5f - 100)) / 2; };  // texel column at screen x
    auto texelY = [](float y) { return 100 - (y - (25 - 8.5f - 100)) / 2; };  // texel row from the top
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "mirrored" : "upright");
        r->flipX = flip;
        Frame();
        ASSERT_EQ(device.lastVertices.size(), 4u);
        const auto& v = device.lastVertices;
        // Covers the whole output, by less than one texel (two pixels) beyond each edge.
        EXPECT_LE(v[0].position.x, 0);
        EXPECT_GT(v[0].position.x, -2);
        EXPECT_GE(v[2].position.x, 100);
        EXPECT_LT(v[2].position.x, 102);
        EXPECT_LE(v[0].position.y, 0);
        EXPECT_GT(v[0].position.y, -2);
        EXPECT_GE(v[2].position.y, 50);
        EXPECT_LT(v[2].position.y, 52);
        // Every corner shows the texel it showed untrimmed, and on whole texels.
        for (const eng::Vertex& c : v) {
            // Mirroring leaves the corners where they are and reverses u alone: the left cut at
            // column 16 then reads column 84.
            float column = flip ? 100 - texelX(c.position.x) : texelX(c.position.x);
            EXPECT_NEAR(c.uv.x * 100, column, 1e-3);
            EXPECT_NEAR(c.uv.y * 100, texelY(c.position.y), 1e-3);
            EXPECT_NEAR(c.uv.x * 100, std::round(c.uv.x * 100), 1e-3);
        }
    }
}


// A sprite two levels down and a spare camera beside the main one. Each case draws a frame,
// changes one thing the sprite pass keeps or looks up, and draws again: the quad must land
// where the world corners worked out afresh, through the camera that should draw, put it.
struct Rig {
    eng::GameObject* grandparent;
    eng::GameObject* parent;
    eng::GameObject* other;   // a second parent, elsewhere
    eng::SpriteRenderer* sprite;
    eng::Camera* main;
    eng::Camera* spare;       // not named main: draws only when the main camera cannot
};

struct KeptStateCase {
    const char* name;
    // Gets the fixture as well, so a case can draw an extra frame or destroy objects.
    std::function<eng::Camera*(Rig&, RenderServiceTest&)> change;  // returns the camera that should draw
};

class RenderServiceKeptState : public RenderServiceTest, public ::testing::WithParamInterface<KeptStateCase> {};

TEST_P(RenderServiceKeptState, AFrameAfterTheChangeDrawsTheFreshPlacement) {
    Rig rig;
    rig.main = camera;
    rig.spare = engine.CreateGameObject("Spare")->AddComponent<eng::Camera>();
    rig.spare->transform().localPosition = {1.5f, -0.5f, -10};
    // Another place and another scale, 50 / 8 = 6.25 pixels per unit, so drawing through the wrong
    // camera moves the corners.
    rig.spare->orthographicSize = 4;
    rig.grandparent = engine.CreateGameObject("grandparent");
    rig.grandparent->transform().localPosition = {-2, 1, 0};
    rig.parent = engine.CreateGameObject("parent", rig.grandparent);
    rig.parent->transform().localPosition = {1, 0.5f, 0};
    rig.other = engine.CreateGameObject("other");
    rig.other->transform().localPosition = {3, -1, 0};
    // Uneven scale makes a stale parent show in the quad's shape as well as its position.
    rig.other->transform().localScale = {0.5f, 2, 1};
    rig.sprite = Add("q", 0);
    rig.sprite->transform().SetParent(rig.parent, false);
    rig.sprite->transform().localPosition = {0.25f, 0, 0};

    // Gives the service a frame in which to keep its state; without it the change would precede
    // the first draw and nothing stale could show.
    Frame();
    ASSERT_EQ(device.lastVertices.size(), 4u);
    eng::Camera* drawing = GetParam().change(rig, *this);
    Frame();
    // Rules out comparing against the quad left over from the first frame.
    ASSERT_EQ(engine.Service<eng::RenderService>().spritesDrawn(), 1);
    ASSERT_EQ(device.lastVertices.size(), 4u);
    const eng::Sprite& s = *rig.sprite->sprite;
    // The pivot is a fraction of the size, measured from the bottom-left. A 2 x 2 sprite with
    // pivot (0, 1) runs from 0 to 2 across and from -2 to 0 up.
    const float left = -s.pivot().x * s.size().x, bottom = -s.pivot().y * s.size().y;
    const eng::Vector3 local[4] = {{left, bottom, 0},
                                   {left + s.size().x, bottom, 0},
                                   {left + s.size().x, bottom + s.size().y, 0},
                                   {left, bottom + s.size().y, 0}};
    for (int i = 0; i < 4; ++i) {
        const eng::Vector3 want = drawing->WorldToScreenPoint(rig.sprite->transform().TransformPoint(local[i]));
        // Compared exactly, not within a tolerance: the sprite pass has to arrive at the same
        // floats as TransformPoint followed by WorldToScreenPoint, so even a reordered sum there
        // can fail this.
        EXPECT_EQ(device.lastVertices[static_cast<size_t>(i)].position.x, want.x) << "corner " << i;
        EXPECT_EQ(device.lastVertices[static_cast<size_t>(i)].position.y, want.y) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachKeptThing, RenderServiceKeptState,
    ::testing::Values(
        KeptStateCase{"ParentMoved",
                      [](Rig& r, RenderServiceTest&) {
                          // The sprite's own local values do not change, so checking those alone
                          // would miss the move. The next case goes one level further up.
                          r.parent->transform().localPosition.x += 2;
                          return r.main;
                      }},
        KeptStateCase{"GrandparentTurnedAndScaled",
                      [](Rig& r, RenderServiceTest&) {
                          r.grandparent->transform().localRotation = eng::Quaternion::Euler(0, 0, 30);
                          r.grandparent->transform().localScale = {1.5f, 1.5f, 1};
                          return r.main;
                      }},
        KeptStateCase{"ReparentedElsewhere",
                      [](Rig& r, RenderServiceTest&) {
                          r.sprite->transform().SetParent(r.other, false);
                          return r.main;
                      }},
        KeptStateCase{"ReparentedAndTheNewParentMoved",
                      [](Rig& r, RenderServiceTest& t) {
                          r.sprite->transform().SetParent(r.other, false);
                          // Draws once under the new parent, so that the move below tests whether
                          // that parent is followed, not just the switch to it.
                          t.Frame();
                          r.other->transform().localPosition.y += 1;
                          return r.main;
                      }},
        KeptStateCase{"Unparented",
                      [](Rig& r, RenderServiceTest&) {
                          r.sprite->transform().SetParent(nullptr, false);
                          return r.main;
                      }},
        KeptStateCase{"SpriteOfAnotherSizeAndPivot",
                      [](Rig& r, RenderServiceTest&) {
                          // Keeps the texture and changes the rest: 100 texels at 50 per unit make
                          // 2 x 2 units, hung from the top-left corner.
                          r.sprite->sprite = eng::Sprite::Create(r.sprite->sprite->texture(), 50, {0, 1});
                          return r.main;
                      }},
        KeptStateCase{"CameraMoved",
                      [](Rig& r, RenderServiceTest&) {
                          // Nothing about the sprite changes, yet its quad must shift 5 pixels
                          // left and 5 up.
                          r.main->transform().localPosition += eng::Vector3{1, -1, 0};
                          return r.main;
                      }},
        KeptStateCase{"MainCameraDisabled",
                      [](Rig& r, RenderServiceTest&) {
                          r.main->SetEnabled(false);
                          return r.spare;
                      }},
        KeptStateCase{"MainCameraObjectDeactivated",
                      [](Rig& r, RenderServiceTest&) {
                          // The camera component itself is not disabled here; its object's state
                          // has to be looked at too.
                          r.main->gameObject()->SetActive(false);
                          return r.spare;
                      }},
        KeptStateCase{"MainCameraDestroyed",
                      [](Rig& r, RenderServiceTest& t) {
                          // Both r.main and the fixture's camera pointer dangle after this, so
                          // neither may be used again; the test goes on with the returned spare.
                          t.engine.DestroyImmediate(r.main->gameObject());
                          return r.spare;
                      }}),
    [](const ::testing::TestParamInfo<KeptStateCase>& info) { return std::string(info.param.name); });

}  // namespace
