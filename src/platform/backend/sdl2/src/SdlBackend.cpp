// SdlBackend: where the machine has no accelerated renderer, frames are drawn by our own
// rasteriser and copied to the window's surface (SdlSurfacePresenter) rather than through
// SDL's software renderer, which draws them several times slower. The first frame's delta is
// one nominal frame, never the set-up time.
#include "SdlBackend.h"

#include <SDL.h>

#include "platform/backend/sdl2/SdlAudioDevice.h"
#include "platform/backend/sdl2/SdlEventConverter.h"
#include "platform/backend/sdl2/SdlRenderDevice.h"
#include "platform/backend/sdl2/SdlSurfacePresenter.h"
#include "platform/render/SoftwareRenderDevice.h"
#include "platform/core/Time.h"

namespace eng {

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(const BackendConfig& config, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    initialised_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        Shutdown();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_) {
        SDL_RenderSetLogicalSize(renderer_, config.width, config.height);
        device_ = std::make_unique<SdlRenderDevice>(renderer_, config.width, config.height);
        events_ = std::make_unique<SdlEventConverter>(window_, renderer_, config.width, config.height);
    } else {
        presenter_ = std::make_unique<SdlSurfacePresenter>(window_, config.width, config.height);
        auto software = std::make_unique<SoftwareRenderDevice>(
            config.width, config.height,
            presenter_->WantsBgra() ? SoftwareRenderDevice::PixelOrder::Bgra : SoftwareRenderDevice::PixelOrder::Rgba);
        SdlSurfacePresenter* presenter = presenter_.get();
        software->SetPresenter(
            [presenter](const std::uint32_t* pixels, int w, int h) { presenter->Present(pixels, w, h); });
        device_ = std::move(software);
        events_ = std::make_unique<SdlEventConverter>(window_, presenter, config.width, config.height);
    }
    lastCounter_ = 0;
    return true;
}

RenderDevice& SdlBackend::device() { return *device_; }

void SdlBackend::PumpEvents(const std::function<void(const InputEvent&)>& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
            redraw_ = true;
        if (pause_.Apply(e)) ReportPause(pause_.paused());
        InputEvent ev;
        if (events_ && events_->Convert(e, ev)) sink(ev);
    }
}

double SdlBackend::FrameDelta() {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = lastCounter_ == 0 ? 1.0 / 60.0
                                  : static_cast<double>(now - lastCounter_) /
                                        static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return dt;
}

void SdlBackend::Run(const std::function<bool()>& frame) {
    // Frames are paced to the target frame rate: a vsynced present already waits for the display,
    // and a renderer without vsync (the software fallback) sleeps the rest of the frame's share
    // instead of spinning.
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        const Uint64 began = SDL_GetPerformanceCounter();
        if (!frame()) break;
        const int fps = Time::targetFrameRate();
        if (fps <= 0) continue;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - began) / ticksPerSecond;
        const double left = 1.0 / fps - spent;
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
}

void SdlBackend::RestUntilInput(double seconds) {
    // Leaves the event in the queue for the next frame's PumpEvents.
    const int ms = static_cast<int>(seconds * 1000);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool SdlBackend::TakeRedrawRequest() {
    bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

void SdlBackend::Shutdown() {
    events_.reset();
    device_.reset();  // releases its textures while the renderer lives
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    initialised_ = false;
}

std::unique_ptr<AudioDevice> SdlBackend::CreateAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace eng
