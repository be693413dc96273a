// BoxCollider2D: the rectangle's corners under the world transform, and its stored fields.
#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

#include "platform/core/FieldVisitor.h"

namespace eng {

// Each corner is transformed on its own, so a rotated or sheared box becomes the matching
// parallelogram. Absolute half sizes let a negative size act like its positive twin: (-2, 4) gives
// hx 1 and hy 2.
void BoxCollider2D::BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const {
    float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    Piece p;
    for (Vector2 corner : {Vector2{-hx, -hy}, Vector2{hx, -hy}, Vector2{hx, hy}, Vector2{-hx, hy}})
        p.points.push_back(toWorld.Apply(offset + corner));
    out.push_back(std::move(p));
}

// Lists the fields BuildPieces reads; one left out could change without Sync rebuilding the shape.
void BoxCollider2D::ShapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y, size.x, size.y});
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("size", size);
}

const char* BoxCollider2D::TypeName() const { return "BoxCollider2D"; }

}  // namespace eng
