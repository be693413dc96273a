// Text: texture cache and placement of the rasterised string (not sent to the device when
// it lies wholly off screen).
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ScreenCull.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/FieldVisitor.h"
#include "platform/scene/ComponentRegistry.h"

namespace eng {

void Text::Draw(RenderDevice& device, float alpha) {
    if (text.empty()) return;
    RectTransform* rt = rectTransform();
    rt->Sync();
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // A zero scale shows nothing and would divide by zero below.
    if (sx <= 0 || sy <= 0) return;
    // Rasterises at the on-screen size: fontSize 32 at scale 0.5 gives 16 pixels, and never less
    // than 1.
    int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * sy)));

    if (text != cachedText_ || pixelSize != cachedPixelSize_ || font != cachedFont_ ||
        &device.textureOwner() != cachedDevice_) {
        texture_ = device.RenderText(font, pixelSize, text, Color::white());
        ++renderCount_;
        // The key is stored even when rendering failed, so a bad font or string is tried and
        // logged once instead of on every draw.
        cachedText_ = text;
        cachedPixelSize_ = pixelSize;
        cachedFont_ = font;
        cachedDevice_ = &device.textureOwner();
        failed_ = !texture_;
        if (failed_)
            Log::Error(fmt::format("Text on {}: cannot render \"{}\" with font {} at {} px", gameObject()->name, text,
                                   font, pixelSize));
    }
    if (!texture_) return;

    Rect r = rt->rect();
    // Dividing by the scale cancels the scaling in TransformPoint: a 200 pixel wide texture at
    // scale 2 is 100 units, drawn 200 pixels wide.
    float w = texture_->width() / sx, h = texture_->height() / sy;  // picture size in local units
    // Relies on the order of TextAnchor, three columns per row from the top: MiddleRight is 5,
    // giving column 2 and row 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // Column 0, 1 or 2 takes none, half or all of the spare width. Text wider than the rectangle
    // makes that negative and spills over, evenly on both sides when centred.
    float x = r.x + (r.width - w) * col / 2.0f;
    float y = row == 0 ? r.yMax() - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
    Color c = DrawColor(alpha);
    auto at = [&](float lx, float ly) {
        Vector3 p = t.TransformPoint({lx, ly, 0});
        return Vector2{p.x, p.y};
    };
    // Local y points up while the texture's first row is its top, so the bottom corners take v =
    // 1.
    std::vector<Vertex> v = {{at(x, y), c, {0, 1}}, {at(x + w, y), c, {1, 1}}, {at(x + w, y + h), c, {1, 0}},
                             {at(x, y + h), c, {0, 0}}};
    // Culling comes after the cache update, so an off-screen label still has its texture ready.
    if (!VerticesOnScreen(v, device.width(), device.height())) return;
    device.DrawGeometry(texture_.get(), v, {0, 1, 2, 0, 2, 3});
}

void Text::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("maskable", maskable);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("font", font);
}

const char* Text::TypeName() const { return "Text"; }

ENG_REGISTER_COMPONENT(Text);

}  // namespace eng
