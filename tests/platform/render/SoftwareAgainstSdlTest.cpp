// Our rasteriser against the renderer it stands in for: one scene (plain and textured upright
// quads, a picture magnified by whole factors, half-transparent tints, a turned quad and a
// clipped fill) drawn by SoftwareRenderDevice and by SdlRenderDevice on SDL's own software
// renderer, compared pixel by pixel. Both sample the nearest texel and blend straight alpha;
// they may round a blend differently by a step or two, and nothing else. The scene keeps to
// whole pixels: SDL's software renderer rounds a rectangle's fractional edges (and the source
// rectangle of a clipped or shrunk copy) to whole pixels, where ours covers by pixel centres,
// so off whole pixels the two are meant to differ by up to a pixel or a texel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backend/sdl2/SdlRenderDevice.h"
#include "platform/render/SoftwareRenderDevice.h"

namespace {

constexpr int kW = 96, kH = 64;

std::vector<eng::Vertex> Quad(float x0, float y0, float x1, float y1, eng::Color c) {
    return {{{x0, y0}, c, {0, 1}}, {{x1, y0}, c, {1, 1}}, {{x1, y1}, c, {1, 0}}, {{x0, y1}, c, {0, 0}}};
}

// A 4x3 picture of distinct colours, one column half transparent, one row clear.
std::vector<std::uint8_t> Picture() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t a = y == 2 ? 0 : x == 3 ? 128 : 255;
            px.insert(px.end(), {static_cast<std::uint8_t>(60 * x + 20), static_cast<std::uint8_t>(90 * y + 10),
                                 static_cast<std::uint8_t>(200 - 40 * x), a});
        }
    return px;
}

void DrawScene(eng::RenderDevice& device) {
    const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
    auto picture = device.CreateTexture(4, 3, Picture(), "picture");
    ASSERT_TRUE(picture);
    device.Clear(eng::Color(0.1f, 0.2f, 0.3f));
    device.DrawGeometry(nullptr, Quad(3, 4, 41, 30, eng::Color(0.9f, 0.4f, 0.1f)), quad);
    device.DrawGeometry(picture.get(), Quad(10, 8, 50, 38, eng::Color(1, 1, 1)), quad);              // magnified
    device.DrawGeometry(picture.get(), Quad(56, 6, 88, 30, eng::Color(1, 0.5f, 0.5f, 0.6f)), quad);  // tinted
    device.DrawGeometry(nullptr, Quad(20, 20, 80, 60, eng::Color(0.2f, 0.9f, 0.3f, 0.5f)), quad);
    // A turned quad: a diamond.
    device.DrawGeometry(nullptr,
                        {{{70, 34}, eng::Color(1, 1, 0), {0, 0}},
                         {{84, 47}, eng::Color(1, 1, 0), {0, 0}},
                         {{70, 60}, eng::Color(1, 1, 0), {0, 0}},
                         {{56, 47}, eng::Color(1, 1, 0), {0, 0}}},
                        quad);
    eng::PixelRect clip{4, 40, 30, 20};
    device.SetClip(&clip);
    device.DrawGeometry(nullptr, Quad(0, 36, 40, 64, eng::Color(0.3f, 0.3f, 1, 0.8f)), quad);
    device.SetClip(nullptr);
    device.Present();
}

}  // namespace

TEST(SoftwareAgainstSdl, TheSceneMatchesSdlsSoftwareRenderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> theirs, ours;
    int w = 0, h = 0;
    {
        eng::SdlRenderDevice sdl(renderer, kW, kH);
        DrawScene(sdl);
        ASSERT_TRUE(sdl.ReadPixels(theirs, w, h));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    eng::SoftwareRenderDevice software(kW, kH);
    DrawScene(software);
    ASSERT_TRUE(software.ReadPixels(ours, w, h));
    ASSERT_EQ(ours.size(), theirs.size());

    int rounding = 0, apart = 0;
    for (size_t p = 0; p < ours.size(); p += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(ours[p + c] - theirs[p + c]));
        if (worst > 2) {
            ++apart;
            if (apart <= 5)
                ADD_FAILURE() << "pixel " << (p / 4) % kW << "," << (p / 4) / kW << " (from the top): ours "
                              << int(ours[p]) << "," << int(ours[p + 1]) << "," << int(ours[p + 2]) << " SDL's "
                              << int(theirs[p]) << "," << int(theirs[p + 1]) << "," << int(theirs[p + 2]);
        } else if (worst > 0) {
            ++rounding;
        }
    }
    EXPECT_EQ(apart, 0) << "pixels that differ by more than rounding";
    RecordProperty("pixels rounded differently", rounding);
}
