// TextRasterizer: the layout works from glyph metrics alone (so measuring needs no drawing):
// a glyph's pixels span floor(bearing) to ceil(bearing + width) from its pen position, the
// pen advancing by the unhinted advance plus kerning and rounded per glyph. Drawing renders
// each glyph's coverage into one alpha plane (overlaps keep the larger coverage), then
// colours it: every pixel has the text's colour, its alpha the coverage times the colour's.
#include "platform/render/TextRasterizer.h"

#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Decodes one UTF-8 sequence at text[i] and moves i past it; a malformed byte reads as
// U+FFFD (the replacement character) and moves on by one.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Count of continuation bytes the lead byte announces; -1 marks a byte that cannot start a
    // sequence, such as a stray continuation byte.
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // The shift leaves the lead byte's payload bits: mask 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t cp = extra <= 0 ? lead : lead & (0x3F >> extra);
    // A sequence cut short by the end of the text fails here, before the loop could read past it.
    bool ok = extra >= 0 && text.size() - i > static_cast<size_t>(extra);
    for (int k = 1; ok && k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        ok = (c & 0xC0) == 0x80;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point each length may encode, so overlong forms are refused: C0 80 decodes to
    // 0, below 0x80. The table is indexed only while ok holds, which keeps an extra of -1 away
    // from it.
    static const char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= kLeast[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!ok) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// FreeType measures in 1/64 pixel. Floor goes down for negative values too: -10 gives -1, where
// integer division would give 0.
int FloorPixels(FT_Pos v) { return static_cast<int>(std::floor(static_cast<double>(v) / 64.0)); }
int CeilPixels(FT_Pos v) { return static_cast<int>(std::ceil(static_cast<double>(v) / 64.0)); }

}  // namespace

TextRasterizer::~TextRasterizer() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open and
    // would leave these pointers dangling.
    for (auto& [key, face] : fonts_) FT_Done_Face(face);
    if (library_) FT_Done_FreeType(library_);
}

const char* TextRasterizer::DefaultFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Returns the face for one file at one pixel size, opening it on first use. The face stays owned
// by fonts_ until the destructor, so callers must not release it. A failure fills error, returns
// null and is not cached, so the next call tries again.
FT_FaceRec_* TextRasterizer::Font(const std::string& path, int pixelSize, std::string& error) {
    const std::string& file = path.empty() ? std::string(DefaultFont()) : path;
    auto key = std::make_pair(file, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (pixelSize <= 0) {
        error = "font size must be positive";
        return nullptr;
    }
    if (!library_ && FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error = "FreeType cannot start";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
        error = "cannot open the font file " + file;
        return nullptr;
    }
    // A width of 0 means the same as the height. On failure the face is not in the cache yet, so
    // it has to be released here.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        FT_Done_Face(face);
        error = "the font " + file + " has no size " + std::to_string(pixelSize);
        return nullptr;
    }
    fonts_.emplace(key, face);
    return face;
}

