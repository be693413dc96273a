// Text: a one-texture label. The string is rasterised by the render device in white at the
// pixel size it covers on screen (font size x canvas scale) and tinted by the vertex colour,
// so colour, alpha and press tints never re-render it; the texture is kept until the text,
// the size, the font or the device change, and the last few pictures are kept beside it, so
// a label that pulses through a handful of sizes renders each of them once. The picture sits
// in the rectangle by alignment.
// Without bestFit it may overflow the rectangle; with it the text is wrapped at spaces and,
// where that is not enough, drawn smaller (down to minFontSize) until it fits, so any text
// size and any screen keep it inside its box. SetScale enlarges every label's text at once
// (the player's text size); bestFit still keeps the larger text inside its box. In high
// contrast (Graphic::SetHighContrast) every label is drawn white on an opaque dark plate just
// larger than its text, whatever lies behind it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

class Text : public Graphic {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Text() { raycastTarget = false; }  // labels let the pointer through to the control below

    std::string text;                             // UTF-8 string shown
    int fontSize = 32;                            // height in canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;  // placement inside the rectangle
    std::string font = kDefaultFont;              // TTF file
    bool bestFit = false;                         // wrap and shrink to fit the rectangle
    int minFontSize = 12;                         // the smallest size bestFit goes to, canvas units

    void Draw(RenderDevice& device, float alpha) override;

    // The factor every label's fontSize is drawn at (1 unless the player chose larger text).
    static void SetScale(float factor) { scale_ = factor > 0 ? factor : 1; }
    static float Scale() { return scale_; }
    static constexpr Color kPlateColor{0.05f, 0.05f, 0.08f, 1};  // behind high-contrast text

    void VisitFields(FieldVisitor& v) override;  // stored fields, for templates
    const char* TypeName() const override;

    int renderCount() const { return renderCount_; }  // textures made so far
    // The size of the text as last drawn, and of its rectangle, in screen pixels (zero before
    // the first draw).
    Vector2 drawnPixels() const { return drawnPixels_; }
    Vector2 boxPixels() const { return boxPixels_; }
    // Where the text (with its plate, in high contrast) was last drawn, screen pixels.
    Rect drawnScreenRect() const { return drawnScreen_; }
    // The text as last drawn, with the line breaks bestFit added.
    const std::string& drawnText() const { return fittedText_; }
    const Texture* texture() const { return texture_.get(); }  // the cached picture, if any

private:
    inline static float scale_ = 1;  // SetScale
    Rect drawnScreen_;                          // last drawn picture, screen pixels
    // Line breaks and pixel size that make text fit box (pixels); pixelSize when it fits as is.
    void Fit(RenderDevice& device, int pixelSize, Vector2 box, std::string& out, int& outSize);
    std::string Wrap(RenderDevice& device, int pixelSize, float width);
    // The picture of drawText at drawSize in the font: a kept one, or rendered now.
    std::shared_ptr<Texture> Picture(RenderDevice& device, const std::string& drawText, int drawSize);

    // Pictures rendered lately, the latest first, all by the device of the first.
    struct Kept {
        std::string text;                  // as drawn (line breaks included)
        std::string font;
        int pixelSize;
        const RenderDevice* device;        // the device that made it
        std::shared_ptr<Texture> texture;
    };
    static constexpr std::size_t kKeptPictures = 8;
    std::vector<Kept> kept_;

    std::shared_ptr<Texture> texture_;  // the cached rasterised text
    std::string fittedText_;            // what is rendered: text, wrapped by bestFit
    Vector2 fittedBox_;                 // box (pixels) the fit was made for
    bool fittedBest_ = false;           // bestFit when the fit was made
    int fittedMin_ = 0;                 // minFontSize then
    int fittedFor_ = 0;                 // pixel size of fontSize the fit was made for
    Vector2 drawnPixels_, boxPixels_;   // last draw
    std::string cachedText_;            // what texture_ shows
    std::string cachedFont_;
    int cachedPixelSize_ = 0;
    const RenderDevice* cachedDevice_ = nullptr;  // device that made texture_
    bool failed_ = false;                         // the cached key could not be rendered
    int renderCount_ = 0;                         // RenderText calls
};

}  // namespace eng
