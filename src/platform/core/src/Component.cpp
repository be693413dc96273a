/*
 * Forwards a component's requests to its object and engine: transform and engine access go through
 * gameObject_, while coroutines and delayed calls go to the engine's routine scheduler with this
 * component as owner. These forwarding calls dereference gameObject_ unchecked, so the component
 * must be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && awoken_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is kept even when no hook may run yet; Engine::AwakeAndEnable reads enabled_ later
    // and delivers OnEnable then.
    if (destroyed_ || !gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on) engine().DeliverEnable(this);
    else engine().DeliverDisable(this);
}

RoutineId Component::StartCoroutine(Routine routine) { return engine().routines().Start(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllCoroutines() { engine().routines().StopAll(this); }

void Component::Invoke(std::function<void()> fn, float delay) {
    engine().routines().Delay(this, std::move(fn), delay);
}
void Component::CancelInvoke() { engine().routines().CancelDelays(this); }

}  // namespace eng
