// ParamTween: starts tweens described by name-value tables (Params) and finds the ones on
// an object. Understood names (any letter case):
//   "x", "y", "z"            target of one axis (number); axes not given keep their value
//   "position" / "rotation" / "scale"   target of all three axes (vector); x/y/z override
//   "time"                   seconds per pass (number, default 1)
//   "delay"                  seconds before the first pass and before every restart (default 0)
//   "easetype"               ease name ("easeOutBack", any case) or Ease value (default easeOutExpo)
//   "looptype"               "none", "loop" or "pingPong" (any case) or LoopType value
//   "islocal"                flag: parent space instead of world (move and rotate)
//   "ignoretimescale"        flag: real time instead of game time
//   "onstart", "oncomplete"  calls
// A wrong kind of value or an unknown name is reported in the log and left out. Starting a
// tween replaces any running tween of the same type on that object (two would fight over
// the same value). Rotation targets are Euler angles in degrees reached the short way round.
#pragma once

#include <string>
#include <vector>

#include "platform/tween/ParamTweenComponent.h"
#include "platform/tween/Params.h"

namespace eng {

class GameObject;

class ParamTween {
public:
    static ParamTweenComponent* MoveTo(GameObject* go, const Params& params);
    static ParamTweenComponent* RotateTo(GameObject* go, const Params& params);
    static ParamTweenComponent* ScaleTo(GameObject* go, const Params& params);

    template <class... Args>
    static Params Hash(Args&&... args) {
        return Params::Hash(std::forward<Args>(args)...);
    }

    // The running tween components on go, in the order they were added.
    static std::vector<ParamTweenComponent*> Components(const GameObject* go);
    // Stops and removes one tween component.
    static void Remove(ParamTweenComponent* tween);
    // Stops every tween on go (of one type when type is not empty); returns how many.
    static int Stop(GameObject* go, const std::string& type = {});

    // Loop type by name ("none", "loop", "pingPong", any case); false when unknown.
    static bool TryParseLoopType(const std::string& name, LoopType& out);

private:
    static ParamTweenComponent* Start(GameObject* go, const Params& params, ParamTweenComponent::Kind kind,
                                      const char* what);
};

}  // namespace eng
