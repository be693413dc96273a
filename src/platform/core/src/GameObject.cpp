/*
 * Keeps an object's components and turns changes of its active state into engine calls. SetActive
 * compares the effective state before and after the change, and only a real difference makes the
 * engine deliver enable or disable hooks down the tree.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace eng {

GameObject::GameObject(Engine* engine, std::string name_)
    : name(std::move(name_)), engine_(engine), transform_(this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (engine_->heldScene_ != 0 && sceneHandle_ == engine_->heldScene_) return false;  // composed ahead, not yet alive
    for (const GameObject* g = this; g; g = g->transform_.parent())
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        if (activeSelf_ != active) engine_->HierarchyChanged();
        activeSelf_ = active;
        return;
    }
    // Switching on a child under an inactive parent changes only its flag: the effective state
    // stays false and no hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    engine_->HierarchyChanged();
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || destroyed_) return;
    if (now) engine_->ActivateTree(this);
    else engine_->DeactivateTree(this);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    for (const auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    return out;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before AwakeAndEnable, which reads gameObject_, as may the component's own Awake.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    engine_->Register(raw);
    if (activeInHierarchy()) engine_->AwakeAndEnable(raw);
}

}  // namespace eng
