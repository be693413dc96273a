/*
 * Keeps references to started tweens and advances the running, enabled ones once per Animate
 * phase. A disabled or inactive tween stays listed but receives no time, so it resumes where it
 * paused.
 */
#include "ParamTweens.h"

#include <algorithm>

namespace eng {

ParamTweens::ParamTweens(Engine& engine) : engine_(engine) { engine.Subscribe(FramePhase::Animate, this, 1); }

void ParamTweens::Add(ParamTweenComponent* tween) { tweens_.emplace_back(tween); }

void ParamTweens::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate) return;
    const Time::State& clock = engine_.time();
    // By index: completion calls may start new tweens, which join this pass.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        ParamTweenComponent* c = tweens_[i].get();
        if (c && c->isRunning() && c->isActiveAndEnabled())
            c->Advance(clock.frameCount, clock.deltaTime, clock.unscaledDeltaTime);
    }
    // Pruned after the pass, because erasing inside it would shift the indexes.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Ref<ParamTweenComponent>& r) { return !r || !r->isRunning(); }),
                  tweens_.end());
    if (!tweens_.empty()) engine_.KeepAwake();
}

}  // namespace eng
