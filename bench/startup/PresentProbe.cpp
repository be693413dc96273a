// PresentProbe: a preloaded library that stands in front of SDL_RenderPresent. At the
// HO_PROBE_PRESENT-th present (1 by default) it writes the monotonic clock in nanoseconds
// to the file descriptor HO_PROBE_FD, lets the present happen and ends the process at once,
// so the measured start-up includes no teardown.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static long presents = 0;
    static const long wanted = [] {
        const char* n = std::getenv("HO_PROBE_PRESENT");
        return n ? std::atol(n) : 1L;
    }();
    if (real) real(renderer);
    if (++presents < wanted) return;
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
