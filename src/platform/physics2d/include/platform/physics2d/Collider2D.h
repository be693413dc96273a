// Collider2D: base of the 2D colliders. A collider takes part in point queries and ray
// casts while it is enabled on an active object; it follows its object's world transform
// (position, rotation about z, scale; parents included).
//
// Decisions:
// - Each enabled collider keeps its shape as Box2D shapes already placed in world space,
//   one proxy each in the service's Box2D dynamic tree and one entry in its point grid, so
//   a query never transforms anything. The tree is used on its own (no Box2D world): nothing is simulated, and a
//   world's broad phase would keep a move buffer that grows with every rebuild.
// - The shape is rebuilt only when the world placement or a shape field changed: the
//   Physics2D service compares a small key (the 2D affine map plus the shape fields) once
//   per frame, and colliders enabled during the frame are checked again at every query of
//   that frame, so objects placed right after creation are found at once.
// - A shape with no area (zero size, zero scale) has no fixtures and is never hit; the
//   frame's sync warns once (not at creation, when the fields are usually not yet set).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace eng {

class Physics2D;
struct ColliderShapes;

// Local-to-world map of the object's xy plane: world = origin + x*axisX + y*axisY.
struct Affine2D {
    Vector2 origin;  // world position of the local origin
    Vector2 axisX;   // world image of the local unit x
    Vector2 axisY;   // world image of the local unit y
    Vector2 Apply(Vector2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset;  // shape centre in the object's local space

    // Whether the world point lies inside this collider's shape (brought up to date first);
    // false while the collider is disabled.
    bool OverlapPoint(Vector2 worldPoint);
    // Creation order among colliders; a later collider wins ties at equal draw order.
    long long creationOrder() const { return creationOrder_; }
    // Whether the collider is in the physics world (enabled, active, with area).
    bool hasShape() const;

protected:
    // A convex piece of the shape in world space: a circle, or a polygon of 3 to 8 points.
    struct Piece {
        bool circle = false;          // circle (centre, radius) or polygon (points)
        Vector2 center;               // circle centre
        float radius = 0;             // circle radius
        std::vector<Vector2> points;  // polygon corners
    };
    // The shape's pieces for the given local-to-world map.
    virtual void BuildPieces(const Affine2D& toWorld, std::vector<Piece>& out) const = 0;
    // Appends the shape fields that BuildPieces reads, so changes are noticed.
    virtual void ShapeKey(std::vector<float>& out) const = 0;
    // Name of the concrete class, for messages.
    virtual const char* typeName() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;

    Affine2D CurrentAffine() const;
    // Rebuilds the shapes when placement or shape changed; true when it did.
    bool Sync(Physics2D& physics, bool force = false);
    void DropShapes(Physics2D& physics);
    void WarnIfEmpty();

    long long creationOrder_;            // process-wide collider counter value
    std::unique_ptr<ColliderShapes> shapes_;  // world-space Box2D shapes, their tree proxies and grid entries
    std::vector<float> key_;             // placement and shape of the built shapes
    bool registered_ = false;            // known to the Physics2D service
    size_t slot_ = 0;                    // index in the service's collider list
    bool warnedEmpty_ = false;           // the no-area warning was given
};

}  // namespace eng
