// TweenCore: the shared state of one running shortcut tween, owned by the Tweens service
// and watched by Tween handles. A shortcut fills begin (read the start value when the tween
// starts) and apply (write the value for an eased progress); the service does the timing.
#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace eng {

struct TweenCore {
    Ref<Object> target;                          // killed silently once this is destroyed
    bool hasTarget = false;                      // whether target must stay alive
    float duration = 0;                          // seconds from start to end
    float delay = 0;                             // seconds waited before the start
    Ease ease = kDefaultShortcutEase;            // curve applied to the progress
    bool ignoreTimeScale = false;                // real time instead of game time
    bool snapping = false;                       // round written values to whole units
    std::function<void()> onStart;               // once, when the delay is over
    std::function<void()> onComplete;            // once, after the final value is written
    std::function<void()> begin;                 // reads the start value
    std::function<void(float, bool)> apply;      // writes the value for (eased progress, snapping)
    double elapsed = 0;                          // seconds counted since creation
    long long createdFrame = 0;                  // frame whose time is not counted
    bool started = false;                        // begin and onStart have run
    bool killed = false;                         // finished or killed; dropped by the service
};

}  // namespace eng
