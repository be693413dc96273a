// SpriteRenderer bounds: pivot, pixels per unit, scale, rotation and parent transforms.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SizedTexture.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Checks the world-space box a sprite renderer reports, and what creating a sprite computes or
// refuses. The parameterized test feeds rows of this struct through one body: build an object from
// the row, give it a sprite, compare the box's x and y with the expected corners; z is not
// compared. The plain tests cover what the table has no columns for: rotation, a parent, no
// sprite, atlas cells and bad input.
struct BoundsCase {
    const char* label;
    int texW, texH;           // texture pixels
    float ppu;                // pixels per unit
    eng::Vector2 pivot;       // 0..1 from the bottom-left
    eng::Vector3 position;    // object position
    eng::Vector3 scale;       // object scale
    eng::Vector3 wantMin, wantMax;
};

class SpriteBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBounds, BoxAfterTheWorldTransform) {
    const BoundsCase c = GetParam();
    eng::Engine engine;
    auto* go = engine.CreateGameObject("s");
    go->transform().localPosition = c.position;
    go->transform().localScale = c.scale;
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    // Texture size over ppu gives the unscaled size in units. In the row scaled about the pivot,
    // 100 px at 100 per unit is 1 unit, scaled to 2 wide; the pivot, a quarter of the way across,
    // stays at x = 1, so the box runs from 1 - 0.25 * 2 = 0.5 to 2.5.
    r->sprite = eng::Sprite::Create(std::make_shared<eng::SizedTexture>(c.texW, c.texH, "t"), c.ppu, c.pivot);
    eng::Bounds b = r->bounds();
    EXPECT_NEAR(b.min().x, c.wantMin.x, 1e-4) << c.label;
    EXPECT_NEAR(b.min().y, c.wantMin.y, 1e-4) << c.label;
    EXPECT_NEAR(b.max().x, c.wantMax.x, 1e-4) << c.label;
    EXPECT_NEAR(b.max().y, c.wantMax.y, 1e-4) << c.label;
    // The size must stay positive when a negative scale swaps the edges: the mirrored row expects
    // 0 - (-10) = 10.
    EXPECT_NEAR(b.size.x, c.wantMax.x - c.wantMin.x, 1e-4) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    PivotScalePpu, SpriteBounds,
    ::testing::Values(
        BoundsCase{"centred", 200, 100, 100, {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {-1, -0.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{"bottom-left pivot", 200, 100, 100, {0, 0}, {3, 4, 0}, {1, 1, 1}, {3, 4, 0}, {5, 5, 0}},
        BoundsCase{"top-right pivot", 200, 100, 50, {1, 1}, {0, 0, 0}, {1, 1, 1}, {-4, -2, 0}, {0, 0, 0}},
        BoundsCase{"scaled about the pivot", 100, 100, 100, {0.25f, 0}, {1, 1, 0}, {2, 3, 1}, {0.5f, 1, 0},
                   {2.5f, 4, 0}},
        BoundsCase{"mirrored by negative scale", 100, 50, 10, {0, 0}, {0, 0, 0}, {-1, 1, 1}, {-10, 0, 0},
                   {0, 5, 0}}),
    [](const auto& info) {
        // GoogleTest wants letters, digits and underscores in these names, so "bottom-left pivot"
        // becomes bottom_left_pivot. Labels differing only in punctuation would collide.
        std::string s = info.param.label;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST(SpriteRenderer, RotationAndParentEnterTheBounds) {
    eng::Engine engine;
    auto* parent = engine.CreateGameObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 1};
    auto* child = engine.CreateGameObject("child", parent);
    child->transform().localPosition = {1, 0, 0};                      // world x = 12
    child->transform().SetLocalEulerAngles({0, 0, 90});                 // quarter turn
    auto* r = child->AddComponent<eng::SpriteRenderer>();
    r->sprite = eng::Sprite::Create(std::make_shared<eng::SizedTexture>(400, 100, "t"), 100, {0.5f, 0.5f});
    eng::Bounds b = r->bounds();
    // The parent's scale stretches the child's offset too: 10 + 2 * 1 = 12.
    EXPECT_NEAR(b.center.x, 12, 1e-4);
    EXPECT_NEAR(b.center.y, 0, 1e-4);
    EXPECT_NEAR(b.size.x, 2, 1e-4);  // 1 unit tall x 2 scale, turned onto x
    EXPECT_NEAR(b.size.y, 8, 1e-4);  // 4 units wide x 2 scale, turned onto y
}

TEST(SpriteRenderer, WithoutASpriteTheBoundsAreAPointAtTheObject) {
    eng::Engine engine;
    auto* go = engine.CreateGameObject("empty");
    go->transform().localPosition = {2, 3, 0};
    eng::Bounds b = go->AddComponent<eng::SpriteRenderer>()->bounds();
    EXPECT_EQ(b.center, (eng::Vector3{2, 3, 0}));
    EXPECT_EQ(b.size, eng::Vector3::zero());
}

TEST(Sprite, AtlasCellSizeAndTextureCoordinates) {
    auto tex = std::make_shared<eng::SizedTexture>(256, 128, "atlas");
    auto s = eng::Sprite::Create(tex, eng::TextureRect{64, 32, 64, 32}, 32, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(s->size().x, 2);
    EXPECT_FLOAT_EQ(s->size().y, 1);
    // The cell spans 64 to 128 of 256 px across, hence 0.25 to 0.5. Vertically 32/128 to 64/128
    // gives the same pair, with no flip of the rect's y.
    EXPECT_FLOAT_EQ(s->u0(), 0.25f);
    EXPECT_FLOAT_EQ(s->u1(), 0.5f);
    EXPECT_FLOAT_EQ(s->v0(), 0.25f);
    EXPECT_FLOAT_EQ(s->v1(), 0.5f);
    EXPECT_EQ(eng::Sprite::Create(nullptr), nullptr);
}

TEST(Sprite, NonPositivePixelsPerUnitIsRefusedWithAnError) {
    eng::LogCapture log;
    eng::Log::SetStderr(false);
    auto s = eng::Sprite::Create(std::make_shared<eng::SizedTexture>(100, 100, "t"), 0, {0.5f, 0.5f}, "bad");
    eng::Log::SetStderr(true);
    // A sprite still comes back, with 100 in place of the refused 0.
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
}

}  // namespace
