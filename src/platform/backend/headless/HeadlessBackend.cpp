// HeadlessBackend: the offscreen surface uses ARGB8888, the software renderer's native
// format, so drawing needs no conversion.
#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL.h>

#include "platform/backend/sdl2/SdlRenderDevice.h"

namespace eng {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() { Shutdown(); }

bool HeadlessBackend::Init(const BackendConfig& config, std::string& error) {
    if (config.width <= 0 || config.height <= 0) {
        error = "output size must be positive";
        return false;
    }
    step_ = config.fixedStep;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL would turn SIGINT and SIGTERM into a quit event that nothing here reads, so a
    // headless run could not be stopped by them; keep their default action instead.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    initialised_ = true;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error = SDL_GetError();
        Shutdown();
        return false;
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_, config.width, config.height);
    return true;
}

RenderDevice& HeadlessBackend::device() { return *device_; }

void HeadlessBackend::PumpEvents(const std::function<void(const InputEvent&)>& sink) {
    auto events = std::move(pending_);
    pending_.clear();
    for (const InputEvent& e : events) sink(e);
}

void HeadlessBackend::Run(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

void HeadlessBackend::Shutdown() {
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initialised_ = false;
}

}  // namespace eng
