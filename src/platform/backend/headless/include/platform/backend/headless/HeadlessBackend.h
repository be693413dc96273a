// HeadlessBackend: no window, no audio device, a fixed-step clock and input only from what
// is injected (the executable's timed script, tests). Drawing goes to memory of the
// configured size through our own software rasteriser (SoftwareRenderDevice), which draws
// what a window shows and needs no display or video driver at all. It has no lifecycle of its
// own (a script's pause and resume come from the executable) and no capabilities: the
// engine's and the services' defaults serve.
#pragma once

#include <deque>
#include <memory>

#include "platform/backend/Backend.h"

namespace eng {

class SoftwareRenderDevice;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    RenderDevice& device() override;
    // Hands on the events injected since the last pump, in order.
    void PumpEvents(const std::function<void(const InputEvent&)>& sink) override;
    double FrameDelta() override { return step_; }
    void Run(const std::function<bool()>& frame) override;
    void Shutdown() override;

    void Inject(const InputEvent& event) { pending_.push_back(event); }

private:
    std::unique_ptr<SoftwareRenderDevice> device_;  // the offscreen picture
    std::deque<InputEvent> pending_;                // injected, not yet pumped
    double step_ = 1.0 / 60.0;                      // fixed seconds per frame
};

}  // namespace eng
