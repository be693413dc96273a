// SizedTexture: a texture that knows only its size and source, with no pixels behind it.
// The null render device hands these out, and tests make them directly, so sprites keep
// their sizes (and so bounds and layout) when nothing is drawn.
#pragma once

#include <string>
#include <utility>

#include "platform/render/Texture.h"

namespace eng {

class SizedTexture : public Texture {
public:
    SizedTexture(int w, int h, std::string source) : Texture(w, h, std::move(source)) {}
};

}  // namespace eng
