// TextRasterizer: turns UTF-8 text into RGBA8 pixels with FreeType, keeping each opened font
// (path and pixel size) for reuse. Fonts default to Debian's DejaVu Sans. Glyphs are laid
// out left to right with the font's kerning and drawn unhinted, as phones draw text; each
// '\n' starts a new line, lines start at the left edge. Used by the drawing devices to make
// text textures and by the null device to learn their sizes, which the two always agree on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/ImageFile.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace eng {

class TextRasterizer {
public:
    TextRasterizer() = default;
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    static const char* DefaultFont();  // DejaVu Sans from fonts-dejavu-core
    // Pixels of the text (empty text gives a 1 x line-height transparent picture).
    // Malformed UTF-8 shows as the replacement character. False with error set when the font
    // cannot be opened.
    bool Render(const std::string& fontPath, int pixelSize, const std::string& utf8, Color color,
                DecodedImage& out, std::string& error);
    // Only the size, without drawing.
    bool Measure(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h,
                 std::string& error);

private:
    // Where one glyph goes: its index in the font and the left edge of its pixels.
    struct Placed {
        unsigned glyph;
        int x;      // pixels from the line's left edge
        int line;   // line number
    };
    struct Layout {
        int width = 0, height = 0;   // pixels
        int ascent = 0;              // baseline below a line's top
        int lineSkip = 0;            // from one line's top to the next
        std::vector<Placed> glyphs;
    };

    FT_FaceRec_* Font(const std::string& path, int pixelSize, std::string& error);
    bool Lay(FT_FaceRec_* face, const std::string& utf8, Layout& out, std::string& error);

    FT_LibraryRec_* library_ = nullptr;                              // opened with the first font
    std::map<std::pair<std::string, int>, FT_FaceRec_*> fonts_;      // opened faces by path and size
};

}  // namespace eng
