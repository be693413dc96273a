// SdlBackend: the desktop platform. A resizable window whose renderer keeps the logical
// size (the layout stays; a resized window letterboxes), vsync, the real clock, and SDL
// pointer events (mouse, touch fingers, wheel) plus window close. Without an accelerated
// renderer the same window shows frames of our own rasteriser, letterboxed alike.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl2/SdlPauseTracker.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class SdlEventConverter;
class SdlSurfacePresenter;

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    RenderDevice& device() override;
    void PumpEvents(const std::function<void(const InputEvent&)>& sink) override;
    double FrameDelta() override;
    bool quitRequested() const override { return quit_; }
    void Run(const std::function<bool()>& frame) override;
    void RestUntilInput(double seconds) override;
    bool TakeRedrawRequest() override;
    void Shutdown() override;
    // Sound and music over SDL's audio; the output device opens a couple of frames in (silent,
    // with one warning, where there is none).
    std::unique_ptr<AudioDevice> CreateAudioDevice() override;

private:
    SDL_Window* window_ = nullptr;                 // the desktop window
    SDL_Renderer* renderer_ = nullptr;             // its accelerated renderer; null where there is none
    std::unique_ptr<RenderDevice> device_;         // through renderer_, or our rasteriser into presenter_
    std::unique_ptr<SdlSurfacePresenter> presenter_;  // shows our rasteriser's frames without a renderer
    std::unique_ptr<SdlEventConverter> events_;    // SDL to our events
    SdlPauseTracker pause_;                        // minimised, unfocused or in the background
    unsigned long long lastCounter_ = 0;           // performance counter of the previous frame
    bool quit_ = false;                            // the window was closed
    bool redraw_ = false;                          // the window's content was lost since the last frame
    bool initialised_ = false;                     // SDL_Init succeeded
};

}  // namespace eng
