// LockCloudsManager: the cloud cover over one locked area of the picture. Opening the area
// plays the group's clearing animation (the default clip of its animation player).
//
// Scene set-up: _animation (defaults to the animation player on this object).
// Called from code: MoveClouds (area manager). Bound in the scene: HideClouds.
#pragma once

#include "platform/anim/AnimationPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LockCloudsManager : public eng::Component {
public:
    eng::Ref<eng::AnimationPlayer> _animation;  // its default clip moves the clouds away

    // Plays the clearing animation from its start.
    void MoveClouds();
    // Deactivates the cloud group's own object.
    void HideClouds();

protected:
    void Awake() override;
};
