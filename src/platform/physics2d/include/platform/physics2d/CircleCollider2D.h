// CircleCollider2D: a circle of radius around offset in the object's local space. Under
// scale it stays a circle whose radius grows by the larger of the x and y scale factors.
#pragma once

#include "platform/physics2d/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // in local units

protected:
    void BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const override;
    void ShapeKey(std::vector<float>& out) const override;
    const char* typeName() const override { return "CircleCollider2D"; }
};

}  // namespace eng
