/*
 * Keeps lists of the animators and players that have been enabled and ticks the active ones once
 * per Animate phase, all animators before all players.
 */
#include "AnimationSystem.h"

#include <algorithm>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"

namespace eng {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    engine.Subscribe(FramePhase::Animate, this, 10);
}

void AnimationSystem::Add(Animator* animator) {
    // Components register at each enable; without this check one enabled twice would be ticked
    // twice a frame.
    for (const auto& r : animators_)
        if (r.get() == animator) return;
    animators_.emplace_back(animator);
}

void AnimationSystem::Add(AnimationPlayer* player) {
    for (const auto& r : players_)
        if (r.get() == player) return;
    players_.emplace_back(player);
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate) return;
    const Time::State& clock = engine_.time();
    // Indexes and a fresh size each pass, because a call made in Tick may enable another component
    // and grow the list; that one is then ticked in this same pass.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].get(); a && a->isActiveAndEnabled())
            a->Tick(clock.frameCount, clock.deltaTime, clock.unscaledDeltaTime);
    for (size_t i = 0; i < players_.size(); ++i)
        if (AnimationPlayer* p = players_[i].get(); p && p->isActiveAndEnabled())
            p->Tick(clock.frameCount, clock.deltaTime, clock.unscaledDeltaTime);
    // Gone entries are removed only after both loops, so no index shifts while ticking.
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const auto& r) { return !r; }),
                     animators_.end());
    players_.erase(std::remove_if(players_.begin(), players_.end(), [](const auto& r) { return !r; }),
                   players_.end());
}

}  // namespace eng
