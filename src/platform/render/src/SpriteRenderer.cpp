// SpriteRenderer: geometry of a sprite in world space. Corners are the sprite rectangle
// placed so the pivot sits on the object's origin, then taken through the world transform.
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/SameBits.h"
#include "platform/core/Transform.h"

namespace eng {

namespace {
long long g_nextDrawOrder = 1;  // renderers are made on the main thread only
}

long long SpriteRenderer::NextDrawOrder() { return g_nextDrawOrder++; }

SpriteRenderer::SpriteRenderer() : drawOrder_(NextDrawOrder()) {}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform& t = transform();
    if (!sprite) {
        Vector3 p = t.position();
        return {p, p, p, p};
    }
    const Vector2 size = sprite->size();
    const Vector2 pivot = sprite->pivot();
    const unsigned long long stamp = t.worldStamp();
    if (stamp == cornersStamp_ && SameBits(size, cornersSize_) && SameBits(pivot, cornersPivot_))
        return corners_;
    float left = -pivot.x * size.x, right = left + size.x;
    float bottom = -pivot.y * size.y, top = bottom + size.y;
    corners_ = {t.TransformPoint({left, bottom, 0}), t.TransformPoint({right, bottom, 0}),
                t.TransformPoint({right, top, 0}), t.TransformPoint({left, top, 0})};
    cornersStamp_ = stamp;
    cornersSize_ = size;
    cornersPivot_ = pivot;
    return corners_;
}

Bounds SpriteRenderer::bounds() const {
    auto c = WorldCorners();
    Vector3 lo = c[0], hi = c[0];
    for (const Vector3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
}

const char* SpriteRenderer::TypeName() const { return "SpriteRenderer"; }

}  // namespace eng
