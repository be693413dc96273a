// SdlEventConverter: turns SDL pointer events into our InputEvents in logical screen pixels
// with the origin at the bottom-left. Mouse events SDL synthesises from touches
// (SDL_TOUCH_MOUSEID) are dropped, since the touches themselves arrive as finger events.
// Finger positions are normalised to the window, so they go through the window-to-logical
// mapping (letterboxing of a resized window) like the mouse does: the renderer's, or the
// surface presenter's where the window has no renderer.
#pragma once

#include "platform/input/InputEvent.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

class SdlSurfacePresenter;

class SdlEventConverter {
public:
    // window and renderer may be null (no mapping: logical = window pixels).
    SdlEventConverter(SDL_Window* window, SDL_Renderer* renderer, int logicalWidth, int logicalHeight)
        : window_(window), renderer_(renderer), width_(logicalWidth), height_(logicalHeight) {}
    SdlEventConverter(SDL_Window* window, const SdlSurfacePresenter* presenter, int logicalWidth, int logicalHeight)
        : window_(window), presenter_(presenter), width_(logicalWidth), height_(logicalHeight) {}

    // False when the event is not a pointer event we pass on.
    bool Convert(const SDL_Event& e, InputEvent& out) const;

private:
    // Window pixels to logical ones; unchanged without a mapping.
    void ToLogical(int wx, int wy, float& lx, float& ly) const;
    // A mouse event's position in our coordinates.
    Vector2 Pointer(int x, int y) const;

    SDL_Window* window_;      // for the size fingers are normalised to
    SDL_Renderer* renderer_ = nullptr;                 // for the window-to-logical mapping
    const SdlSurfacePresenter* presenter_ = nullptr;   // or this one's, without a renderer
    int width_;               // logical output size
    int height_;
};

}  // namespace eng
