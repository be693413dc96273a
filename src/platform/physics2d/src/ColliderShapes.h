// ColliderShapes: a collider's world-space Box2D shapes, their proxies in the Physics2D
// service's dynamic tree and their places in its point grid. Internal to the physics
// module (it brings in Box2D); the tree's user data of each proxy points at its ShapeProxy.
#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace eng {

class Collider2D;

struct ShapeProxy {
    Collider2D* owner = nullptr;  // the collider this piece belongs to
    bool circle = false;          // which of the two shapes is used
    b2CircleShape circleShape;    // circle piece
    b2PolygonShape polygonShape;  // convex polygon piece
    int proxy = -1;               // id in the dynamic tree
    b2AABB box;                   // world bounding box, without the tree's margin
    int gridSlot = -1;            // index in the point grid's piece list, -1 when not in it
    int wideSlot = -1;            // index in the point grid's list of pieces spanning many cells

    const b2Shape& shape() const {
        return circle ? static_cast<const b2Shape&>(circleShape) : static_cast<const b2Shape&>(polygonShape);
    }
};

struct ColliderShapes {
    std::vector<ShapeProxy> pieces;  // never resized while proxies point into it
};

}  // namespace eng
