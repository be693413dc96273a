/*
 * Derives world position, rotation and scale on demand by recursing through the parents; only
 * local values are stored, so moving a parent moves its descendants without an update pass. A
 * child's parent_ and its entry in the parent's children_ are two halves of one link, which
 * SetParent changes together. worldStamp lets a caller detect a changed world transform by
 * comparing one number.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SameBits.h"

namespace eng {

namespace {

std::atomic<unsigned long long> g_lastStamp{0};  // stamps are unique in the process

}  // namespace

GameObject* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

GameObject* Transform::Find(const std::string& childName) const {
    for (GameObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->transform().children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), owner_) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->transform().children_;
    sib.erase(std::find(sib.begin(), sib.end(), owner_));
    // The index applies to the list without this object: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, owner_);
}

// Relies on SetSiblingIndex clamping this oversized index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Refuse cycles: the new parent may not be this object or one of its descendants.
    for (GameObject* p = parent; p; p = p->transform().parent_)
        if (p == owner_) return;
    // World values and the active state must be read before parent_ changes, since they are worked
    // out through the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->transform().children_;
        sib.erase(std::find(sib.begin(), sib.end(), owner_));
    }
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    owner_->engine_->HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->transform().lossyScale() : Vector3::one();
        // A parent axis scaled to zero cannot be divided out, so the world scale is kept as the
        // local one there.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    owner_->OnHierarchyActiveMaybeChanged(wasActive);
}

Vector3 Transform::position() const { return parent_ ? parent_->transform().TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->transform().rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? parent_->transform().rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->transform().lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localPosition + localRotation * Vector3::Scale(localScale, local);
    return parent_ ? parent_->transform().TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: ancestors first, then translation, rotation and scale.
// An axis scaled to zero has no inverse and gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
    Vector3 v = localRotation.Inverse() * (inParent - localPosition);
    return {localScale.x != 0 ? v.x / localScale.x : 0, localScale.y != 0 ? v.y / localScale.y : 0,
            localScale.z != 0 ? v.z / localScale.z : 0};
}

unsigned long long Transform::worldStamp() const {
    // The parent is brought up to date first. A change in any ancestor gives it a new stamp, which
    // no longer matches the remembered one and so renews this stamp too.
    const unsigned long long parentStamp = parent_ ? parent_->transform().worldStamp() : 0;
    // Compared bit for bit: the same bits give the same world values, whatever they hold.
    if (stamp_ != 0 && parentStamp == stampedParentStamp_ && parent_ == stampedParent_ &&
        SameBits(localPosition, stampedPosition_) && SameBits(localRotation, stampedRotation_) &&
        SameBits(localScale, stampedScale_))
        return stamp_;
    stampedPosition_ = localPosition;
    stampedRotation_ = localRotation;
    stampedScale_ = localScale;
    stampedParent_ = parent_;
    stampedParentStamp_ = parentStamp;
    // Incrementing first keeps 0 from being handed out at the start, so it can mean "not stamped
    // yet" above.
    stamp_ = ++g_lastStamp;
    return stamp_;
}

}  // namespace eng
