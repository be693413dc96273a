// SdlTexture: ownership of one SDL_Texture.
#include "SdlTexture.h"

#include <SDL.h>

namespace eng {

SdlTexture::~SdlTexture() { Release(); }

void SdlTexture::Release() {
    if (handle_) SDL_DestroyTexture(handle_);
    handle_ = nullptr;
}

}  // namespace eng
