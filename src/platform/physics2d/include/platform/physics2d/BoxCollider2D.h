// BoxCollider2D: a rectangle of size centred on offset in the object's local space; under
// the world transform it becomes a rotated, scaled (possibly sheared by parents) quad.
#pragma once

#include "platform/physics2d/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};  // width and height in local units

    void VisitFields(FieldVisitor& v) override;  // stored fields, for templates
    const char* TypeName() const override;

protected:
    void BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const override;
    void ShapeKey(std::vector<float>& out) const override;
    const char* typeName() const override { return "BoxCollider2D"; }
};

}  // namespace eng
