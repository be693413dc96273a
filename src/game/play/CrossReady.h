// CrossReady: the readiness switch on the miss marker (the cross shown where the player
// tapped the bare picture). The marker's animation timeline decides when a new cross may
// start and when the miss feedback plays; the tap input only starts the animation while
// isReady is true.
//
// Scene set-up: put it on the cross marker object next to its Animator. The marker's
// animation timeline binds SetCrossNotReady(), WrongPicksound() and SetCrossReady().
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CrossReady : public eng::Component {
public:
    bool isReady = false;                  // a new cross animation may start; true from start
    eng::Ref<eng::Animator> crossAnimator;  // the marker's own animator, taken at start

    void SetCrossReady();     // isReady = true
    void SetCrossNotReady();  // isReady = false and the animator's "isTapped" reset
    void WrongPicksound();    // the miss sound and, with vibration on, the failure haptic

protected:
    void Start() override;
};
