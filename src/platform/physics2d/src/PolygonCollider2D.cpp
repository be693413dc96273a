/*
 * Turns the outline into convex pieces for Collider2D::Sync, which drops any piece without usable
 * area. The convexity test and the ear clipping run in local space, and corners are transformed
 * only as a piece is emitted. ShapeKey lists the offset and the corners, so an edit to either
 * leads to a rebuild at the next Sync.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise; points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Straight corners are skipped, and an outline with nothing but straight corners is not convex.
bool IsConvex(const std::vector<Vector2>& pts) {
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        float c = Cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]);
        if (c == 0) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

}  // namespace

void PolygonCollider2D::BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const {
    if (points.size() < 3) return;
    std::vector<Vector2> local;
    local.reserve(points.size());
    for (Vector2 p : points) local.push_back(p + offset);

    // Either winding will do here, as Box2D orders the corners itself when the polygon is set.
    if (local.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(local)) {
        Piece piece;
        for (Vector2 p : local) piece.points.push_back(toWorld.Apply(p));
        out.push_back(std::move(piece));
        return;
    }

    // Ear clipping on a counter-clockwise copy.
    float area = 0;
    for (size_t i = 0; i < local.size(); ++i) {
        Vector2 a = local[i], b = local[(i + 1) % local.size()];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<size_t> ring;
    // A clockwise outline is walked backwards, 3, 2, 1, 0 for four corners, so a positive turn
    // below means a convex corner.
    for (size_t i = 0; i < local.size(); ++i) ring.push_back(area >= 0 ? i : local.size() - 1 - i);
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        size_t n = ring.size();
        // Adding n before subtracting 1 keeps the unsigned index from wrapping at i = 0.
        Vector2 a = local[ring[(i + n - 1) % n]], b = local[ring[i % n]], c = local[ring[(i + 1) % n]];
        float turn = Cross(a, b, c);
        bool ear = turn > 0;
        for (size_t k = 0; ear && k < n; ++k) {
            size_t idx = ring[k];
            if (idx == ring[(i + n - 1) % n] || idx == ring[i % n] || idx == ring[(i + 1) % n]) continue;
            if (InTriangle(local[idx], a, b, c)) ear = false;
        }
        // A straight corner encloses no area, so it leaves the ring without a piece.
        if (ear || turn == 0) {
            if (ear) {
                Piece piece;
                piece.points = {toWorld.Apply(a), toWorld.Apply(b), toWorld.Apply(c)};
                out.push_back(std::move(piece));
            }
            ring.erase(ring.begin() + static_cast<long>(i % n));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        i = (i + 1) % n;
        // guard counts failures since the last cut; passing n means a whole round found no corner
        // to remove. Triangles already in out stay there.
        if (++guard > n) {
            Log::Warning("PolygonCollider2D on '" + gameObject()->name +
                         "': the outline crosses itself; only part of it can be hit");
            return;
        }
    }
    // The last three corners form the final triangle, so five corners with no straight one give
    // two ears plus this.
    Piece last;
    for (size_t idx : ring) last.points.push_back(toWorld.Apply(local[idx]));
    out.push_back(std::move(last));
}

void PolygonCollider2D::ShapeKey(std::vector<float>& out) const {
    out.push_back(offset.x);
    out.push_back(offset.y);
    out.push_back(static_cast<float>(points.size()));
    for (Vector2 p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

}  // namespace eng
