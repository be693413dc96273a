// SdlPauseTracker: the desktop window's minimise, hide, focus and the system's background
// events make one pause state; only changes of it are reported.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/sdl2/SdlPauseTracker.h"

namespace {

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(SdlPauseTracker, MinimiseFocusAndBackgroundMakeOnePauseState) {
    struct Step {
        SDL_Event event;
        const char* reported;  // "pause", "resume" or "" (no change)
    };
    const std::vector<Step> steps = {
        {Window(SDL_WINDOWEVENT_MOVED), ""},
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), "pause"},  // minimising loses the focus first
        {Window(SDL_WINDOWEVENT_MINIMIZED), ""},
        {Window(SDL_WINDOWEVENT_RESTORED), ""},          // still without focus
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), "resume"},
        {Window(SDL_WINDOWEVENT_HIDDEN), "pause"},
        {Window(SDL_WINDOWEVENT_SHOWN), "resume"},
        {App(SDL_APP_WILLENTERBACKGROUND), "pause"},
        {App(SDL_APP_DIDENTERBACKGROUND), ""},
        {App(SDL_APP_DIDENTERFOREGROUND), "resume"},
        {App(SDL_MOUSEMOTION), ""},
    };
    eng::SdlPauseTracker tracker;
    EXPECT_FALSE(tracker.paused());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const bool changed = tracker.Apply(steps[i].event);
        const std::string got = changed ? (tracker.paused() ? "pause" : "resume") : "";
        EXPECT_EQ(got, steps[i].reported);
    }
}

}  // namespace
