// UprightQuad: a quad of four vertices that is an axis-aligned rectangle on screen with one
// colour and texture coordinates that follow x alone (u) and y alone (v), the shape of every
// unturned sprite, image and text. Devices draw these as rectangle copies, far cheaper than
// two triangles on a software rasteriser.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace eng {

struct UprightQuad {
    float x0 = 0, x1 = 0;       // left and right edges, screen pixels (x0 < x1)
    float y0 = 0, y1 = 0;       // bottom and top edges, screen pixels, y up (y0 < y1)
    float uLeft = 0, uRight = 0;    // u at the left and right edges (flipped when uLeft > uRight)
    float vBottom = 0, vTop = 0;    // v at the bottom and top edges (v grows downwards in the picture)
    Color color;                // the one colour of all four corners

    // The quad's corners in drawing order (edges 0-1 and 2-3 horizontal, 1-2 and 3-0
    // vertical); false when they are not such a rectangle or it has no area.
    static bool From(const Vertex* const corners[4], UprightQuad& out);

    // Walks a device's triangle list in drawing order: every quad sent as (a, b, c, a, c, d)
    // that is an upright rectangle goes to quad, which may decline it by returning false;
    // every other triangle (a declined quad's two too) to triangle. False, with an error
    // logged, when an index lies outside the vertices (nothing is drawn then); a tail that is
    // not a whole triangle is logged and left out.
    static bool Walk(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                     const std::function<bool(const UprightQuad&)>& quad,
                     const std::function<void(int a, int b, int c)>& triangle);
};

}  // namespace eng
