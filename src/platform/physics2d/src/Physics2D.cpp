/*
 * Holds the registered colliders and answers point queries through the grid and ray casts through
 * the Box2D tree. Registering builds a collider's shapes at once, and the Input phase syncs all of
 * them again. Between those phases a query refreshes only colliders registered since the last full
 * sync, so an older one that moved is found at its previous place until it is synced. Queries
 * filter by layer mask, and draw order decides between colliders at the same spot.
 */
#include "platform/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ColliderShapes.h"
#include "PointGrid.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

namespace {

constexpr float kLongestRay = 1e6f;  // an unlimited ray is cast this far (world units)

// The range check keeps the shift defined, so a layer outside 0 to 31 matches no mask. Mask 5
// (binary 101) accepts layers 0 and 2.
bool OnMask(const GameObject* go, int layerMask) {
    int layer = go->layer;
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct DrawKey {
    int sortingOrder;       // renderer's sorting order, 0 without one
    long long drawOrder;    // renderer's draw order, -1 without one
    long long colliderOrder;  // collider creation order
};

DrawKey KeyOf(const Collider2D* c) {
    const SpriteRenderer* r = c->gameObject()->GetComponent<SpriteRenderer>();
    return {r ? r->sortingOrder : 0, r ? r->drawOrder() : -1, c->creationOrder()};
}

// Creation order is unique per collider, so two different colliders never tie and the sorted
// result does not depend on the order in which the grid lists them.
bool Above(const DrawKey& a, const DrawKey& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
    return a.colliderOrder > b.colliderOrder;
}

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

}  // namespace

Physics2D::Physics2D(Engine& engine)
    : tree_(std::make_unique<b2DynamicTree>()), grid_(std::make_unique<PointGrid>()) {
    engine.Subscribe(FramePhase::Input, this, 10);
}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Current() { return Engine::Current().Service<Physics2D>(); }

bool Physics2D::DrawnAbove(const Collider2D* a, const Collider2D* b) { return Above(KeyOf(a), KeyOf(b)); }

void Physics2D::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    SyncTransforms();
}

void Physics2D::SyncTransforms() {
    for (Collider2D* c : colliders_) {
        c->Sync(*this);
        c->WarnIfEmpty();
    }
    // These were just synced with the rest, so queries need not refresh them any longer.
    fresh_.clear();
}

// The list is kept, not cleared: a new collider may still be moved or resized during its first
// frame, so each query checks it again.
void Physics2D::SyncFresh() {
    for (Collider2D* c : fresh_) c->Sync(*this);
}

void Physics2D::Register(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
    fresh_.push_back(c);
    c->Sync(*this, true);
}

// Removal swaps the last collider into the freed slot: with four registered, removing slot 1 moves
// the one in slot 3 there. The order of colliders_ therefore carries no meaning.
void Physics2D::Unregister(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    Collider2D* last = colliders_.back();
    colliders_[c->slot_] = last;
    last->slot_ = c->slot_;
    colliders_.pop_back();
    // Must leave this list too, or the next query would sync a collider that is disabled or
    // already destroyed.
    fresh_.erase(std::remove(fresh_.begin(), fresh_.end(), c), fresh_.end());
    c->DropShapes(*this);
}

// The grid offers pieces whose box holds the point, and the exact shape test follows. A collider
// with several pieces can be visited more than once, so callers handle repeats; visit must not add
// or remove pieces, as the grid is being walked.
template <class Visit>
void Physics2D::QueryPoint(Vector2 point, int layerMask, Visit visit) {
    SyncFresh();
    b2Transform xf = Identity();
    b2Vec2 p(point.x, point.y);
    grid_->ForEachAt(point, [&](const ShapeProxy* sp, const GameObject* go) {
        if (OnMask(go, layerMask) && sp->shape().TestPoint(xf, p)) visit(sp->owner);
    });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    if (!Finite(point)) {
        Log::Warning("Physics2D: point query at a non-finite position");
        return nullptr;
    }
    Collider2D* best = nullptr;
    DrawKey bestKey{};
    QueryPoint(point, layerMask, [&](Collider2D* c) {
        // Another piece of the current best cannot change the result, so the component lookup in
        // KeyOf is spared.
        if (c == best) return;
        DrawKey k = KeyOf(c);
        if (!best || Above(k, bestKey)) {
            best = c;
            bestKey = k;
        }
    });
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!Finite(point)) {
        Log::Warning("Physics2D: point query at a non-finite position");
        return out;
    }
    QueryPoint(point, layerMask, [&](Collider2D* c) {
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    });
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return DrawnAbove(a, b); });
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Log::Warning("Physics2D: ray cast with a non-finite origin, direction or distance");
        return hit;
    }
    // Box2D reports no hit for a ray that starts inside a shape, so that case is answered here
    // with distance 0. The call also runs SyncFresh, which the tree needs before the cast below.
    if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        return hit;
    }
    float len = direction.Magnitude();
    // An infinite distance passes and is cut to kLongestRay; zero or negative ones give an empty
    // hit.
    if (len < 1e-12f || !(distance > 0)) return hit;

    struct Ray {
        const b2DynamicTree* tree;
        int mask;
        b2Transform xf = Identity();
        Collider2D* best = nullptr;
        float bestFraction = 2;
        b2Vec2 normal{0, 0};
        // The return value becomes the ray's new maximum fraction, so returning in.maxFraction
        // ignores this piece and leaves the ray's length alone. Hits at an equal fraction go to
        // the collider drawn above.
        float RayCastCallback(const b2RayCastInput& in, int32 id) {
            const auto* sp = static_cast<const ShapeProxy*>(tree->GetUserData(id));
            if (!OnMask(sp->owner->gameObject(), mask)) return in.maxFraction;  // not on the mask: keep going
            b2RayCastOutput out;
            if (!sp->shape().RayCast(&out, in, xf, 0)) return in.maxFraction;
            if (!best || out.fraction < bestFraction || (out.fraction == bestFraction && DrawnAbove(sp->owner, best))) {
                best = sp->owner;
                bestFraction = out.fraction;
                normal = out.normal;
            }
            return out.fraction;  // clip the ray here: only nearer hits follow
        }
    } ray{tree_.get(), layerMask};
    float reach = std::min(distance, kLongestRay);
    // Scaling by reach / len makes fractions proportional to world distance. Direction (3, 4) with
    // distance 10 ends at origin + (6, 8), and a hit at fraction 0.5 is 5 units away.
    Vector2 end = origin + direction * (reach / len);
    b2RayCastInput in;
    in.p1.Set(origin.x, origin.y);
    in.p2.Set(end.x, end.y);
    in.maxFraction = 1;
    tree_->RayCast(&ray, in);
    if (ray.best) {
        hit.collider = ray.best;
        hit.point = origin + (end - origin) * ray.bestFraction;
        hit.normal = {ray.normal.x, ray.normal.y};
        hit.distance = ray.bestFraction * reach;
    }
    return hit;
}

}  // namespace eng
