// Backend: what the executable needs of a platform (SDL window, headless surface, later the
// browser): set-up, a render device, raw input events, frame timing and the frame loop.
// The loop belongs to the backend because the browser cannot block: the executable hands
// it a function that runs exactly one frame and returns false to stop. The application's
// pause (the window minimised or without focus, the browser tab hidden) goes to the pause
// handler the executable sets, once per change.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/input/InputEvent.h"
#include "platform/render/RenderDevice.h"

namespace eng {

struct BackendConfig {
    int width = 540;                      // logical output size in pixels
    int height = 960;
    std::string title = "Hidden Objects"; // window title
    double fixedStep = 1.0 / 60.0;        // seconds per frame where the clock is fixed
};

class Backend {
public:
    virtual ~Backend() = default;

    // False (with error set) when the platform cannot be opened.
    virtual bool Init(const BackendConfig& config, std::string& error) = 0;
    virtual RenderDevice& device() = 0;
    // Hands every pending input event to sink, converted to our screen coordinates.
    virtual void PumpEvents(const std::function<void(const InputEvent&)>& sink) = 0;
    // Real seconds to advance the engine by this frame.
    virtual double FrameDelta() = 0;
    // The user asked to close (window closed); headless never does.
    virtual bool quitRequested() const = 0;
    // Calls frame() once per frame until it returns false or the user quits.
    virtual void Run(const std::function<bool()>& frame) = 0;
    // Nothing moves: waits up to seconds for input before the next frame (a platform that
    // cannot block skips its frames until then instead). The default does not wait.
    virtual void RestUntilInput(double seconds) { (void)seconds; }
    // True once after the screen lost what was last presented (uncovered, resized, shown again).
    virtual bool TakeRedrawRequest() { return false; }
    virtual void Shutdown() = 0;
    // This platform's sound device, made after Init; null where the engine's silent
    // device serves.
    virtual std::unique_ptr<AudioDevice> CreateAudioDevice() { return nullptr; }

    // Where the application going to the background (true) and back (false) is reported.
    void SetPauseHandler(std::function<void(bool paused)> handler) { pauseHandler_ = std::move(handler); }

protected:
    // Passes a change of the pause state on; a repeated state is dropped.
    void ReportPause(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        if (pauseHandler_) pauseHandler_(paused);
    }

private:
    std::function<void(bool)> pauseHandler_;  // set by the executable
    bool paused_ = false;                     // last state reported
};

}  // namespace eng
