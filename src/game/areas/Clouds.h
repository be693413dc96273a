// Clouds: a single cloud whose animator hides it when told to.
//
// Bound in the scene: HideClouds.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Clouds : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;  // the cloud's animator, looked up before the first frame

    // Sets the animator's "isHidding" parameter.
    void HideClouds();

protected:
    void Start() override;
};
