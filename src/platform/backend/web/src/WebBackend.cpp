// WebBackend: the page (index.html) owns the stage element, the file system mounts and the
// sound unlock; this side asks it for sizes each frame and calls its hooks (Module.hoPersist,
// Module.hoFirstFrame) where they exist, so a page without them still runs.
#include "WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl2/SdlAudioDevice.h"
#include "platform/backend/sdl2/SdlEventConverter.h"
#include "platform/backend/web/PortraitLayout.h"

namespace eng {
namespace {

constexpr const char* kStage = "#stage";  // the element the canvas fills
constexpr double kLongestFrame = 0.25;    // seconds; a page in the background resumes gently

void StageSize(double& w, double& h) {
    w = h = 0;
    if (emscripten_get_element_css_size(kStage, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w <= 0 || h <= 0) {
        w = EM_ASM_DOUBLE({ return window.innerWidth; });
        h = EM_ASM_DOUBLE({ return window.innerHeight; });
    }
}

// Vibration pattern lengths in milliseconds, as the browser's vibration call takes them.
bool Vibrate(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::MediumImpact: return EM_ASM_INT({ return navigator.vibrate(20) ? 1 : 0; }) != 0;
        case HapticPattern::Failure: return EM_ASM_INT({ return navigator.vibrate([40, 60, 40]) ? 1 : 0; }) != 0;
        case HapticPattern::Vibrate: return EM_ASM_INT({ return navigator.vibrate(300) ? 1 : 0; }) != 0;
    }
    return false;
}

// A resting loop is paused (no animation frames at all); input, a resize or the end of the
// rest resumes it. Listening on the window in the capture phase, the wake comes before SDL's
// own handlers queue the event that the next frame takes.
EM_JS(void, ListenForWake, (), {
    Module.hoWake = function() {
        if (!Module.hoSleeping) return;
        Module.hoSleeping = false;
        clearTimeout(Module.hoWakeTimer);
        Module.resumeMainLoop();
    };
    ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown',
     'mousemove', 'mouseup', 'wheel', 'keydown', 'resize', 'orientationchange', 'visibilitychange']
        .forEach(function(type) { window.addEventListener(type, Module.hoWake, {capture: true, passive: true}); });
});

// Called with the main loop just paused: resumes it after ms unless input comes first.
EM_JS(void, SleepFor, (double ms), {
    Module.hoSleeping = true;
    Module.hoWakeTimer = setTimeout(Module.hoWake, ms);
});

}  // namespace

WebBackend::WebBackend() = default;
WebBackend::~WebBackend() { Shutdown(); }

bool WebBackend::Init(const BackendConfig& config, std::string& error) {
    config_ = config;
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    double w = 0, h = 0;
    StageSize(w, h);
    if (!screen_.OpenWindow(config.title, 0, 0, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)),
                            SDL_WINDOW_ALLOW_HIGHDPI, error))
        return false;
    PortraitLayout layout = PortraitLayout::For(config.width, config.height, w, h);
    if (!screen_.OpenRenderer(layout.width, layout.height)) {
        error = std::string("no WebGL: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    cssWidth_ = w;
    cssHeight_ = h;
    dpr_ = emscripten_get_device_pixel_ratio();
    // A hidden tab pauses the game (no animation frames run meanwhile either).
    emscripten_set_visibilitychange_callback(this, EM_FALSE,
                                             [](int, const EmscriptenVisibilityChangeEvent* e, void* self) {
                                                 static_cast<WebBackend*>(self)->ReportPause(e->hidden != 0);
                                                 return EM_FALSE;
                                             });
    ListenForWake();
    return true;
}

RenderDevice& WebBackend::device() { return screen_.device(); }

std::unique_ptr<AudioDevice> WebBackend::CreateAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

Haptics::Device WebBackend::HapticDevice() {
    if (EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) == 0) return {};
    return Vibrate;
}

AddressOpener::Launcher WebBackend::AddressLauncher() {
    return [](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return true;
    };
}

std::function<void()> WebBackend::AfterStoreFlush() {
    return [] { EM_ASM({ if (Module.hoPersist) Module.hoPersist(); }); };
}

std::function<FolderLock::Result(const std::string&)> WebBackend::FolderArbiter() {
    // Tabs see no file locks of each other's: the page asked the browser's lock manager
    // before main (persist.js), and a tab that did not get the lock only reads.
    return [](const std::string&) {
        return EM_ASM_INT({ return Module.hoSecondCopy ? 1 : 0; }) != 0 ? FolderLock::Result::HeldElsewhere
                                                                       : FolderLock::Result::Held;
    };
}

ContentDownloads::Fetcher WebBackend::ContentFetcher() {
    // Level folders beyond the first come in packages the page fetches when asked.
    return {[](const std::string& folder) {
                EM_ASM({ if (Module.hoFetchFolder) Module.hoFetchFolder(UTF8ToString($0)); }, folder.c_str());
            },
            [](const std::string& folder) {
                return EM_ASM_INT({ return !Module.hoFolderReady || Module.hoFolderReady(UTF8ToString($0)) ? 1 : 0; },
                                  folder.c_str()) != 0;
            }};
}

bool WebBackend::FollowStage() {
    double w = 0, h = 0;
    StageSize(w, h);
    double dpr = emscripten_get_device_pixel_ratio();
    if (w == cssWidth_ && h == cssHeight_ && dpr == dpr_) return false;
    cssWidth_ = w;
    cssHeight_ = h;
    dpr_ = dpr;
    SDL_SetWindowSize(screen_.window(), static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    PortraitLayout layout = PortraitLayout::For(config_.width, config_.height, w, h);
    screen_.SetLayoutSize(layout.width, layout.height);
    ReportResize(layout.width, layout.height);
    restUntil_ = 0;  // the resized canvas is drawn at once
    return true;
}

void WebBackend::RestUntilInput(double seconds) { restUntil_ = emscripten_get_now() + seconds * 1000.0; }

bool WebBackend::Resting() {
    if (emscripten_get_now() >= restUntil_) return false;
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
    return !(screen_.window() && FollowStage());
}

void WebBackend::PumpEvents(const std::function<void(const InputEvent&)>& sink) {
    if (screen_.window()) FollowStage();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        if (screen_.events() && screen_.events()->Convert(e, ev)) sink(ev);
    }
}

double WebBackend::FrameDelta() {
    double now = emscripten_get_now();
    double dt = lastNow_ == 0 ? config_.fixedStep : (now - lastNow_) / 1000.0;
    lastNow_ = now;
    return std::clamp(dt, 0.0, kLongestFrame);
}

void WebBackend::FrameThunk(void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    bool first = backend->lastNow_ == 0;
    if (!first && backend->Resting()) {
        emscripten_pause_main_loop();
        SleepFor(backend->restUntil_ - emscripten_get_now());
        return;
    }
    if (!backend->frame_()) {
        emscripten_cancel_main_loop();
        return;
    }
    if (first) EM_ASM({ if (Module.hoFirstFrame) Module.hoFirstFrame(); });
}

void WebBackend::Run(const std::function<bool()>& frame) {
    frame_ = frame;
    // Never returns: the stack is unwound (the callers' locals destroyed, as WebAssembly's
    // exceptions do) and the page's animation frames call FrameThunk from then on, so what
    // the frames use lives on the heap (the frame function is copied; the executable keeps its
    // state in an object it never destroys here).
    emscripten_set_main_loop_arg(&WebBackend::FrameThunk, this, 0, 1);
}

void WebBackend::Shutdown() { screen_.Close(); }

}  // namespace eng
