// RaycastHit2D: the result of a 2D ray cast or point test. It converts to false when
// nothing was hit. The collider is held through a handle, so a hit kept across frames
// reads empty once its collider is destroyed; the point stays valid.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics2d/Collider2D.h"

namespace eng {

struct RaycastHit2D {
    Ref<Collider2D> collider;  // the collider hit; empty when nothing was
    Vector2 point;             // world point of the hit (the origin for a point test)
    Vector2 normal;            // surface normal at the hit (zero for a point test or a start inside)
    float distance = 0;        // from the origin along the ray

    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace eng