// Places each glyph by line and left pixel and works out the picture's size; Measure and Render
// share it, so their sizes agree. The face must already have its pixel size set, as Font does.
bool TextRasterizer::Lay(FT_FaceRec_* face, const std::string& utf8, Layout& out, std::string& error) {
    const FT_Size_Metrics& m = face->size->metrics;
    out.ascent = CeilPixels(m.ascender);
    out.lineSkip = CeilPixels(m.height);
    // The descender is normally negative, so subtracting it adds height: an ascender of 15.2 and a
    // descender of -3.8 give 16 + 4 = 20.
    const int lineHeight = out.ascent - FloorPixels(m.descender);
    const bool kerning = FT_HAS_KERNING(face);
    // Starting right at 1 keeps the width at least 1, so empty text still measures one pixel by
    // one line.
    int line = 0, left = 0, right = 1;
    FT_Pos pen = 0;  // 26.6 pixels along the line
    FT_UInt previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        // A line break places no glyph, and clearing previous prevents kerning across lines.
        if (cp == '\n') {
            ++line;
            pen = 0;
            previous = 0;
            continue;
        }
        const FT_UInt glyph = FT_Get_Char_Index(face, cp);
        // Glyph 0 means the font lacks the character; it takes no part in kerning but is still
        // placed.
        if (kerning && previous && glyph) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNFITTED, &delta) == 0) pen += delta.x;
        }
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0) {
            error = fmt::format("the font cannot load the glyph of U+{:04X}", static_cast<unsigned>(cp));
            return false;
        }
        const FT_Glyph_Metrics& g = face->glyph->metrics;
        // Rounds to the nearest pixel: a pen of 100 (1.56 pixels) gives 132 >> 6 = 2. The pen
        // itself keeps its fraction, so rounding errors do not add up along the line.
        const int origin = static_cast<int>((pen + 32) >> 6);
        const int x0 = origin + FloorPixels(g.horiBearingX), x1 = origin + CeilPixels(g.horiBearingX + g.width);
        out.glyphs.push_back({glyph, x0, line});
        left = std::min(left, x0);
        right = std::max(right, x1);
        pen += face->glyph->advance.x;
        // Counts the advance as well as the ink, rounded up, so trailing spaces widen the picture.
        right = std::max(right, static_cast<int>((pen + 63) >> 6));
        previous = glyph;
    }
    // Ink left of the first pen position (a glyph with a negative bearing) widens the picture.
    for (Placed& p : out.glyphs) p.x -= left;
    out.width = right - left;
    out.height = line * out.lineSkip + lineHeight;
    return true;
}

// Leaves w and h untouched on failure.
bool TextRasterizer::Measure(const std::string& fontPath, int pixelSize, const std::string& utf8, int& w, int& h,
                             std::string& error) {
    FT_Face face = Font(fontPath, pixelSize, error);
    Layout layout;
    if (!face || !Lay(face, utf8, layout, error)) return false;
    w = layout.width;
    h = layout.height;
    return true;
}

bool TextRasterizer::Render(const std::string& fontPath, int pixelSize, const std::string& utf8, Color color,
                            DecodedImage& out, std::string& error) {
    FT_Face face = Font(fontPath, pixelSize, error);
    Layout layout;
    if (!face || !Lay(face, utf8, layout, error)) return false;
    const int w = layout.width, h = layout.height;
    std::vector<std::uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    for (const Placed& p : layout.glyphs) {
        // The face has a single glyph slot that each load overwrites, so the glyph is loaded
        // again, unhinted as in Lay so that it matches the layout.
        if (FT_Load_Glyph(face, p.glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        const int top = p.line * layout.lineSkip + layout.ascent - slot->bitmap_top;
        // p.x already includes the floored bearing, so only the difference between it and the
        // bitmap's real left edge is added.
        const int left = p.x + (slot->bitmap_left - FloorPixels(slot->metrics.horiBearingX));
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= h) continue;
            // The pitch is a signed byte step that may differ from the width; the signed cast
            // keeps a negative one from wrapping in unsigned arithmetic.
            const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = left + static_cast<int>(col);
                if (x < 0 || x >= w) continue;
                std::uint8_t& c = coverage[static_cast<size_t>(y) * w + x];
                c = std::max(c, static_cast<std::uint8_t>(src[col]));
            }
        }
    }
    const std::uint8_t r = Color::Channel8(color.r), g = Color::Channel8(color.g), b = Color::Channel8(color.b);
    const std::uint32_t a = Color::Channel8(color.a);
    out.width = w;
    out.height = h;
    out.rgba.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        out.rgba[4 * i] = r;
        out.rgba[4 * i + 1] = g;
        out.rgba[4 * i + 2] = b;
        // Adding 127 rounds to nearest: 50 * 100 = 5000, and 5127 / 255 gives 20 where plain
        // division gives 19.
        out.rgba[4 * i + 3] = static_cast<std::uint8_t>((coverage[i] * a + 127) / 255);
    }
    return true;
}

}  // namespace eng
