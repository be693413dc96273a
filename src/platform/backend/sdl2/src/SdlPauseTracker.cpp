// SdlPauseTracker: SDL's window and application events to the pause state (see the header).
#include "platform/backend/sdl2/SdlPauseTracker.h"

#include <SDL.h>

namespace eng {

// Folds SDL's window and application events into separate flags for minimised, unfocused and
// background, so clearing one cause of a pause leaves the others as they were.
bool SdlPauseTracker::Apply(const SDL_Event& e) {
    const bool before = paused();
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: unfocused_ = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: unfocused_ = false; break;
            default: break;
        }
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) {
        background_ = true;
    } else if (e.type == SDL_APP_WILLENTERFOREGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
        background_ = false;
    }
    // An event that repeats a known state gives false: after WILLENTERBACKGROUND,
    // DIDENTERBACKGROUND changes nothing, so a caller can act once per change.
    return paused() != before;
}

}  // namespace eng
