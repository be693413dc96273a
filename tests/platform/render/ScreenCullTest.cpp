// ScreenCull: quads the trimming must leave exactly as they are.
#include <gtest/gtest.h>

#include <array>

#include "platform/render/ScreenCull.h"

namespace {

using Quad = std::array<eng::Vertex, 4>;

// An upright quad from (x0, y0) to (x1, y1) showing texels u0..u1 x v0..v1 of a 10 x 10 texture.
Quad Upright(float x0, float y0, float x1, float y1, float u0, float u1) {
    const eng::Color c = eng::Color::white();
    return {eng::Vertex{{x0, y0}, c, {u0, 1}}, eng::Vertex{{x1, y0}, c, {u1, 1}}, eng::Vertex{{x1, y1}, c, {u1, 0}},
            eng::Vertex{{x0, y1}, c, {u0, 0}}};
}

TEST(ScreenCull, LeavesQuadsItCannotTrimExactly) {
    Quad turned = Upright(-50, -50, 150, 150, 0, 1);
    turned[1].position = {150, -40};  // no longer upright
    Quad skewedUv = Upright(-50, 10, 150, 20, 0, 1);
    skewedUv[3].uv.x = 0.5f;          // u no longer follows x alone
    const struct {
        const char* name;
        Quad quad;
    } cases[] = {
        {"inside the output", Upright(10, 10, 90, 40, 0, 1)},
        {"ends between texels", Upright(-50, 10, 150, 20, 0.05f, 0.95f)},
        {"not upright", turned},
        {"u not along x", skewedUv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q = c.quad;
        eng::ClipUprightQuad(q.data(), 10, 10, 100, 50);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(q[i].position, c.quad[i].position);
            EXPECT_EQ(q[i].uv, c.quad[i].uv);
        }
    }
}

TEST(ScreenCull, TrimsOnlyTheAxisThatReachesBeyond) {
    Quad q = Upright(-95, 10, 105, 40, 0, 1);  // 20 px a texel across, inside the output up and down
    eng::ClipUprightQuad(q.data(), 10, 10, 100, 50);
    EXPECT_FLOAT_EQ(q[0].position.x, -15);  // texel 4 starts at -15
    EXPECT_FLOAT_EQ(q[1].position.x, 105);  // texel 9 ends at the quad's own right edge
    EXPECT_FLOAT_EQ(q[0].uv.x, 0.4f);
    EXPECT_FLOAT_EQ(q[1].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(q[0].position.y, 10);
    EXPECT_FLOAT_EQ(q[2].position.y, 40);
    EXPECT_FLOAT_EQ(q[0].uv.y, 1);
    EXPECT_FLOAT_EQ(q[2].uv.y, 0);
}

}  // namespace
