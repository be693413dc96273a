// SdlEventConverter: event kinds, y flip and touch de-duplication.
#include "platform/backend/sdl2/SdlEventConverter.h"

#include <SDL.h>

#include "platform/backend/sdl2/SdlSurfacePresenter.h"

namespace eng {

// Turns SDL mouse, wheel and finger events into the engine's InputEvent, with positions in layout
// units and y counted up from the bottom edge. Convert picks the kind; button and motion positions
// go through Pointer, while wheel and finger positions are worked out in window coordinates and go
// through ToLogical. The renderer or the surface presenter supplies the mapping, and with neither
// the coordinates pass through unscaled.
void SdlEventConverter::ToLogical(int wx, int wy, float& lx, float& ly) const {
    if (renderer_) SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    else if (presenter_) presenter_->WindowToLogical(wx, wy, lx, ly);
}

Vector2 SdlEventConverter::Pointer(int x, int y) const {
    // A renderer with a logical size has mapped mouse positions already; a surface presenter has not.
    float lx = static_cast<float>(x), ly = static_cast<float>(y);
    if (!renderer_ && presenter_) presenter_->WindowToLogical(x, y, lx, ly);
    // SDL counts y down from the top, so in a layout 1280 high a y of 0 becomes 1280 and a y of
    // 1280 becomes 0.
    return {lx, static_cast<float>(height_) - ly};
}

bool SdlEventConverter::Convert(const SDL_Event& e, InputEvent& out) const {
    const float h = static_cast<float>(height_);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL derives from a touch carry SDL_TOUCH_MOUSEID; dropping them
            // keeps one tap from arriving both as a finger and as a mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            out = {};
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            out.position = Pointer(e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out = {};
            out.type = InputEvent::Type::MouseMove;
            out.position = Pointer(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            out = {};
            out.type = InputEvent::Type::Wheel;
            float steps = e.wheel.preciseY;
            // Under a flipped direction SDL reports the wheel with the opposite sign, so negating
            // it gives both settings the same meaning.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            out.wheel = steps;
            int mx = 0, my = 0;
            // The position comes from the current mouse state, which SDL gives in window
            // coordinates even when the renderer has a logical size.
            SDL_GetMouseState(&mx, &my);
            float lx = static_cast<float>(mx), ly = static_cast<float>(my);
            ToLogical(mx, my, lx, ly);
            out.position = {lx, h - ly};
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            out = {};
            out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                       : e.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                : InputEvent::Type::FingerMove;
            out.fingerId = static_cast<int>(e.tfinger.fingerId);
            int ww = width_, wh = height_;
            if (window_) SDL_GetWindowSize(window_, &ww, &wh);
            int wx = static_cast<int>(e.tfinger.x * static_cast<float>(ww));
            int wy = static_cast<int>(e.tfinger.y * static_cast<float>(wh));
            float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
            ToLogical(wx, wy, lx, ly);
            out.position = {lx, h - ly};
            return true;
        }
        default:
            return false;
    }
}

}  // namespace eng
