// RenderService: the engine service that draws each frame in the Render phase. It clears
// to the main camera's background colour, draws every enabled SpriteRenderer on an active
// object through the main camera (sorted by sortingOrder, then draw order; sprites wholly
// outside the output are skipped and cost no device call), runs the
// overlay passes other modules registered (the UI draws its canvases this way) in
// ascending order, takes any requested screenshot and presents.
// Until a backend sets a device, a NullRenderDevice stands in, of a phone's portrait size
// unless SetOutputSize says otherwise: nothing is drawn, but sizes, aspect and texture sizes
// behave as on a screen. The service reads no process-wide settings: whoever sets it up
// hands it the device (and a size) it is to draw to.
// With SetSkipUnchangedFrames (the window and the browser), a frame is first recorded and
// reaches the device only when it differs from the one on screen; a few frames after the
// last change it stops keeping the engine awake, so the loop may rest (Engine::KeepAwake).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/FrameRecording.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderDevice.h"

namespace eng {

class Camera;

class RenderService : public EngineService {
public:
    static constexpr int kDefaultWidth = 540;  // the null device's size until told otherwise
    static constexpr int kDefaultHeight = 960;

    explicit RenderService(Engine& engine);

    // The device drawn to; not owned (the backend owns it). nullptr returns to the null device.
    void SetDevice(RenderDevice* device);
    RenderDevice& device() { return device_ ? *device_ : nullDevice_; }
    bool hasDevice() const { return device_ != nullptr; }
    // Output size: the device's, or the null device's (set with SetOutputSize).
    int width() const { return device_ ? device_->width() : nullDevice_.width(); }
    int height() const { return device_ ? device_->height() : nullDevice_.height(); }
    void SetOutputSize(int w, int h) { nullDevice_.SetSize(w, h); }

    // Overlay passes run after the sprites, by ascending order (equal orders: the order added).
    int AddPass(int order, std::function<void(RenderDevice&)> pass);  // returns an id for RemovePass
    void RemovePass(int id);

    // Saves the next drawn frame as PNG before it is presented; done(ok) is called then.
    void RequestScreenshot(const std::string& path, std::function<void(bool)> done = {});

    // Draws one frame now (the Render phase calls this when a device is set).
    void DrawFrame();
    // Frames that show what the screen already shows are neither drawn nor presented.
    void SetSkipUnchangedFrames(bool skip);
    // The screen's content was lost (a window uncovered or resized): the next frame is drawn.
    void Invalidate() { onScreen_ = false; }
    // Only the sprite pass through a camera, without clearing or presenting (benchmarks, tools).
    void DrawSprites(RenderDevice& device, const Camera& camera);

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

    long long framesDrawn() const { return framesDrawn_; }  // DrawFrame calls so far
    long long framesPresented() const { return framesPresented_; }  // of them, those that reached the screen
    int spritesDrawn() const { return spritesDrawn_; }      // sprites sent to the device in the last frame

private:
    struct Pass {
        int id;                                  // handle for RemovePass
        std::function<void(RenderDevice&)> draw; // the pass
    };
    struct Screenshot {
        std::string path;                 // PNG to write
        std::function<void(bool)> done;   // told whether it worked
    };

    // Frames unchanged for this long after a change let the engine rest (a tween or an
    // animation may hold a picture still for a frame or two between steps).
    static constexpr int kSettleFrames = 6;

    void Compose(RenderDevice& dev);      // clear, sprites, passes, on any device
    void Finish(RenderDevice& dev);       // screenshots, then present

    Engine& engine_;                           // owner
    RenderDevice* device_ = nullptr;           // backend's device, not owned
    NullRenderDevice nullDevice_;              // stand-in without a backend
    std::multimap<int, Pass> passes_;          // overlay passes by order
    int nextPassId_ = 1;                       // id counter
    std::vector<Screenshot> screenshots_;      // requested for the next frame
    long long framesDrawn_ = 0;                // frames drawn
    long long framesPresented_ = 0;            // frames that reached the device
    bool skipUnchanged_ = false;               // record first, draw only what changed
    FrameRecording recordings_[2];             // the frame on screen and the one being composed
    int onScreenIndex_ = 0;                    // which of recordings_ is on screen
    bool onScreen_ = false;                    // recordings_[onScreenIndex_] is what the screen shows
    int unchangedFrames_ = 0;                  // frames since the screen last changed
    int spritesDrawn_ = 0;                     // sprites in the last frame
    std::vector<Vertex> vertices_;             // reused batch buffers
    std::vector<int> indices_;
};

}  // namespace eng
