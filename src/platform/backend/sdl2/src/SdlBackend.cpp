// SdlBackend: where the machine has no accelerated renderer, frames are drawn by our own
// rasteriser and copied to the window's surface (SdlScreen::OpenSurface) rather than through
// SDL's software renderer, which draws them several times slower. The first frame's delta is
// one nominal frame, never the set-up time.
#include "platform/backend/sdl2/SdlBackend.h"

#include <SDL.h>

#include "platform/backend/sdl2/SdlAudioDevice.h"
#include "platform/backend/sdl2/SdlEventConverter.h"
#include "platform/core/Time.h"

namespace eng {

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(const BackendConfig& config, std::string& error) {
    if (!screen_.OpenWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error))
        return false;
    if (!screen_.OpenRenderer(config.width, config.height)) screen_.OpenSurface(config.width, config.height);
    // A renderer that cannot be made has SDL recreate the window for the next kind it tries,
    // which queues hide and show events: the set-up's own, not the application going away.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    lastCounter_ = 0;
    return true;
}

RenderDevice& SdlBackend::device() { return screen_.device(); }

void SdlBackend::PumpEvents(const std::function<void(const InputEvent&)>& sink) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            ReportQuit();
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED))
            ReportScreenLost();
        if (pause_.Apply(e)) ReportPause(pause_.paused());
        InputEvent ev;
        if (screen_.events() && screen_.events()->Convert(e, ev)) sink(ev);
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
    while (!quitRequested()) {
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

void SdlBackend::Shutdown() { screen_.Close(); }

std::unique_ptr<AudioDevice> SdlBackend::CreateAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace eng
