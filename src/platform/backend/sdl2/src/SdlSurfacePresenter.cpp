// SdlSurfacePresenter: SDL's surface blit copies (or converts) the frame into the window's
// surface and scales it (nearest texel) when the window is not the frame's size.
#include "platform/backend/sdl2/SdlSurfacePresenter.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace eng {

SdlSurfacePresenter::Fit SdlSurfacePresenter::FitInto(int outW, int outH) const {
    const float scale = std::min(static_cast<float>(outW) / width_, static_cast<float>(outH) / height_);
    return {(outW - width_ * scale) / 2, (outH - height_ * scale) / 2, scale};
}

bool SdlSurfacePresenter::WantsBgra() {
    const SDL_Surface* target = SDL_GetWindowSurface(window_);
    const Uint32 format = target ? target->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    bgra_ = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    return bgra_;
}

void SdlSurfacePresenter::Present(const std::uint32_t* pixels, int w, int h) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    // In the window's own format the blit is a row copy; otherwise SDL converts.
    const Uint32 format = bgra_ && target ? target->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* frame = target ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), w, h, 32,
                                                                     w * 4, format)
                                : nullptr;
    bool ok = frame != nullptr;
    if (ok) {
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);  // a copy: the frame's alpha means nothing here
        const Fit fit = FitInto(target->w, target->h);
        SDL_Rect dst{static_cast<int>(std::lround(fit.x)), static_cast<int>(std::lround(fit.y)),
                     static_cast<int>(std::lround(w * fit.scale)), static_cast<int>(std::lround(h * fit.scale))};
        if (dst.w != target->w || dst.h != target->h)
            SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));  // the bars
        ok = (dst.w == w && dst.h == h ? SDL_BlitSurface(frame, nullptr, target, &dst)
                                       : SDL_BlitScaled(frame, nullptr, target, &dst)) == 0 &&
             SDL_UpdateWindowSurface(window_) == 0;
    }
    if (frame) SDL_FreeSurface(frame);
    if (!ok && !reported_) {
        reported_ = true;
        Log::Error(fmt::format("The window cannot show the frame: {}", SDL_GetError()));
    }
}

void SdlSurfacePresenter::WindowToLogical(int wx, int wy, float& lx, float& ly) const {
    int ww = width_, wh = height_;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Fit fit = FitInto(ww, wh);
    lx = (static_cast<float>(wx) - fit.x) / fit.scale;
    ly = (static_cast<float>(wy) - fit.y) / fit.scale;
}

}  // namespace eng
