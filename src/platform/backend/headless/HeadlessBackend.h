// HeadlessBackend: no window, no audio device, a fixed-step clock and input only from what
// is injected (the executable's timed script, tests). Drawing goes to an offscreen surface
// of the configured size through SDL's software renderer, with the video driver set to
// "dummy" so SDL never picks a real display; the same SdlRenderDevice as the desktop
// draws, so screenshots show what a window would.
#pragma once

#include <deque>
#include <memory>

#include "platform/backend/Backend.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class SdlRenderDevice;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    RenderDevice& device() override;
    // Hands on the events injected since the last pump, in order.
    void PumpEvents(const std::function<void(const InputEvent&)>& sink) override;
    double FrameDelta() override { return step_; }
    bool quitRequested() const override { return false; }
    void Run(const std::function<bool()>& frame) override;
    void Shutdown() override;

    void Inject(const InputEvent& event) { pending_.push_back(event); }

private:
    SDL_Surface* surface_ = nullptr;            // offscreen picture
    SDL_Renderer* renderer_ = nullptr;          // software renderer on surface_
    std::unique_ptr<SdlRenderDevice> device_;   // drawing through renderer_
    std::deque<InputEvent> pending_;            // injected, not yet pumped
    double step_ = 1.0 / 60.0;                  // fixed seconds per frame
    bool initialised_ = false;                  // SDL video was initialised here
};

}  // namespace eng
