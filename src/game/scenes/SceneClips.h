// SceneClips: the short animations the scenes give their pieces, made as data once per
// scene: a pop-in, the miss marker's tap, a cloud group drifting apart, the start-up
// clouds parting, a notice sliding in and out, and the item strip's show and hide. Each
// returns a shared clip or controller; the timeline calls are bound by the caller. Each
// moving clip carries its still version, played while the player asks for reduced motion
// (eng::AnimationClip::still): pops hold their final scale and clouds fade where they are.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Vector2.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

class SceneClips {
public:
    static constexpr float kFadeSeconds = 0.3f;  // clouds' fade with reduced motion
    // Scale 0 -> 1.1 -> 1 over 0.35 s.
    static std::shared_ptr<eng::AnimationClip> PopIn();
    // The clouds of a group (children "Cloud0".. resting at `rests`) move out sideways and
    // fade over `seconds`; `done` runs at the end. With veilAlpha, the group's "Veil" beneath
    // them fades from that opacity over the first three quarters of the time.
    static std::shared_ptr<eng::AnimationClip> CloudsAway(float seconds, const std::vector<eng::Vector2>& rests,
                                                          std::function<void()> done, float veilAlpha = 0);
    // A notice that drops in from above its place, waits and goes back up (3 s).
    static std::shared_ptr<eng::AnimationClip> NoticeDrop(float height);
    // The miss marker: an idle state and a "Tapped" state entered while the bool "isTapped" is set,
    // whose clip pops the cross and fades it; the timeline calls (not ready at 0, the miss
    // sound at 0.05 s, ready again at the end) are bound by the caller through `bind`.
    static std::shared_ptr<eng::AnimatorController> CrossMarker(
        const std::function<void(eng::AnimationClip&)>& bind);
    // The found-object popup: idle, and "Show" on the "isCollected" trigger (pop, hold, fade);
    // the bool "isHidding" cuts it short.
    static std::shared_ptr<eng::AnimatorController> FoundPopup();
    // The item strip: "Shown" and "Hidden" states switched by the bool "isHiding"; the strip
    // slides down by `drop` units when hidden.
    static std::shared_ptr<eng::AnimatorController> StripShowHide(float drop, float restY);
    // A single cloud: drifts out and fades when its bool "isHidding" is set.
    static std::shared_ptr<eng::AnimatorController> CloudHide(float restX);
};
