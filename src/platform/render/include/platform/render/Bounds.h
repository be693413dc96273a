// Bounds: an axis-aligned box in world units (centre and size), as sprite renderers report
// their extent after the world transform. Plain value, header-only.
#pragma once

#include "platform/core/Vector3.h"

namespace eng {

struct Bounds {
    Vector3 center;  // middle of the box, world units
    Vector3 size;    // full extent on each axis, world units

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    // Whether the point lies inside on x and y (z is ignored: sprites are flat).
    bool Contains2D(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
};

}  // namespace eng
