// Transform: an object's place in the hierarchy (parent, ordered children) and its
// local position, rotation and scale; world values are composed up the parent chain.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // nullptr when out of range
    const std::vector<GameObject*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    GameObject* Find(const std::string& childName) const;  // direct child by name

    // Local values (relative to the parent).
    Vector3 localPosition;                           // position in parent space
    Quaternion localRotation = Quaternion::identity();  // rotation in parent space
    Vector3 localScale = Vector3::one();             // scale in parent space

    Vector3 localEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;         // local point to world
    Vector3 InverseTransformPoint(const Vector3& world) const;  // world point to local
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    // A number that moves on whenever the world placement may have changed: this transform's
    // local values, its parent, or anything above it. While it stays the same, whatever was
    // worked out from the world placement still holds (a sprite's world corners), so it is
    // kept instead of being taken through the parent chain again. Never 0.
    unsigned long long worldStamp() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_;                  // the object this transform belongs to
    GameObject* parent_ = nullptr;       // nullptr for a root
    std::vector<GameObject*> children_;  // in sibling order
    // What the world stamp was last given for: the local values, the parent and its stamp.
    mutable Vector3 stampedPosition_;
    mutable Quaternion stampedRotation_;
    mutable Vector3 stampedScale_;
    mutable const GameObject* stampedParent_ = nullptr;
    mutable unsigned long long stampedParentStamp_ = 0;
    mutable unsigned long long stamp_ = 0;  // 0: not given yet
};

}  // namespace eng
