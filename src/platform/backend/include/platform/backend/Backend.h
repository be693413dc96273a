// Backend: what the executable needs of a platform (the desktop window, the browser's canvas,
// the headless surface), in three parts.
// - Running: set-up, a render device, raw input events, frame timing and the frame loop. The
//   loop belongs to the backend because the browser cannot block: the executable hands it a
//   function that runs exactly one frame and returns false to stop.
// - Lifecycle: the application going to the background and back (the window minimised or
//   without focus, the browser tab hidden), a new layout size (the browser's stage turned or
//   resized) and a screen that lost what was last presented (uncovered, shown again) are told
//   as they happen, each pause change once; the user's quit (the window closed) ends Run and
//   stays readable as quitRequested().
// - Capabilities, asked for once: the sound device, the haptic device, how an outside address
//   is opened, what follows each flush of the preference store, who arbitrates the data
//   folder between copies of the game, and how content folders arrive. An empty answer keeps
//   the engine's own (silent sound, no vibration, the opener program, the file lock, every
//   folder on disk).
// Connect wires all of it into an engine and the platform's services, once (the executable's
// runner does); Disconnect undoes it before the engine or the backend goes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/input/InputEvent.h"
#include "platform/render/RenderDevice.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/Haptics.h"
#include "platform/storage/ContentDownloads.h"
#include "platform/storage/FolderLock.h"

namespace eng {

class Engine;

struct BackendConfig {
    int width = 540;                      // logical output size in pixels
    int height = 960;
    std::string title = "Hidden Objects"; // window title
    double fixedStep = 1.0 / 60.0;        // seconds per frame where the clock is fixed
};

// Where the lifecycle goes; any member may be empty.
struct BackendEvents {
    std::function<void(bool paused)> pause;             // to the background (true) and back (false)
    std::function<void(int width, int height)> resize;  // the layout's new size
    std::function<void()> screenLost;                   // what was presented must be drawn again
};

class Backend {
public:
    virtual ~Backend() = default;

    // --- running
    // False (with error set) when the platform cannot be opened.
    virtual bool Init(const BackendConfig& config, std::string& error) = 0;
    virtual RenderDevice& device() = 0;
    // Hands every pending input event to sink, converted to our screen coordinates.
    virtual void PumpEvents(const std::function<void(const InputEvent&)>& sink) = 0;
    // Real seconds to advance the engine by this frame.
    virtual double FrameDelta() = 0;
    // Calls frame() once per frame until it returns false or the user quits.
    virtual void Run(const std::function<bool()>& frame) = 0;
    // Nothing moves: waits up to seconds for input before the next frame (a platform that
    // cannot block skips its frames until then instead). The default does not wait.
    virtual void RestUntilInput(double seconds) { (void)seconds; }
    virtual void Shutdown() = 0;

    // --- lifecycle
    void SetEvents(BackendEvents events) { events_ = std::move(events); }
    // The user asked to close (the window closed); headless runs and pages never do.
    bool quitRequested() const { return quit_; }

    // --- capabilities
    // This platform's sound device, made after Init; null where the engine's silent one serves.
    virtual std::unique_ptr<AudioDevice> CreateAudioDevice() { return nullptr; }
    virtual Haptics::Device HapticDevice() { return {}; }
    virtual AddressOpener::Launcher AddressLauncher() { return {}; }
    virtual std::function<void()> AfterStoreFlush() { return {}; }
    virtual std::function<FolderLock::Result(const std::string& folder)> FolderArbiter() { return {}; }
    virtual ContentDownloads::Fetcher ContentFetcher() { return {}; }

    // Wires the lifecycle into engine (the pause to SendApplicationPause, a resize or a lost
    // screen to a redraw) and the capabilities into the engine's sound and the platform's
    // services. Call once, after Init; Disconnect (or the next Connect) undoes it.
    void Connect(Engine& engine);
    // Lets go of the engine and returns the services to their own defaults; safe to call again.
    void Disconnect();

protected:
    // Passes a change of the pause state on; a repeated state is dropped.
    void ReportPause(bool paused);
    void ReportQuit();
    void ReportResize(int width, int height);
    void ReportScreenLost();

private:
    BackendEvents events_;   // set by the executable
    bool paused_ = false;    // last pause state told
    bool quit_ = false;      // the user asked to close
    bool connected_ = false; // the services hold this backend's capabilities
};

}  // namespace eng
