/*
 * Forwards each handle call to the shared tween state if it is still live, and otherwise does
 * nothing.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/Tweens.h"

namespace eng {

// The returned pointer keeps the state alive for the duration of the call, even if a callback
// makes the service drop it.
std::shared_ptr<TweenCore> Tween::Live() const {
    auto c = core_.lock();
    return c && !c->killed ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto c = Live()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto c = Live()) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (auto c = Live()) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetSnapping(bool snap) {
    if (auto c = Live()) c->snapping = snap;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = Live()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Live()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = Live();
    if (!c) return;
    if (complete) Tweens::Complete(*c);
    c->killed = true;
}

bool Tween::IsActive() const {
    auto c = Live();
    // A destroyed target counts as inactive at once, before killed is set.
    return c && (!c->hasTarget || c->target);
}

}  // namespace eng
