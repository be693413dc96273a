// SdlScreen: textures go before the renderer that made them, the renderer before its window.
#include "platform/backend/sdl2/SdlScreen.h"

#include <SDL.h>

#include "platform/backend/sdl2/SdlEventConverter.h"
#include "platform/backend/sdl2/SdlRenderDevice.h"
#include "platform/backend/sdl2/SdlSurfacePresenter.h"
#include "platform/render/SoftwareRenderDevice.h"

namespace eng {

// Opens and closes the SDL window together with one of two ways to draw into it. OpenWindow comes
// first; then OpenRenderer sets up an accelerated renderer, or OpenSurface lets the software
// device hand its frames to a presenter. Both build the event converter that matches their path.
// Close empties every member it releases, so it can run again from the destructor.
SdlScreen::SdlScreen() = default;
SdlScreen::~SdlScreen() { Close(); }

bool SdlScreen::OpenWindow(const std::string& title, int x, int y, int width, int height, unsigned flags,
                           std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    initialised_ = true;
    // SDL reads this hint when a texture is created, so it is set before any can exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!window_) {
        error = SDL_GetError();
        // The error is copied first because the SDL calls in Close may replace it.
        Close();
        return false;
    }
    return true;
}

bool SdlScreen::OpenRenderer(int layoutWidth, int layoutHeight) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The window stays open on failure, so the caller can still go on to OpenSurface.
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_, layoutWidth, layoutHeight);
    auto device = std::make_unique<SdlRenderDevice>(renderer_, layoutWidth, layoutHeight);
    rendererDevice_ = device.get();
    device_ = std::move(device);
    events_ = std::make_unique<SdlEventConverter>(window_, renderer_, layoutWidth, layoutHeight);
    return true;
}

void SdlScreen::OpenSurface(int layoutWidth, int layoutHeight) {
    presenter_ = std::make_unique<SdlSurfacePresenter>(window_, layoutWidth, layoutHeight);
    auto software = std::make_unique<SoftwareRenderDevice>(
        layoutWidth, layoutHeight,
        presenter_->WantsBgra() ? SoftwareRenderDevice::PixelOrder::Bgra : SoftwareRenderDevice::PixelOrder::Rgba);
    // The callback holds a plain pointer, so the presenter must outlive the device; Close resets
    // them in that order.
    SdlSurfacePresenter* presenter = presenter_.get();
    software->SetPresenter([presenter](const std::uint32_t* pixels, int w, int h) { presenter->Present(pixels, w, h); });
    device_ = std::move(software);
    events_ = std::make_unique<SdlEventConverter>(window_, presenter, layoutWidth, layoutHeight);
}

void SdlScreen::SetLayoutSize(int layoutWidth, int layoutHeight) {
    if (!renderer_ || !rendererDevice_) return;
    SDL_RenderSetLogicalSize(renderer_, layoutWidth, layoutHeight);
    rendererDevice_->SetLogicalSize(layoutWidth, layoutHeight);
    // The converter gets its layout size at construction, so it is replaced, and pointers to the
    // old one become invalid.
    events_ = std::make_unique<SdlEventConverter>(window_, renderer_, layoutWidth, layoutHeight);
}

void SdlScreen::Close() {
    events_.reset();
    rendererDevice_ = nullptr;
    device_.reset();  // releases its textures while the renderer lives
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    initialised_ = false;
}

}  // namespace eng
