// ScreenCull: whether geometry in screen pixels can cover any pixel of the output, so that
// what lies wholly outside it is never sent to the device (a box that only touches an edge
// covers nothing; a box with a coordinate that is not a number is left out too), and the
// trimming of an upright textured quad that reaches far beyond the output to the whole
// texels that can show, so a picture many times the screen's size costs the device no more
// than the part in view.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

// The box from (x0, y0) to (x1, y1) against the output [0, w] x [0, h].
inline bool BoxOnScreen(float x0, float y0, float x1, float y1, int w, int h) {
    return x1 > 0 && y1 > 0 && x0 < static_cast<float>(w) && y0 < static_cast<float>(h);
}

// The box around n points, given by a getter of their screen position, against the output.
template <class PointAt>
bool PointsOnScreen(std::size_t n, PointAt pointAt, int w, int h) {
    if (n == 0) return false;
    Vector2 first = pointAt(0);
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (std::size_t i = 1; i < n; ++i) {
        Vector2 p = pointAt(i);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return BoxOnScreen(x0, y0, x1, y1, w, h);
}

inline bool VerticesOnScreen(const std::vector<Vertex>& v, int w, int h) {
    return PointsOnScreen(v.size(), [&](std::size_t i) { return v[i].position; }, w, h);
}

// Trims an upright quad (corners bottom-left, bottom-right, top-right, top-left; u following x
// alone and v following y alone, mirrored or not) on each axis where it reaches beyond the
// w x h output: to the smallest run of whole texels of a texW x texH texture that covers the
// part in view. Every kept texel keeps exactly the screen position it had (a device that
// rounds rectangles to whole pixels may still place a magnified texel's edge one pixel off).
// A quad of another shape, or whose ends are not on whole texels, is left as it is.
void ClipUprightQuad(Vertex* quad, int texW, int texH, int w, int h);

}  // namespace eng
