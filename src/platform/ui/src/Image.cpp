// Image: quad, bar and radial-fan geometry in the element's local units, sent to the
// device in screen pixels through the element's transform (unless it lies wholly off screen).
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Assets.h"
#include "platform/render/ScreenCull.h"
#include "platform/storage/ContentDownloads.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

// Point where a ray from the centre of the square [-1,1]^2 at this angle leaves it.
Vector2 SquareEdge(float degrees) {
    float a = degrees * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}
}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform()->SetSize({sprite->rect().width, sprite->rect().height});
}

Rect Image::DrawRect() {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite || sprite->rect().width <= 0 || sprite->rect().height <= 0 || r.height <= 0)
        return r;
    float aspect = sprite->rect().width / sprite->rect().height;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices, float alpha) {
    RectTransform* rt = rectTransform();
    rt->Sync();
    const Transform& t = transform();
    Rect r = DrawRect();
    Color col = DrawColor(alpha);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) {
        u0 = sprite->u0();
        v0 = sprite->v0();
        u1 = sprite->u1();
        v1 = sprite->v1();
    }
    const int base = static_cast<int>(vertices.size());
    // A point given as fractions (0..1 from the bottom-left) of the draw rectangle.
    auto add = [&](float nx, float ny) {
        Vector3 p = t.TransformPoint({r.x + nx * r.width, r.y + ny * r.height, 0});
        vertices.push_back({{p.x, p.y}, col, {u0 + nx * (u1 - u0), v1 + ny * (v0 - v1)}});
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        add(x0, y0);
        add(x1, y0);
        add(x1, y1);
        add(x0, y1);
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    };

    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    switch (fillMethod) {
        case FillMethod::None:
            quad(0, 0, 1, 1);
            return;
        case FillMethod::Horizontal:
            if (f <= 0) return;
            if (fillOrigin == 1) quad(1 - f, 0, 1, 1);
            else quad(0, 0, f, 1);
            return;
        case FillMethod::Vertical:
            if (f <= 0) return;
            if (fillOrigin == 1) quad(0, 1 - f, 1, 1);
            else quad(0, 0, 1, f);
            return;
        case FillMethod::Radial360: {
            if (f <= 0) return;
            if (f >= 1) {
                quad(0, 0, 1, 1);
                return;
            }
            static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            float start = kStart[std::clamp(fillOrigin, 0, 3)];
            float dir = fillClockwise ? -1.0f : 1.0f;
            float sweep = f * 360.0f;
            auto edge = [&](float offset) {
                Vector2 q = SquareEdge(start + dir * offset);
                add((q.x + 1) / 2, (q.y + 1) / 2);
            };
            add(0.5f, 0.5f);  // fan centre
            edge(0);
            // The origins lie on edge midpoints, so the square's corners come at 45 + 90k degrees.
            for (float corner = 45; corner < sweep; corner += 90) edge(corner);
            edge(sweep);
            int points = static_cast<int>(vertices.size()) - base;
            for (int i = 1; i + 1 < points; ++i) {
                indices.push_back(base);
                indices.push_back(base + i);
                indices.push_back(base + i + 1);
            }
            return;
        }
    }
}

void Image::Draw(RenderDevice& device, float alpha) {
    vertices_.clear();
    indices_.clear();
    BuildGeometry(vertices_, indices_, alpha);
    if (!sprite && !spriteOnFirstDraw.empty()) {
        // The whole rectangle stands in for the picture until it is loaded.
        if (indices_.empty() || !VerticesOnScreen(vertices_, device.width(), device.height())) return;
        // A picture that is downloaded on demand is asked for now and loaded once it is in place.
        if (!ContentDownloads::Ready(spriteOnFirstDraw)) {
            ContentDownloads::Request(spriteOnFirstDraw);
            return;
        }
        sprite = engine().Service<Assets>().LoadSprite(spriteOnFirstDraw);
        spriteOnFirstDraw.clear();
        vertices_.clear();
        indices_.clear();
        BuildGeometry(vertices_, indices_, alpha);
    }
    if (indices_.empty() || !VerticesOnScreen(vertices_, device.width(), device.height())) return;
    device.DrawGeometry(sprite ? sprite->texture().get() : nullptr, vertices_, indices_);
    if (contrastEdge && HighContrast()) DrawEdge(device, alpha);
}

void Image::DrawEdge(RenderDevice& device, float alpha) {
    const Transform& t = transform();
    const Rect r = DrawRect();
    // Band widths in local units for a few screen pixels, whatever the canvas scale.
    const Vector3 o = t.TransformPoint({0, 0, 0}), ux = t.TransformPoint({1, 0, 0}), uy = t.TransformPoint({0, 1, 0});
    const float sx = std::hypot(ux.x - o.x, ux.y - o.y), sy = std::hypot(uy.x - o.x, uy.y - o.y);
    if (sx <= 0 || sy <= 0) return;
    const float pixels = std::max(2.0f, std::round(device.width() / 270.0f));
    const float bx = std::min(pixels / sx, r.width / 4), by = std::min(pixels / sy, r.height / 4);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // The frame between the rectangle inset by `in` bands and by `in + 1`.
    auto frame = [&](int in, Color c) {
        const float x0 = r.x + in * bx, y0 = r.y + in * by, x1 = r.xMax() - in * bx, y1 = r.yMax() - in * by;
        auto band = [&](float a, float b, float cx, float d) {
            const int base = static_cast<int>(vertices.size());
            for (Vector2 p : {Vector2{a, b}, Vector2{cx, b}, Vector2{cx, d}, Vector2{a, d}}) {
                const Vector3 s = t.TransformPoint({p.x, p.y, 0});
                vertices.push_back({{s.x, s.y}, c, {0, 0}});
            }
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        };
        band(x0, y0, x1, y0 + by);            // bottom
        band(x0, y1 - by, x1, y1);            // top
        band(x0, y0 + by, x0 + bx, y1 - by);  // left
        band(x1 - bx, y0 + by, x1, y1 - by);  // right
    };
    frame(0, Color(1, 1, 1, alpha));
    frame(1, Color(0, 0, 0, alpha));
    device.DrawGeometry(nullptr, vertices, indices);
}

void Image::VisitFields(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    v.Field("maskable", maskable);
    v.Field("sprite", sprite);
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
}

const char* Image::TypeName() const { return "Image"; }

}  // namespace eng
