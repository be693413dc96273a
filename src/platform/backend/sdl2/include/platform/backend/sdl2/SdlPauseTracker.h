// SdlPauseTracker: follows the desktop window's state through SDL's window and application
// events and tells when the application counts as paused: while the window is minimised or
// hidden, has lost the keyboard focus, or the system has sent the application to the
// background. It starts unpaused (a window that never gains focus is never paused).
#pragma once

union SDL_Event;

namespace eng {

class SdlPauseTracker {
public:
    // Takes one event; true when it changed whether the application is paused.
    bool Apply(const SDL_Event& e);
    bool paused() const { return minimised_ || unfocused_ || background_; }

private:
    bool minimised_ = false;   // minimised or hidden
    bool unfocused_ = false;   // the focus went to another window
    bool background_ = false;  // the system moved the application to the background
};

}  // namespace eng
