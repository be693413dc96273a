// PolygonCollider2D: a simple polygon (convex or not, either winding) given by its corner
// points in the object's local space, shifted by offset. A convex outline of up to eight
// corners is one Box2D polygon; any other outline is cut into triangles (ear clipping),
// so a point test stays exact for concave outlines. An outline that crosses itself keeps
// only the triangles found before the cut failed, with a warning.
#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;  // outline corners in local units, in order

protected:
    void BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const override;
    void ShapeKey(std::vector<float>& out) const override;
    const char* typeName() const override { return "PolygonCollider2D"; }
};

}  // namespace eng
