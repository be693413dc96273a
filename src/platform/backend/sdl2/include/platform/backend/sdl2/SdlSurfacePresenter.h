// SdlSurfacePresenter: shows frames drawn in memory (by SoftwareRenderDevice) in a window
// that has no SDL renderer, for machines without an accelerated one: each present copies
// the frame into the window's surface, scaled to fit and centred with black bars (as a
// renderer's logical size letterboxes a resized window), and updates the window. Our
// rasteriser draws a frame several times faster than SDL's software renderer. It also maps
// window positions back to frame pixels for input.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace eng {

class SdlSurfacePresenter {
public:
    // Frames of w x h pixels into window (not owned).
    SdlSurfacePresenter(SDL_Window* window, int w, int h) : window_(window), width_(w), height_(h) {}

    // True when the window's pixels are bytes B, G, R, x: frames drawn in that order are shown
    // by a plain copy (false: frames are R, G, B, A and converted on the way).
    bool WantsBgra();
    // pixels: w x h, rows top to bottom, in the order WantsBgra chose.
    void Present(const std::uint32_t* pixels, int w, int h);
    // A window position (points, y down) in frame pixels (y down).
    void WindowToLogical(int wx, int wy, float& lx, float& ly) const;

private:
    struct Fit {
        float x, y, scale;  // the frame's top-left corner in the output, and its scale
    };
    Fit FitInto(int outW, int outH) const;

    SDL_Window* window_;
    int width_;   // frame size
    int height_;
    bool bgra_ = false;      // frames come as B, G, R, A
    bool reported_ = false;  // a failed present was logged already
};

}  // namespace eng
