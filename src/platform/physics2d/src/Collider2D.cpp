/*
 * Keeps a collider's world-space Box2D shapes in step with its transform and fields. Enabling
 * registers it with Physics2D, which forces a first Sync; later calls compare a key of the
 * placement and shape fields and rebuild only on a difference. A rebuild drops the old shapes,
 * takes new pieces from the subclass, filters out the unusable ones and enters the rest in the
 * service's tree and point grid. Both hold raw pointers to the pieces, so the pieces must leave
 * them before being freed.
 */
#include "platform/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ColliderShapes.h"
#include "platform/physics2d/Physics2D.h"
#include "PointGrid.h"

namespace eng {

namespace {

long long g_nextColliderOrder = 1;  // creation counter shared by every collider class

// Twice the signed area of a polygon, taken about its first corner so that shapes far
// from the origin keep their precision.
float TwiceArea(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vector2 p = pts[i] - pts[0];
        Vector2 q = pts[(i + 1) % pts.size()] - pts[0];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Box2D replaces a polygon it cannot build with a unit box, so degenerate pieces are
// dropped before they reach it: too few or too many corners, corners it would weld
// together, or no area.
bool UsablePolygon(const std::vector<Vector2>& pts) {
    if (pts.size() < 3 || pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    for (const Vector2& p : pts)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Compares every pair, not just neighbours, since an outline may also come back close to an
    // earlier corner.
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if ((pts[i] - pts[j]).SqrMagnitude() <= b2_linearSlop * b2_linearSlop) return false;
    return std::fabs(TwiceArea(pts)) > 2 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

Collider2D::Collider2D() : creationOrder_(g_nextColliderOrder++) {}

Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() { engine().Service<Physics2D>().Register(this); }

void Collider2D::OnDisable() {
    if (Physics2D* physics = engine().FindService<Physics2D>()) physics->Unregister(this);
}

bool Collider2D::hasShape() const { return shapes_ != nullptr; }

// The images of the origin and the two unit points define the whole 2D map once the translation is
// subtracted. At position (3, 4) with scale 2, the x point lands on (5, 4), so axisX is (2, 0).
Affine2D Collider2D::CurrentAffine() const {
    const Transform& t = transform();
    Vector3 o = t.TransformPoint(Vector3{0, 0, 0});
    Vector3 x = t.TransformPoint(Vector3{1, 0, 0});
    Vector3 y = t.TransformPoint(Vector3{0, 1, 0});
    Affine2D a;
    a.origin = {o.x, o.y};
    a.axisX = {x.x - o.x, x.y - o.y};
    a.axisY = {y.x - o.x, y.y - o.y};
    return a;
}

bool Collider2D::Sync(Physics2D& physics, bool force) {
    Affine2D a = CurrentAffine();
    std::vector<float>& key = physics.scratchKey_;
    key.assign({a.origin.x, a.origin.y, a.axisX.x, a.axisX.y, a.axisY.x, a.axisY.y});
    ShapeKey(key);
    // The key survives disabling while the shapes do not. Without force, a collider enabled again
    // at the same place would look unchanged and stay without shapes.
    if (!force && key == key_) return false;
    // Stored before building, so a collider that yields no usable piece is not rebuilt on later
    // calls until something changes.
    key_ = key;
    DropShapes(physics);

    std::vector<Piece>& pieces = physics.scratchPieces_;
    pieces.clear();
    BuildPieces(a, pieces);
    auto shapes = std::make_unique<ColliderShapes>();
    shapes->pieces.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        ShapeProxy sp;
        sp.owner = this;
        sp.circle = piece.circle;
        if (piece.circle) {
            // The negated comparison also rejects a NaN radius.
            if (!(piece.radius > 0) || !std::isfinite(piece.radius) || !std::isfinite(piece.center.x) ||
                !std::isfinite(piece.center.y))
                continue;
            sp.circleShape.m_p.Set(piece.center.x, piece.center.y);
            sp.circleShape.m_radius = piece.radius;
        } else {
            if (!UsablePolygon(piece.points)) continue;
            b2Vec2 pts[b2_maxPolygonVertices];
            for (size_t i = 0; i < piece.points.size(); ++i) pts[i].Set(piece.points[i].x, piece.points[i].y);
            sp.polygonShape.Set(pts, static_cast<int32>(piece.points.size()));
            sp.polygonShape.m_radius = 0;  // exact outline: no skin
        }
        shapes->pieces.push_back(sp);
    }
    // True reports a rebuild, not success: shapes_ stays null here, which is what WarnIfEmpty
    // looks for.
    if (shapes->pieces.empty()) return true;
    b2Transform identity;
    identity.SetIdentity();
    // Proxies are made only after the vector is complete, because the tree and the grid keep the
    // address of each element. Moving the unique_ptr afterwards leaves those addresses as they
    // are.
    for (ShapeProxy& sp : shapes->pieces) {
        sp.shape().ComputeAABB(&sp.box, identity, 0);
        sp.proxy = physics.tree_->CreateProxy(sp.box, &sp);
        physics.grid_->Insert(&sp);
    }
    shapes_ = std::move(shapes);
    // Lets the warning appear again if the collider later loses its area.
    warnedEmpty_ = false;
    return true;
}

void Collider2D::DropShapes(Physics2D& physics) {
    if (!shapes_) return;
    for (ShapeProxy& sp : shapes_->pieces) {
        physics.tree_->DestroyProxy(sp.proxy);
        physics.grid_->Remove(&sp);
    }
    shapes_.reset();
}

void Collider2D::WarnIfEmpty() {
    if (shapes_ || warnedEmpty_ || !registered_) return;
    warnedEmpty_ = true;
    Log::Warning(std::string(typeName()) + " on '" + gameObject()->name + "' has no area and cannot be hit");
}

// Syncs this collider first, so a move made earlier in the frame counts, unlike in the service's
// queries, which refresh only recently registered colliders.
bool Collider2D::OverlapPoint(Vector2 worldPoint) {
    if (!registered_) return false;
    if (Physics2D* physics = engine().FindService<Physics2D>()) Sync(*physics);
    if (!shapes_) return false;
    b2Transform identity;
    identity.SetIdentity();
    b2Vec2 p(worldPoint.x, worldPoint.y);
    for (const ShapeProxy& sp : shapes_->pieces)
        if (sp.shape().TestPoint(identity, p)) return true;
    return false;
}

}  // namespace eng
