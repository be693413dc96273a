// Animator: runs an AnimatorController on its object. Parameters (bool, trigger, int,
// float) start at their declared defaults and, like the state, are reset to them every time
// the Animator is enabled; the default state starts playing then.
//
// Each Animate phase (after the tweens; game time unless unscaledTime) the current state's
// clip advances, its pose is written and the timeline calls it passed are made in time
// order; then the transitions are checked, the any-state ones first, and at most one is
// taken: its triggers are consumed and the destination starts at once (pose and calls at 0
// in the same frame). Play(name) enters a state directly. Unknown parameter or state names
// are reported once per name in the log and otherwise ignored. A controller set or replaced
// after enabling takes over (with a reset) at the next call or step.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/core/Component.h"

namespace eng {

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;  // the state machine; set in the scene
    bool unscaledTime = false;                             // real time instead of game time
    float speed = 1;                                       // playback rate of every state

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void Play(const std::string& stateName);

    std::string currentStateName() const;  // empty before the first enable
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    double normalizedTime() const { return playback_.normalizedTime(); }  // in the current state

    // One Animate step (the animation service calls this).
    void Tick(long long frame, double gameDelta, double realDelta);

protected:
    void OnEnable() override;

private:
    struct Value {
        AnimatorParameterType type;  // declared kind
        float value;                 // bools and triggers: 0 or 1
    };
    Value* Param(const std::string& name, AnimatorParameterType type, const char* kind);
    const Value* Param(const std::string& name, AnimatorParameterType type, const char* kind) const;
    void Warn(const std::string& text) const;
    void Sync();   // a controller set or replaced since the last reset takes over
    void Reset();  // parameters to their defaults, the default state from its start
    void Enter(const AnimatorState* state);
    void Fire(const std::vector<const AnimationEvent*>& events);
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);

    std::map<std::string, Value> params_;    // current parameter values
    const AnimatorState* state_ = nullptr;   // current state, inside controller
    std::shared_ptr<const AnimatorController> running_;  // controller state_ points into
    ClipPlayback playback_;                  // the current state's clip
    long long generation_ = 0;               // bumped at every state change
    mutable std::set<std::string> warned_;   // names already reported
};

}  // namespace eng
