// AnimationSystem: the engine service that advances every enabled Animator and
// AnimationPlayer on an active object in the Animate phase, after the tweens, in the order
// they were first enabled.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace eng {

class Animator;
class AnimationPlayer;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(Engine& engine);

    void Add(Animator* animator);
    void Add(AnimationPlayer* player);
    void OnPhase(FramePhase phase) override;

private:
    Engine& engine_;                          // owner
    std::vector<Ref<Animator>> animators_;    // every animator enabled so far (gone ones pruned)
    std::vector<Ref<AnimationPlayer>> players_;  // every player enabled so far
};

}  // namespace eng
