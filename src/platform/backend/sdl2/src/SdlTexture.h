// SdlTexture: a texture held by an SDL_Renderer. The device that made it can release the
// SDL handle early (when the renderer goes away first); the texture then keeps only its
// size and draws nothing.
#pragma once

#include <string>
#include <utility>

#include "platform/render/Texture.h"

struct SDL_Texture;

namespace eng {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* handle, int w, int h, std::string source, bool opaque)
        : Texture(w, h, std::move(source)), handle_(handle), opaque_(opaque) {}
    ~SdlTexture() override;

    SDL_Texture* handle() const { return handle_; }
    void Release();  // destroys the SDL texture now
    bool opaque() const { return opaque_; }  // every pixel fully opaque: may be drawn without blending

private:
    SDL_Texture* handle_;  // null once released
    bool opaque_;          // no pixel is transparent
};

}  // namespace eng
