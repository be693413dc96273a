// MinimalPage: the anchor the game's page is measured against on a phone's network: a plain
// SDL2 program built for the browser that decodes one picture (a level picture of the game,
// preloaded with it) and shows it, presenting at every animation frame.
#include <SDL.h>
#include <emscripten.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {
SDL_Renderer* renderer = nullptr;
SDL_Texture* picture = nullptr;

void Frame() {
    SDL_RenderClear(renderer);
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}
}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 540, 960, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    int w = 0, h = 0, n = 0;
    if (unsigned char* pixels = stbi_load("/picture.png", &w, &h, &n, 4)) {
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(picture, nullptr, pixels, w * 4);
        stbi_image_free(pixels);
    }
    Frame();
    EM_ASM({ window.hoFirstFrameMs = performance.now(); });
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
