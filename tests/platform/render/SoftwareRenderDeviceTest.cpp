// The software rasteriser on its own: coverage at pixel centres, clipping in bottom-left
// coordinates, exact blending, edges shared by two triangles, and rows of a picture that are
// partly transparent next to wholly opaque ones, in both byte orders pixels are kept in.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SoftwareRenderDevice.h"

namespace {

using Rgba = std::array<int, 4>;

constexpr int kW = 16, kH = 16;

class SoftwareDevice : public ::testing::TestWithParam<eng::SoftwareRenderDevice::PixelOrder> {
protected:
    // A rectangle from (x0, y0) to (x1, y1), screen pixels with y up, as quads are sent.
    static std::vector<eng::Vertex> Quad(float x0, float y0, float x1, float y1, eng::Color c) {
        return {{{x0, y0}, c, {0, 1}}, {{x1, y0}, c, {1, 1}}, {{x1, y1}, c, {1, 0}}, {{x0, y1}, c, {0, 0}}};
    }
    void Draw(const eng::Texture* t, const std::vector<eng::Vertex>& v, const std::vector<int>& i = {0, 1, 2, 0, 2, 3}) {
        device.DrawGeometry(t, v, i);
    }
    // Pixel (x, y), bottom-left origin.
    Rgba At(int x, int y) {
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(device.ReadPixels(px, w, h));
        size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    eng::SoftwareRenderDevice device{kW, kH, GetParam()};
};

TEST_P(SoftwareDevice, ARectangleCoversThePixelsWhoseCentresItHolds) {
    device.Clear(eng::Color(0, 0, 0));
    Draw(nullptr, Quad(2.5f, 3.4f, 6.5f, 5.6f, eng::Color(1, 1, 1)));
    // Columns 2..5 have centres 2.5..5.5 inside [2.5, 6.5); rows 3..5 have 3.5..5.5 inside [3.4, 5.6).
    EXPECT_EQ(At(2, 3)[0], 255);
    EXPECT_EQ(At(5, 5)[0], 255);
    EXPECT_EQ(At(6, 4)[0], 0);
    EXPECT_EQ(At(1, 4)[0], 0);
    EXPECT_EQ(At(3, 2)[0], 0);
    EXPECT_EQ(At(3, 6)[0], 0);
}

TEST_P(SoftwareDevice, ClipLimitsDrawingUntilClearLiftsIt) {
    device.Clear(eng::Color(0, 0, 0));
    eng::PixelRect clip{4, 2, 3, 5};  // columns 4..6, rows 2..6 counted from the bottom
    device.SetClip(&clip);
    Draw(nullptr, Quad(0, 0, kW, kH, eng::Color(1, 0, 0)));
    EXPECT_EQ(At(4, 2)[0], 255);
    EXPECT_EQ(At(6, 6)[0], 255);
    EXPECT_EQ(At(3, 4)[0], 0);
    EXPECT_EQ(At(7, 4)[0], 0);
    EXPECT_EQ(At(5, 1)[0], 0);
    EXPECT_EQ(At(5, 7)[0], 0);
    device.Clear(eng::Color(0, 0, 0));
    Draw(nullptr, Quad(0, 0, kW, kH, eng::Color(0, 1, 0)));
    EXPECT_EQ(At(0, 0)[1], 255);
    EXPECT_EQ(At(15, 15)[1], 255);
}

TEST_P(SoftwareDevice, PlainColoursBlendWithExactRounding) {
    struct Case { int dst, src, alpha; };
    for (Case c : {Case{0, 255, 128}, Case{255, 0, 89}, Case{10, 200, 1}, Case{200, 10, 254}, Case{37, 180, 217}}) {
        const float a = c.alpha / 255.0f;
        device.Clear(eng::Color::FromRGBA8(c.dst, c.dst, c.dst));
        Draw(nullptr, Quad(0, 0, kW, kH, eng::Color(c.src / 255.0f, 0, 1, a)));
        const int want = (c.src * c.alpha + c.dst * (255 - c.alpha) + 127) / 255;
        const Rgba got = At(8, 8);
        EXPECT_NEAR(got[0], want, 1) << c.dst << " under " << c.src << " at " << c.alpha;
        EXPECT_NEAR(got[2], (255 * c.alpha + c.dst * (255 - c.alpha) + 127) / 255, 1);
        EXPECT_EQ(got[3], 255);  // opaque stays opaque
    }
}

TEST_P(SoftwareDevice, TwoTrianglesOfATurnedQuadBlendEachPixelOnce) {
    device.Clear(eng::Color(0, 0, 0));
    // A diamond whose diagonal (the edge its two triangles share) runs through the centres of column 8.
    const eng::Color half(1, 1, 1, 0.5f);
    std::vector<eng::Vertex> v = {{{8.5f, 1.5f}, half, {}}, {{15, 8}, half, {}}, {{8.5f, 14.5f}, half, {}},
                                  {{2, 8}, half, {}}};
    Draw(nullptr, v, {0, 1, 2, 0, 2, 3});
    for (int y = 4; y <= 12; ++y) EXPECT_NEAR(At(8, y)[0], 128, 1) << "on the shared edge at row " << y;
    EXPECT_NEAR(At(6, 8)[0], 128, 1);
    EXPECT_NEAR(At(10, 8)[0], 128, 1);
    EXPECT_EQ(At(1, 1)[0], 0);
}

TEST_P(SoftwareDevice, MagnifiedPicturesShowEachTexelRowAndTheirTransparentRowsBlend) {
    // Three rows: opaque red, half-transparent green, opaque blue; two columns alike.
    const std::vector<std::uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 128,
                                          0,   255, 0, 128, 0,   0, 255, 255, 0, 0, 255, 255};
    auto tex = device.CreateTexture(2, 3, px, "rows");
    ASSERT_NE(tex, nullptr);
    device.Clear(eng::Color(0, 0, 0));
    Draw(tex.get(), Quad(0, 0, 6, 12, eng::Color(1, 1, 1)));  // each texel row four pixels tall
    for (int y : {8, 9, 10, 11}) EXPECT_EQ(At(2, y), (Rgba{255, 0, 0, 255})) << y;
    for (int y : {4, 5, 6, 7}) EXPECT_NEAR(At(2, y)[1], 128, 1) << y;
    for (int y : {0, 1, 2, 3}) EXPECT_EQ(At(2, y), (Rgba{0, 0, 255, 255})) << y;
    // A tint multiplies, and its alpha makes even the opaque rows blend.
    device.Clear(eng::Color(0, 0, 0));
    Draw(tex.get(), Quad(0, 0, 6, 12, eng::Color(1, 1, 1, 0.5f)));
    EXPECT_NEAR(At(2, 10)[0], 128, 1);
    EXPECT_NEAR(At(2, 2)[2], 128, 1);
}

TEST_P(SoftwareDevice, TexturesOfOtherDevicesAndBadIndicesDrawNothing) {
    eng::NullRenderDevice null(4, 4);
    auto foreign = null.CreateTexture(1, 1, {255, 255, 255, 255}, "foreign");
    device.Clear(eng::Color(0, 0, 0));
    eng::Log::SetStderr(false);
    eng::LogCapture log;
    Draw(foreign.get(), Quad(0, 0, kW, kH, eng::Color(1, 1, 1)));
    Draw(nullptr, Quad(0, 0, kW, kH, eng::Color(1, 1, 1)), {0, 1, 7});
    EXPECT_EQ(At(8, 8), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(device.CreateTexture(2, 2, {1, 2, 3}, "short"), nullptr);
    eng::Log::SetStderr(true);
    ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 2);
    EXPECT_NE(log.Lines()[0].text.find("index 7 outside 4 vertices"), std::string::npos);
    EXPECT_NE(log.Lines()[1].text.find("short"), std::string::npos);
}

// Every case in both byte orders a device keeps its pixels in; reading gives R, G, B, A.
INSTANTIATE_TEST_SUITE_P(Orders, SoftwareDevice,
                         ::testing::Values(eng::SoftwareRenderDevice::PixelOrder::Rgba,
                                           eng::SoftwareRenderDevice::PixelOrder::Bgra),
                         [](const auto& info) {
                             return info.param == eng::SoftwareRenderDevice::PixelOrder::Rgba ? "rgba" : "bgra";
                         });

}  // namespace
