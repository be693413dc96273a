// AnimatorController: the state machine an Animator runs, defined as data and shared by
// every Animator that uses it. States play clips; transitions leave a state (or any state)
// when all their conditions over the parameters hold and, with an exit time, once the state
// has played that many clip lengths. Transitions are instant (no cross-fades).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;                                   // as used by SetBool etc. (exact case)
    AnimatorParameterType type = AnimatorParameterType::Bool;  // kind
    float defaultValue = 0;                             // start value (bools and triggers: non-zero = set)
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;            // parameter name
    ConditionMode mode = ConditionMode::If;  // If/IfNot for bools and triggers, the rest for numbers
    float threshold = 0;              // compared with numbers
};

struct AnimatorTransition {
    std::string destination;                   // state entered
    std::vector<AnimatorCondition> conditions; // all must hold; triggers among them are consumed
    bool hasExitTime = false;                  // also wait for exitTime
    float exitTime = 1;                        // in clip lengths played in the state
    bool canTransitionToSelf = false;          // any-state transitions only: may restart the current state
};

struct AnimatorState {
    std::string name;                              // for Play and IsInState
    std::shared_ptr<const AnimationClip> clip;     // may be empty: the state holds still
    float speed = 1;                               // playback rate of the clip
    std::vector<AnimatorTransition> transitions;   // checked in order after the any-state ones
};

class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;          // declared parameters
    std::vector<AnimatorState> states;                  // the first is the default unless defaultState names one
    std::vector<AnimatorTransition> anyStateTransitions;  // checked first, from every state
    std::string defaultState;                           // entered when the Animator is enabled

    void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorState& AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip = nullptr);
    // From a state to another: when(conditions). Returns the transition for further settings.
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                      std::vector<AnimatorCondition> conditions = {});
    AnimatorTransition& AddAnyStateTransition(const std::string& to, std::vector<AnimatorCondition> conditions);

    const AnimatorState* FindState(const std::string& name) const;
    const AnimatorParameter* FindParameter(const std::string& name) const;
    const AnimatorState* DefaultState() const;
};

}  // namespace eng
