// hidden-objects: parses the command line, sets up the engine and runs frames until told to stop.
#include <CLI/CLI.hpp>
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

int RunHeadless(long long frames, double dt) {
    eng::Engine engine;
    for (long long i = 0; i < frames; ++i) engine.Step(dt);
    return 0;
}

int RunWindow(long long frames, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "hidden-objects: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Hidden Objects", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "hidden-objects: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    eng::Engine engine;
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    for (long long i = 0; running && (frames < 0 || i < frames); ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        Uint64 now = SDL_GetPerformanceCounter();
        engine.Step(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
        last = now;
        SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Hidden Objects"};
    bool headless = false;
    long long frames = -1;
    double dt = 1.0 / 60.0;
    std::string dataDir, size = "540x960";
    app.add_flag("--headless", headless, "no window, no audio device, fixed step");
    app.add_option("--frames", frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", dt, "the fixed step in seconds")->check(CLI::PositiveNumber);
    app.add_option("--data-dir", dataDir, "the data folder");
    app.add_option("--size", size, "window or offscreen size, WxH");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::fprintf(stderr, "hidden-objects: %s\n", e.what());
        return 2;
    }
    int w = 0, h = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "hidden-objects: --size must be WxH with positive numbers, got '%s'\n", size.c_str());
        return 2;
    }
    if (headless) return RunHeadless(frames < 0 ? 0 : frames, dt);
    return RunWindow(frames, w, h);
}
