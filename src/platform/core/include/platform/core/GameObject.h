// GameObject: a named scene object on a layer (0-31) with an active flag, a Transform
// (parent, children, position, rotation, scale) and an ordered list of components.
// Objects are owned by the Engine; everyone else holds them through Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace eng {

class Engine;

class GameObject : public Object {
public:
    GameObject(Engine* engine, std::string name);
    ~GameObject() override;

    std::string name;  // object name, used by Find and by scripts' click NAME
    int layer = 0;     // 0..31, tested by layer masks

    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }  // being torn down (Destroy waits for the frame's end)
    bool IsPersistent() const { return persistent_; }
    int sceneHandle() const { return sceneHandle_; }  // the scene load it belongs to

    // Components. AddComponent awakes and enables the component at once when this
    // object is active in the hierarchy; otherwise that waits for the first activation.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : transform_.children())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_.parent())
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> Components() const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (GameObject* child : transform_.children()) child->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c);
    void OnHierarchyActiveMaybeChanged(bool wasActive);

    Engine* engine_;                                     // the engine that owns this object
    Transform transform_;                                // hierarchy and placement
    std::vector<std::unique_ptr<Component>> components_; // in the order added
    bool activeSelf_ = true;                             // the object's own active flag
    bool destroyed_ = false;                             // Destroy was called
    bool persistent_ = false;                            // survives scene loads
    int sceneHandle_ = 0;                                // scene load it was created in
};

}  // namespace eng
