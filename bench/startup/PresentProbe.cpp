// PresentProbe: a preloaded library that stands in front of SDL_RenderPresent and
// SDL_UpdateWindowSurface (a window shown without a renderer). At the HO_PROBE_PRESENT-th
// present (1 by default) it writes the monotonic clock in nanoseconds
// to the file descriptor HO_PROBE_FD, lets the present happen and ends the process at once,
// so the measured start-up includes no teardown. With HO_PROBE_PRESENT=0 it only counts:
// one byte to HO_PROBE_FD per present, and the process runs on. With HO_PROBE_PRESENT=change
// the wanted present is the first window-surface present whose top-left pixel differs from
// the first one's: the first frame of the screen after the one shown at start (the consent
// screen's background fills that corner; the play screen's top bar does not).
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* Mode() {
    const char* n = std::getenv("HO_PROBE_PRESENT");
    return n ? n : "1";
}

// Counts a present (through a renderer or a window surface); at the wanted one, notes the
// clock and ends the process. changed: the window surface shows a new screen.
void Presented(bool changed) {
    static long presents = 0;
    static const bool onChange = std::strcmp(Mode(), "change") == 0;
    static const long wanted = onChange ? 0 : std::atol(Mode());
    if (onChange && !changed) return;
    if (!onChange && wanted == 0) {
        if (const char* fd = std::getenv("HO_PROBE_FD"))
            if (write(std::atoi(fd), ".", 1) != 1) _exit(3);
        return;
    }
    if (!onChange && ++presents < wanted) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* fd = std::getenv("HO_PROBE_FD")) {
        char line[32];
        int n = std::snprintf(line, sizeof line, "%lld\n",
                              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        if (write(std::atoi(fd), line, static_cast<size_t>(n)) != n) _exit(3);
    }
    _exit(0);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    Presented(false);
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    using Update = int (*)(SDL_Window*);
    static Update real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    const int result = real ? real(window) : -1;
    // The corner pixel, against the first present's.
    static bool first = true;
    static Uint32 firstCorner = 0;
    bool changed = false;
    if (SDL_Surface* surface = SDL_GetWindowSurface(window); surface && surface->pixels) {
        Uint32 corner = 0;
        std::memcpy(&corner, surface->pixels, sizeof corner);
        if (first) firstCorner = corner;
        changed = !first && corner != firstCorner;
        first = false;
    }
    Presented(changed);
    return result;
}
