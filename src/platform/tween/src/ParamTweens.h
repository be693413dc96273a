// ParamTweens: the engine service that advances every parameter-table tween component in
// the Animate phase (after the shortcut tweens), in the order they were started.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/tween/ParamTweenComponent.h"

namespace eng {

class ParamTweens : public EngineService {
public:
    explicit ParamTweens(Engine& engine);

    void Add(ParamTweenComponent* tween);
    void OnPhase(FramePhase phase) override;

private:
    Engine& engine_;                                 // owner
    std::vector<Ref<ParamTweenComponent>> tweens_;   // started, oldest first; gone ones pruned
};

}  // namespace eng
