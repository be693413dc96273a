// UprightQuad: the exact tests; no tolerance, so only quads built upright qualify and turned
// ones still go to the triangle path.
#include "platform/render/UprightQuad.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace eng {

// Picks out of a triangle list the pairs that form upright, evenly coloured rectangles, so they
// can be drawn as quads. Walk checks the indices, offers each candidate pair to From and hands the
// result to the quad callback; whatever does not qualify goes to the triangle callback in list
// order. From expects the corners in order around the outline, with the first edge horizontal.
bool UprightQuad::From(const Vertex* const q[4], UprightQuad& out) {
    if (q[0]->position.y != q[1]->position.y || q[2]->position.y != q[3]->position.y ||
        q[1]->position.x != q[2]->position.x || q[3]->position.x != q[0]->position.x)
        return false;
    for (int i = 1; i < 4; ++i)
        if (q[i]->color != q[0]->color) return false;
    out.x0 = std::min(q[0]->position.x, q[1]->position.x);
    out.x1 = std::max(q[0]->position.x, q[1]->position.x);
    out.y0 = std::min(q[0]->position.y, q[2]->position.y);
    out.y1 = std::max(q[0]->position.y, q[2]->position.y);
    // Refuses zero width or height, so comparing with x0 and y0 below tells the sides apart.
    if (!(out.x1 > out.x0) || !(out.y1 > out.y0)) return false;
    out.color = q[0]->color;
    // Each side receives the coordinate of two corners and the later one stays; the next loop
    // rejects the quad if the two differ, as with a rotated texture.
    for (int i = 0; i < 4; ++i) {
        (q[i]->position.x == out.x0 ? out.uLeft : out.uRight) = q[i]->uv.x;
        (q[i]->position.y == out.y0 ? out.vBottom : out.vTop) = q[i]->uv.y;
    }
    for (int i = 0; i < 4; ++i)
        if (q[i]->uv.x != (q[i]->position.x == out.x0 ? out.uLeft : out.uRight) ||
            q[i]->uv.y != (q[i]->position.y == out.y0 ? out.vBottom : out.vTop))
            return false;
    return true;
}

bool UprightQuad::Walk(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       const std::function<bool(const UprightQuad&)>& quad,
                       const std::function<void(int, int, int)>& triangle) {
    // All indices are checked before any callback runs, so a bad one draws nothing at all.
    for (int idx : indices)
        if (idx < 0 || static_cast<size_t>(idx) >= vertices.size()) {
            Log::Error(fmt::format("DrawGeometry: index {} outside {} vertices", idx, vertices.size()));
            return false;
        }
    if (indices.size() % 3 != 0)
        Log::Error(fmt::format("DrawGeometry: {} indices is not a whole number of triangles", indices.size()));
    // Leftover indices are dropped: 8 indices draw as 6.
    const size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole;) {
        const int* t = &indices[i];
        // Matches the pattern 0,1,2, 0,2,3: the triangles share their first corner and the
        // diagonal, and t[5] is the fourth corner.
        if (i + 6 <= whole && t[0] == t[3] && t[2] == t[4]) {
            const Vertex* corners[4] = {&vertices[t[0]], &vertices[t[1]], &vertices[t[2]], &vertices[t[5]]};
            UprightQuad q;
            // The callback may decline by returning false; then only the first triangle is drawn
            // and the second is examined afresh.
            if (From(corners, q) && quad(q)) {
                i += 6;
                continue;
            }
        }
        triangle(t[0], t[1], t[2]);
        i += 3;
    }
    return true;
}

}  // namespace eng
