// Tween: a handle to a running shortcut tween (see Tweens). Setters return the handle so
// they chain: Tweens::DOMove(go, p, 1).SetEase(Ease::OutBack).OnComplete(done).
// A handle outlives its tween safely: once the tween has completed or was killed, the
// setters do nothing and IsActive() is false. Setters take effect if called before the
// tween starts (in practice: in the frame that created it).
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace eng {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool ignoreTimeScale);  // true: real time, untouched by the time scale
    Tween& SetSnapping(bool snap);           // round written values to whole units
    Tween& OnStart(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops the tween where it is; with complete, writes the final value and calls OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::shared_ptr<TweenCore> Live() const;
    std::weak_ptr<TweenCore> core_;  // the tween, owned by the Tweens service
};

}  // namespace eng
