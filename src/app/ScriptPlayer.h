// ScriptPlayer: plays a parsed InputScript into a running engine, one frame at a time.
// Before each frame it performs the actions whose time has come (time measured in real
// seconds of the run, so --dt changes how many frames pass, not when actions happen).
// A tap (and a click) presses this frame and releases the next, with finger 0; down, move
// and up touch with the finger their line names (two held at once pinch). tap-world goes
// through the main camera; click presses the centre of the named object's RectTransform;
// pause and resume report the application going to the background and back. An action
// that cannot act (no camera, no such object) logs an error naming its line and is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/InputScript.h"
#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace eng {
class Engine;
}

namespace app {

class ScriptPlayer {
public:
    using Sink = std::function<void(const eng::InputEvent&)>;

    ScriptPlayer(eng::InputScript script, Sink sink) : script_(std::move(script)), sink_(std::move(sink)) {}

    // Performs everything due at `now` seconds; call once before each frame.
    void BeforeFrame(eng::Engine& engine, double now);
    bool quitRequested() const { return quit_; }

private:
    void Press(eng::Vector2 screen);
    void Event(eng::InputEvent::Type type, eng::Vector2 screen, int finger = 0);

    eng::InputScript script_;              // the actions, in time order
    Sink sink_;                            // where pointer events go
    size_t next_ = 0;                      // first action not yet performed
    std::vector<eng::Vector2> pendingUps_; // releases due next frame (taps, clicks)
    bool quit_ = false;                    // a quit action ran
};

}  // namespace app
