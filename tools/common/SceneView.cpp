// SceneView: see the header.
#include "SceneView.h"

#include <algorithm>

namespace sceneview {

namespace {

// Along one axis: can the camera centre c, clamped to [lo + half, hi - half], put [a, b] inside
// the open share [from, to] of the visible span 2 * half? Clamping follows the camera: when the
// view is wider than the bounds the camera rests at the upper clamp.
bool Fits(double a, double b, double lo, double hi, double half, double from, double to) {
    double cmin = lo + half, cmax = hi - half;
    if (cmin > cmax) cmin = cmax;
    // The thing is inside when c - half + 2 half from <= a and b <= c - half + 2 half to.
    double need0 = b - 2 * half * to + half;    // c at least this
    double need1 = a - 2 * half * from + half;  // c at most this
    return std::max(need0, cmin) <= std::min(need1, cmax) + 1e-9;
}

}  // namespace

bool Reachable(const Rect& thing, const Rect& bounds, double minSize, double maxSize, const Open& open, double aspect) {
    const int steps = 64;
    for (int i = 0; i <= steps; ++i) {
        double h = minSize + (maxSize - minSize) * i / steps;
        double w = h * aspect;
        if (Fits(thing.minX, thing.maxX, bounds.minX, bounds.maxX, w, open.left, open.right) &&
            Fits(thing.minY, thing.maxY, bounds.minY, bounds.maxY, h, open.bottom, open.top))
            return true;
    }
    return false;
}

}  // namespace sceneview
