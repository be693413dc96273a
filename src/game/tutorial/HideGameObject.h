// HideGameObject: sits on the start-up clouds; when they have played out it starts the
// intro zoom and hides the clouds.
//
// Scene set-up: tutorialManager. Bound in the scene: HideStartUpClouds (end of the clouds'
// animation).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TutorialManager;

class HideGameObject : public eng::Component {
public:
    eng::Ref<TutorialManager> tutorialManager;  // the scene's tutorial

    // Starts the camera zoom, then deactivates this object.
    void HideStartUpClouds();
};
