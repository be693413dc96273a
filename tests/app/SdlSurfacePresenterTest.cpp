// A window without a renderer (SDL's dummy video driver): frames of our rasteriser shown
// letterboxed in the window's surface in its own byte order, and window positions mapped
// back to frame pixels for the mouse and for fingers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/backend/sdl2/SdlEventConverter.h"
#include "platform/backend/sdl2/SdlSurfacePresenter.h"
#include "platform/render/SoftwareRenderDevice.h"

namespace {

using Order = eng::SoftwareRenderDevice::PixelOrder;

// A 400 x 200 window showing 100 x 100 frames: scale 2, bars 100 pixels wide left and right.
class SurfacePresenter : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 400, 200, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // The window surface's colour at (x, y), top-left origin.
    std::array<int, 3> WindowAt(int x, int y) {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        return {r, g, b};
    }

    SDL_Window* window = nullptr;
};

TEST_F(SurfacePresenter, FramesAreLetterboxedInTheWindowsOrderAndReadBackAsRgba) {
    eng::SdlSurfacePresenter presenter(window, 100, 100);
    const Order order = presenter.WantsBgra() ? Order::Bgra : Order::Rgba;
    eng::SoftwareRenderDevice device(100, 100, order);
    device.SetPresenter([&](const std::uint32_t* px, int w, int h) { presenter.Present(px, w, h); });
    device.Clear(eng::Color::FromRGBA8(200, 40, 10));
    // A blue square over the frame's top-left quarter (y up: from 50 to 100).
    const eng::Color blue = eng::Color::FromRGBA8(0, 0, 255);
    device.DrawGeometry(nullptr, {{{0, 50}, blue, {}}, {{50, 50}, blue, {}}, {{50, 100}, blue, {}}, {{0, 100}, blue, {}}},
                        {0, 1, 2, 0, 2, 3});
    device.Present();
    EXPECT_EQ(WindowAt(50, 100), (std::array<int, 3>{0, 0, 0}));     // left bar
    EXPECT_EQ(WindowAt(350, 100), (std::array<int, 3>{0, 0, 0}));    // right bar
    EXPECT_EQ(WindowAt(150, 50), (std::array<int, 3>{0, 0, 255}));   // the square, scaled twice
    EXPECT_EQ(WindowAt(250, 150), (std::array<int, 3>{200, 40, 10})); // the clear colour
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(rgba, w, h));
    EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}), (std::array<int, 3>{0, 0, 255}));
    const size_t last = rgba.size() - 4;
    EXPECT_EQ((std::array<int, 3>{rgba[last], rgba[last + 1], rgba[last + 2]}), (std::array<int, 3>{200, 40, 10}));
}

TEST_F(SurfacePresenter, WindowPositionsMapBackToFramePixels) {
    eng::SdlSurfacePresenter presenter(window, 100, 100);
    float lx = 0, ly = 0;
    presenter.WindowToLogical(100, 0, lx, ly);
    EXPECT_FLOAT_EQ(lx, 0);
    EXPECT_FLOAT_EQ(ly, 0);
    presenter.WindowToLogical(300, 200, lx, ly);
    EXPECT_FLOAT_EQ(lx, 100);
    EXPECT_FLOAT_EQ(ly, 100);
    // The converter maps mouse positions through it and flips y to a bottom-left origin.
    eng::SdlEventConverter converter(window, &presenter, 100, 100);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 150;
    e.button.y = 40;
    eng::InputEvent out;
    ASSERT_TRUE(converter.Convert(e, out));
    EXPECT_EQ(out.position, (eng::Vector2{25, 80}));
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    ASSERT_TRUE(converter.Convert(f, out));
    EXPECT_EQ(out.position, (eng::Vector2{50, 50}));
}

}  // namespace
