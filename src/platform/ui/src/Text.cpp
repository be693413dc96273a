// Text: texture cache and placement of the rasterised string (not sent to the device when
// it lies wholly off screen).
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ScreenCull.h"
#include "platform/ui/RectTransform.h"

namespace eng {

// Draws a string as a textured quad whose picture is made at the size it has on screen. Fit
// chooses the wording and pixel size, shrinking and wrapping through Wrap when bestFit is on,
// Picture supplies the texture, and the quad is then placed by the alignment. Fitting and fetching
// are repeated only when their inputs differ from those stored last time, so an unchanged label
// costs little more than its placement. The box and picture sizes are recorded before the
// off-screen test and therefore stay current for labels out of view.
void Text::Draw(RenderDevice& device, float alpha) {
    if (text.empty()) return;
    RectTransform* rt = rectTransform();
    rt->Sync();
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    if (sx <= 0 || sy <= 0) return;
    // A fontSize of 20 with scale_ 1.5 and a vertical scale of 2 gives 60 px. The lower bound of 1
    // keeps tiny scales from asking for size 0.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale_ * sy)));
    Rect r = rt->rect();
    const Vector2 box{r.width * sx, r.height * sy};

    const bool refit = text != cachedText_ || font != cachedFont_ || &device.textureOwner() != cachedDevice_ ||
                       bestFit != fittedBest_ || minFontSize != fittedMin_ || box != fittedBox_;
    int drawSize = cachedPixelSize_;
    std::string drawText = fittedText_;
    // fittedFor_ is the size asked for, while cachedPixelSize_ is the size Fit settled on.
    // Comparing with the latter would refit on every frame once a text had been shrunk.
    if (refit || pixelSize != fittedFor_) {
        Fit(device, pixelSize, box, drawText, drawSize);
        fittedFor_ = pixelSize;
        fittedBox_ = box;
        fittedBest_ = bestFit;
        fittedMin_ = minFontSize;
    }
    // A new fit that ends in the same wording and size keeps the present texture.
    if (text != cachedText_ || drawText != fittedText_ || drawSize != cachedPixelSize_ || font != cachedFont_ ||
        &device.textureOwner() != cachedDevice_) {
        texture_ = Picture(device, drawText, drawSize);
        cachedText_ = text;
        fittedText_ = drawText;
        cachedPixelSize_ = drawSize;
        cachedFont_ = font;
        cachedDevice_ = &device.textureOwner();
        // The cache fields above are filled even on failure, so the error is logged once per
        // change and not on every frame.
        failed_ = !texture_;
        if (failed_)
            Log::Error(fmt::format("Text on {}: cannot render \"{}\" with font {} at {} px", gameObject()->name, text,
                                   font, drawSize));
    }
    boxPixels_ = box;
    drawnPixels_ = texture_ ? Vector2{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                            : Vector2{};
    if (!texture_) return;

    // Dividing by the scale that TransformPoint applies again makes one picture pixel cover one
    // screen pixel.
    float w = texture_->width() / sx, h = texture_->height() / sy;  // picture size in local units
    // The alignment counts through a grid of three columns and three rows from the top left: 5
    // gives column 2 and row 1, which is right and middle.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float x = r.x + (r.width - w) * col / 2.0f;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    Color c = DrawColor(alpha);
    auto at = [&](float lx, float ly) {
        Vector3 p = t.TransformPoint({lx, ly, 0});
        return Vector2{p.x, p.y};
    };
    // The plate reaches a few pixels past the text on every side.
    const float px = highContrast_ ? std::max(2.0f, drawSize * 0.15f) / sx : 0;
    const float py = highContrast_ ? std::max(2.0f, drawSize * 0.15f) / sy : 0;
    auto quad = [&](float x0, float y0, float x1, float y1, Color col) {
        return std::vector<Vertex>{{at(x0, y0), col, {0, 1}}, {at(x1, y0), col, {1, 1}}, {at(x1, y1), col, {1, 0}},
                                   {at(x0, y1), col, {0, 0}}};
    };
    // Includes the plate's margin, so a label is still drawn when only its plate reaches the
    // screen.
    const std::vector<Vertex> outer = quad(x - px, y - py, x + w + px, y + h + py, c);
    if (!VerticesOnScreen(outer, device.width(), device.height())) return;
    Vector2 lo = outer[0].position, hi = outer[0].position;
    for (const Vertex& corner : outer) {
        lo = {std::min(lo.x, corner.position.x), std::min(lo.y, corner.position.y)};
        hi = {std::max(hi.x, corner.position.x), std::max(hi.y, corner.position.y)};
    }
    drawnScreen_ = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    if (highContrast_) {
        // A control's disabled tint does not fade its label here: the plate shows it whole.
        const float a = color.a * alpha;
        device.DrawGeometry(nullptr, quad(x - px, y - py, x + w + px, y + h + py,
                                          Color(kPlateColor.r, kPlateColor.g, kPlateColor.b, a)),
                            {0, 1, 2, 0, 2, 3});
        // The picture itself is white, so this leaves the text white on the plate.
        c = Color(1, 1, 1, a);
    }
    device.DrawGeometry(texture_.get(), quad(x, y, x + w, y + h, c), {0, 1, 2, 0, 2, 3});
}

// Keeps recent pictures with the latest used in front, so a label that switches between a few
// wordings need not rasterise them again. All entries belong to one device, which is why checking
// the first is enough.
std::shared_ptr<Texture> Text::Picture(RenderDevice& device, const std::string& drawText, int drawSize) {
    const RenderDevice* owner = &device.textureOwner();
    if (!kept_.empty() && kept_.front().device != owner) kept_.clear();  // another device's pictures
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->pixelSize == drawSize && it->text == drawText && it->font == font) {
            // Moves the hit to the front and shifts those before it back by one: A, B, C with a
            // hit on C becomes C, A, B.
            std::rotate(kept_.begin(), it, it + 1);
            return kept_.front().texture;
        }
    // White lets the vertex colour decide the final one, so a change of colour needs no new
    // picture.
    std::shared_ptr<Texture> made = device.RenderText(font, drawSize, drawText, Color::white());
    ++renderCount_;
    // A failure is not kept, so a later request for the same text tries again.
    if (!made) return made;
    kept_.insert(kept_.begin(), Kept{drawText, font, drawSize, owner, made});
    if (kept_.size() > kKeptPictures) kept_.pop_back();
    return made;
}

// Returns the text with line breaks added and its own kept: "aa bb cc" in a box that holds five
// characters becomes "aa bb" and "cc".
std::string Text::Wrap(RenderDevice& device, int pixelSize, float width) {
    // Greedy at spaces, paragraph by paragraph; a word wider than the box keeps its own line.
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line;
        size_t w = start;
        while (w < end) {
            size_t space = text.find(' ', w);
            // A space beyond this paragraph's end belongs to a later one, so the word stops at the
            // line break.
            if (space == std::string::npos || space > end) space = end;
            const std::string word = text.substr(w, space - w);
            const std::string longer = line.empty() ? word : line + " " + word;
            int lw = 0, lh = 0;
            // The first word of a line is taken unmeasured, so each pass uses up a word even in a
            // very narrow box. A failed measurement counts as too wide.
            if (line.empty() || (device.MeasureText(font, pixelSize, longer, lw, lh) && lw <= width)) {
                line = longer;
            } else {
                out += line + "\n";
                line = word;
            }
            w = space + 1;
        }
        out += line;
        if (end == text.size()) break;
        out += "\n";
        start = end + 1;
    }
    return out;
}

