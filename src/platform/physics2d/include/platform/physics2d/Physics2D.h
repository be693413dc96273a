// Physics2D: the engine service for 2D point queries and ray casts over the enabled
// colliders. Point queries go through a uniform grid of the pieces' bounding boxes
// (PointGrid), ray casts through Box2D's dynamic tree; both end in Box2D's shape tests.
// Nothing is simulated, so no Box2D world is kept.
//
// Decisions:
// - Point queries (OverlapPoint, OverlapPointAll and the start of every Raycast: a tap)
//   use the grid, not the tree. Box2D's incrementally built tree overlaps badly once
//   there are thousands of boxes: a point at 10,000 colliders visited so many nodes that a
//   query cost 13 times what it did at 100. A grid whose cell is about one collider wide
//   looks at one cell whatever the count, and is updated piece by piece as colliders
//   change, so it never needs the tree's costly rebuilds. The tree stays for rays, which
//   cross many cells. Both hold the same pieces and boxes, so both give exact answers; see
//   PointGrid.h for the cell size and for very large colliders.
// - Where several colliders on the mask's layers contain the point, the answer is the one
//   drawn on top: the highest sortingOrder of the object's SpriteRenderer, then the
//   renderer drawn latest; an object without a renderer is not drawn and so lies below
//   every drawn one at the same order (sortingOrder 0); the later-created collider breaks
//   any remaining tie. The answer never depends on the tree's internal order.
// - Colliders are brought up to date with their transforms once per frame in the Input
//   phase (only changed ones are rebuilt) and on SyncTransforms(); see Collider2D.
// - A ray cast with zero direction or zero distance is a point test at the origin; a ray
//   that starts inside a collider hits it at the origin.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RaycastHit2D.h"

class b2DynamicTree;

namespace eng {
class PointGrid;
}

namespace eng {

class Physics2D : public EngineService {
public:
    static constexpr int kAllLayers = -1;  // a mask of every layer

    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    // The Physics2D service of the current engine.
    static Physics2D& Current();

    // First collider along the ray from origin within distance (world units) whose object's
    // layer is in layerMask. Zero direction: the topmost collider containing origin.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                         float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
    // The topmost collider containing point on the mask's layers, or nullptr.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    // Every collider containing point on the mask's layers, topmost first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);

    // Rebuilds the colliders whose transform or shape changed since the last sync.
    void SyncTransforms();
    int colliderCount() const { return static_cast<int>(colliders_.size()); }  // enabled colliders

    void OnPhase(FramePhase phase) override;

    // True when a is drawn above b (the order point queries answer by).
    static bool DrawnAbove(const Collider2D* a, const Collider2D* b);

private:
    friend class Collider2D;

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void SyncFresh();
    template <class Visit>
    void QueryPoint(Vector2 point, int layerMask, Visit visit);

    std::unique_ptr<b2DynamicTree> tree_;      // one proxy per convex piece of every collider, for rays
    std::unique_ptr<PointGrid> grid_;          // the same pieces' boxes, for point queries
    std::vector<Collider2D*> colliders_;       // registered (enabled) colliders
    std::vector<Collider2D*> fresh_;           // enabled since the last frame's sync
    std::vector<float> scratchKey_;            // reused by Collider2D::Sync
    std::vector<Collider2D::Piece> scratchPieces_;  // reused by Collider2D::Sync
};

}  // namespace eng
