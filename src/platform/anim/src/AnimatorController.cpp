/*
 * Builds an animation state graph by name and answers lookups in it. Each state holds its outgoing
 * transitions, while those that start from any state sit in a list of their own. Names are stored
 * unchecked, and lookups as well as AddTransition take the first match, so a later duplicate is
 * not reached by name.
 */
#include "platform/anim/AnimatorController.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng {

void AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue) {
    parameters.push_back({name, type, defaultValue});
}

AnimatorState& AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    states.push_back({name, std::move(clip), 1, {}});
    return states.back();
}

// The conditions are moved only on a path that returns at once, so the fallback below still has
// them whole. The target name is not checked here.
AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
    for (auto& s : states)
        if (s.name == from) {
            s.transitions.push_back({to, std::move(conditions)});
            return s.transitions.back();
        }
    // A transition from a state not (yet) declared: declare it, so nothing is silently lost.
    Log::Warning(fmt::format("AnimatorController: transition from undeclared state \"{}\"; state added", from));
    AnimatorState& s = AddState(from);
    s.transitions.push_back({to, std::move(conditions)});
    return s.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to,
                                                              std::vector<AnimatorCondition> conditions) {
    anyStateTransitions.push_back({to, std::move(conditions)});
    return anyStateTransitions.back();
}

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// A default name that matches no state falls back to the first state, just as an empty name does;
// the result is null only when there are no states.
const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState.empty())
        if (const AnimatorState* s = FindState(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace eng