// Tries sizes from pixelSize downwards and hands back the first that fits, wrapping only where the
// plain text is too wide. Each step takes off about 8%, rounded down: 40, 36, 33 and so on, but
// not below the smallest size.
void Text::Fit(RenderDevice& device, int pixelSize, Vector2 box, std::string& out, int& outSize) {
    out = text;
    outSize = pixelSize;
    if (!bestFit) return;
    const Vector3 scale = transform().lossyScale();
    const int smallest = std::max(1, static_cast<int>(std::lround(minFontSize * std::fabs(scale.y))));
    for (int size = pixelSize;; size = std::max(smallest, std::min(size - 1, static_cast<int>(size * 0.92f)))) {
        int w = 0, h = 0;
        std::string candidate = text;
        // On failure the caller gets the last measured candidate, or the plain text at full size
        // if there was none.
        if (!device.MeasureText(font, size, candidate, w, h)) return;
        if (w > box.x) {
            candidate = Wrap(device, size, box.x);
            if (!device.MeasureText(font, size, candidate, w, h)) return;
        }
        // Stored before the test, so at the smallest size the text is used even if it still
        // overflows.
        out = candidate;
        outSize = size;
        if ((w <= box.x + 0.5f && h <= box.y + 0.5f) || size <= smallest) return;
    }
}

void Text::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("maskable", maskable);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("font", font);
    v.Field("bestFit", bestFit);
    v.Field("minFontSize", minFontSize);
}

const char* Text::TypeName() const { return "Text"; }

}  // namespace eng
