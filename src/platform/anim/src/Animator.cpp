/*
 * Runs a controller's states over a set of named values: setters change the values, and Tick plays
 * the current state, then tests its transitions against them. Entry points call Sync first, so a
 * swapped controller resets everything before it is used. Each state change goes through Enter,
 * which raises generation_; Fire and Tick compare that number around timeline calls, since such a
 * call may change the state or destroy the object.
 */
#include "platform/anim/Animator.h"

#include <fmt/format.h>

#include "AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

void Animator::Warn(const std::string& text) const {
    // Keyed by the whole message, and kept across resets, so a mistake repeated every frame is
    // logged once per Animator.
    if (warned_.insert(text).second) Log::Warning(text);
}

Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type, const char* kind) {
    // Synchronising before the lookup means a value set right after a controller swap is not wiped
    // by a later reset.
    Sync();
    auto it = params_.find(name);
    // The kind must match too: SetBool on a trigger is reported and changes nothing.
    if (it == params_.end() || it->second.type != type) {
        Warn(fmt::format("Animator on \"{}\": no {} parameter \"{}\"", gameObject()->name, kind, name));
        return nullptr;
    }
    return &it->second;
}

const Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type, const char* kind) const {
    // Even a getter may have to reset for a new controller, hence the cast.
    return const_cast<Animator*>(this)->Param(name, type, kind);
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Param(name, AnimatorParameterType::Bool, "bool")) v->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Bool, "bool");
    return v && v->value != 0;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "trigger")) v->value = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "trigger")) v->value = 0;
}

void Animator::SetInteger(const std::string& name, int value) {
    // Numbers share one float field, which holds whole numbers exactly up to 16777216.
    if (Value* v = Param(name, AnimatorParameterType::Int, "int")) v->value = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Int, "int");
    return v ? static_cast<int>(v->value) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Param(name, AnimatorParameterType::Float, "float")) v->value = value;
}

float Animator::GetFloat(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Float, "float");
    return v ? v->value : 0;
}

std::string Animator::currentStateName() const {
    const_cast<Animator*>(this)->Sync();
    return state_ ? state_->name : std::string();
}

void Animator::OnEnable() {
    engine().Service<AnimationSystem>().Add(this);
    Reset();
}

void Animator::Sync() {
    // Compares pointers, so only a different controller object, or none, causes a reset; edits
    // inside the same one do not.
    if (controller != running_) Reset();
}

void Animator::Reset() {
    params_.clear();
    state_ = nullptr;
    // Holding this share keeps the states alive that state_ points into, even after the public
    // controller is reassigned.
    running_ = controller;
    playback_.Clear();
    if (!running_) return;
    // Flags are reduced to 0 or 1, so a Bool default of 5 is stored as 1, while an Int or Float
    // keeps its 5.
    for (const auto& p : running_->parameters)
        params_[p.name] = {p.type, (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger)
                                       ? (p.defaultValue != 0 ? 1.0f : 0.0f)
                                       : p.defaultValue};
    Enter(running_->DefaultState());
}

void Animator::Enter(const AnimatorState* state) {
    state_ = state;
    // Raised even when the same state is entered again, so a restart also counts as a change.
    ++generation_;
    if (state && state->clip) playback_.Start(state->clip, engine().time().frameCount);
    else playback_.Clear();
}

void Animator::Play(const std::string& stateName) {
    Sync();
    const AnimatorState* s = running_ ? running_->FindState(stateName) : nullptr;
    if (!s) {
        Warn(fmt::format("Animator on \"{}\": no state \"{}\"", gameObject()->name, stateName));
        return;
    }
    Enter(s);
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // With no conditions the loop passes, leaving the exit time alone to decide.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it == params_.end()) {
            Warn(fmt::format("Animator on \"{}\": transition to \"{}\" tests unknown parameter \"{}\"",
                             gameObject()->name, t.destination, c.parameter));
            // An unknown parameter blocks the transition whatever the mode, IfNot included.
            return false;
        }
        float v = it->second.value;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    // Counted in clip lengths: on a looping 2 s clip an exitTime of 1.5 is reached after 3 s of
    // playback.
    return !t.hasExitTime || playback_.normalizedTime() >= t.exitTime;
}

void Animator::Take(const AnimatorTransition& t) {
    // Only triggers are cleared; bools and numbers keep their values. This comes before the
    // lookup, so triggers are used up even when the destination does not exist.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = params_.find(c.parameter);
        if (it != params_.end() && it->second.type == AnimatorParameterType::Trigger) it->second.value = 0;
    }
    const AnimatorState* dest = running_->FindState(t.destination);
    if (!dest) {
        Warn(fmt::format("Animator on \"{}\": no state \"{}\"", gameObject()->name, t.destination));
        return;
    }
    Enter(dest);
}

void Animator::Fire(const std::vector<const AnimationEvent*>& events) {
    long long gen = generation_;
    // Becomes empty if a call destroys this Animator, so it must be tested before any member is
    // read.
    Ref<Animator> self(this);
    for (const AnimationEvent* e : events) {
        e->calls.Invoke();
        // A call may have changed the state, switched the object off or destroyed it.
        if (!self || generation_ != gen || !isActiveAndEnabled()) return;
    }
}

void Animator::Tick(long long frame, double gameDelta, double realDelta) {
    Sync();
    if (!running_ || !state_) return;
    Ref<Animator> self(this);
    // The rates multiply: a 0.02 s frame at speed 2 in a state of speed 0.5 advances the clip by
    // 0.02 s.
    double delta = (unscaledTime ? realDelta : gameDelta) * speed * state_->speed;
    long long gen = generation_;
    Fire(playback_.Advance(gameObject(), frame, delta));
    // Fire does not say why it returned, so the test is repeated here; if a call already changed
    // the state, no transition is checked this frame.
    if (!self || generation_ != gen || !isActiveAndEnabled()) return;

    const AnimatorTransition* chosen = nullptr;
    // The first match in list order wins. The name test keeps a condition that stays true from
    // restarting the current state every frame, unless canTransitionToSelf allows it.
    for (const AnimatorTransition& t : running_->anyStateTransitions)
        if ((t.canTransitionToSelf || t.destination != state_->name) && Holds(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const AnimatorTransition& t : state_->transitions)
            if (Holds(t)) {
                chosen = &t;
                break;
            }
    if (!chosen) return;
    Take(*chosen);
    // Take raises generation_ only by way of Enter, so an equal number means the old state is
    // still playing.
    if (generation_ == gen) return;  // destination missing
    // The new state shows its first pose and makes its calls at 0 in this same frame.
    Fire(playback_.Advance(gameObject(), frame, 0));
}

}  // namespace eng
