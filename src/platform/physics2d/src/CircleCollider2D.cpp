/*
 * Turns the circle into one world-space piece and lists the fields whose change calls for a
 * rebuild.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CircleCollider2D::BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const {
    Piece p;
    p.circle = true;
    p.center = toWorld.Apply(offset);
    // The longer world axis scales the radius: 0.5 under scale (2, 3) gives 1.5.
    p.radius = std::fabs(radius) * std::max(toWorld.axisX.Magnitude(), toWorld.axisY.Magnitude());
    out.push_back(p);
}

void CircleCollider2D::ShapeKey(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y, radius});
}

}  // namespace eng
