// SdlBackend: the desktop platform. A resizable window whose renderer keeps the logical
// size (the layout stays; a resized window letterboxes), vsync, the real clock, and SDL
// pointer events (mouse, touch fingers, wheel) plus window close. Without an accelerated
// renderer the same window shows frames of our own rasteriser, letterboxed alike. The
// application counts as paused while the window is minimised, hidden or without focus.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/sdl2/SdlPauseTracker.h"
#include "platform/backend/sdl2/SdlScreen.h"

namespace eng {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    RenderDevice& device() override;
    void PumpEvents(const std::function<void(const InputEvent&)>& sink) override;
    double FrameDelta() override;
    void Run(const std::function<bool()>& frame) override;
    void RestUntilInput(double seconds) override;
    void Shutdown() override;
    // Sound and music over SDL's audio; the output device opens a couple of frames in (silent,
    // with one warning, where there is none).
    std::unique_ptr<AudioDevice> CreateAudioDevice() override;

private:
    SdlScreen screen_;                      // the window and what draws into it
    SdlPauseTracker pause_;                 // minimised, unfocused or in the background
    unsigned long long lastCounter_ = 0;    // performance counter of the previous frame
};

}  // namespace eng
