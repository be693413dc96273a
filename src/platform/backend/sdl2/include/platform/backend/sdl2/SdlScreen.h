// SdlScreen: the SDL window and what draws into it, as the desktop and the browser both set
// them up: SDL's video and events, one window, its accelerated vsynced renderer keeping the
// layout's size (a window of another shape letterboxes), the render device drawing through
// it and the converter of its pointer events. Where the machine has no accelerated renderer
// the desktop shows frames of our own rasteriser in the window's surface instead
// (OpenSurface); the browser always has WebGL and never does.
#pragma once

#include <memory>
#include <string>

#include "platform/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class SdlEventConverter;
class SdlRenderDevice;
class SdlSurfacePresenter;

class SdlScreen {
public:
    SdlScreen();
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // Starts SDL's video and events and opens a window of width x height at (x, y) with the
    // given SDL window flags; false (with error set and nothing left open) when it cannot.
    bool OpenWindow(const std::string& title, int x, int y, int width, int height, unsigned flags,
                    std::string& error);
    // Draws through the window's accelerated renderer at the layout size; false when the
    // window has none (SDL_GetError says why).
    bool OpenRenderer(int layoutWidth, int layoutHeight);
    // Draws with our rasteriser into memory and copies each frame to the window's surface.
    void OpenSurface(int layoutWidth, int layoutHeight);
    // A new layout size for the renderer, its device and the pointer mapping (a renderer only).
    void SetLayoutSize(int layoutWidth, int layoutHeight);
    // Destroys the device (its textures first), the renderer and the window, and stops SDL's
    // video; safe to call again.
    void Close();

    SDL_Window* window() const { return window_; }
    bool hasDevice() const { return device_ != nullptr; }
    RenderDevice& device() { return *device_; }
    // Null before a renderer or surface is open.
    const SdlEventConverter* events() const { return events_.get(); }

private:
    SDL_Window* window_ = nullptr;                    // the window (the browser: the canvas)
    SDL_Renderer* renderer_ = nullptr;                // its accelerated renderer, or null
    SdlRenderDevice* rendererDevice_ = nullptr;       // device_ when it draws through renderer_
    std::unique_ptr<RenderDevice> device_;            // through renderer_, or our rasteriser into presenter_
    std::unique_ptr<SdlSurfacePresenter> presenter_;  // shows our rasteriser's frames without a renderer
    std::unique_ptr<SdlEventConverter> events_;       // SDL pointer events to ours
    bool initialised_ = false;                        // SDL's video and events were started
};

}  // namespace eng
