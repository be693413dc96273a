// WebBackend: the browser platform (Emscripten). SDL2 draws into the page's canvas through
// WebGL; the canvas fills the page's stage element (the screen inside the notch and the
// browser's bars) at the device pixel ratio (which the page caps at 2) and follows its
// resizes and rotations.
//
// Decisions:
// - The layout is portrait: its width is the configured one and its height follows the
//   stage's shape, never shorter than the configured height (a landscape screen shows the
//   portrait layout with bars at the sides).
// - Touches arrive as SDL finger events; SDL makes no mouse events of them and the page
//   stops the browser's own, so one tap is one press.
// - The frame function runs from the browser's animation frame (emscripten_set_main_loop);
//   Run does not return while the page lives: it unwinds the caller's stack, destroying its
//   locals, so the caller keeps what the frames use on the heap. While the engine rests the loop is paused and
//   no animation frame is asked for until input, a resize or the end of the rest.
// - The page's visibilitychange is the application's pause: a hidden tab reports a pause,
//   a shown one its end. A page is closed, never quit.
// - The data folder is persistent storage of the page (IndexedDB, mounted by the page);
//   after every preference-store flush the page copies it there.
// - Haptics go to the browser's vibration call where there is one; addresses open in a new
//   tab; the page resumes the sound after the first tap (browsers hold it until then).
#pragma once

#include <functional>
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/sdl2/SdlScreen.h"

namespace eng {

class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;

    bool Init(const BackendConfig& config, std::string& error) override;
    RenderDevice& device() override;
    void PumpEvents(const std::function<void(const InputEvent&)>& sink) override;
    double FrameDelta() override;
    void Run(const std::function<bool()>& frame) override;
    void RestUntilInput(double seconds) override;
    void Shutdown() override;
    std::unique_ptr<AudioDevice> CreateAudioDevice() override;
    Haptics::Device HapticDevice() override;  // none where the browser cannot vibrate
    AddressOpener::Launcher AddressLauncher() override;
    std::function<void()> AfterStoreFlush() override;
    std::function<FolderLock::Result(const std::string& folder)> FolderArbiter() override;
    ContentDownloads::Fetcher ContentFetcher() override;

private:
    static void FrameThunk(void* self);
    bool FollowStage();  // resizes the canvas and the layout when the stage changed; true if it did
    bool Resting();      // an animation frame to skip: resting, no input, the stage as it was

    BackendConfig config_;                         // configured layout size
    SdlScreen screen_;                             // the canvas and its WebGL renderer
    std::function<bool()> frame_;                  // the executable's frame function
    double cssWidth_ = 0, cssHeight_ = 0;          // stage size last followed
    double dpr_ = 0;                               // device pixel ratio last followed
    double lastNow_ = 0;                           // ms of the previous frame (0 = none yet)
    double restUntil_ = 0;                         // ms until which frames without input are skipped
};

}  // namespace eng
