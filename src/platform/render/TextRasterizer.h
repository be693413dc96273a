// TextRasterizer: turns UTF-8 text into RGBA8 pixels with SDL2_ttf, keeping each opened
// font (path and pixel size) for reuse. Fonts default to Debian's DejaVu Sans. Used by the
// SDL device to make text textures and by the null device to learn their sizes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ImageFile.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class TextRasterizer {
public:
    TextRasterizer() = default;
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    static const char* DefaultFont();  // DejaVu Sans from fonts-dejavu-core

    // Pixels of the text (empty text gives a 1 x line-height transparent picture); each '\n'
    // starts a new line.
    // False with error set when the font cannot be opened or the text not drawn.
    bool Render(const std::string& fontPath, int pixelSize, const std::string& utf8, Color color,
                DecodedImage& out, std::string& error);
    // Only the size, without drawing.
    bool Measure(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h,
                 std::string& error);

private:
    TTF_Font* Font(const std::string& path, int pixelSize, std::string& error);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // opened fonts by path and size
};

}  // namespace eng
