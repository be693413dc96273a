// MinimalWindow: the floor the game's window is measured against: a plain SDL2 program that
// opens a window of the game's default size with the renderer the game asks for, clears it
// and presents one frame (start-up), or with --loop clears and presents at vsync frame after
// frame until it is closed (idle).
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
    const bool loop = argc > 1 && std::strcmp(argv[1], "--loop") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    for (bool quit = false; !quit;) {
        SDL_SetRenderDrawColor(renderer, 30, 30, 30, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        quit = !loop;
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) quit = true;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
