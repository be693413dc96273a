// CampassHolder: the on-screen pointer of the compass help. HelpManager shows it and hands it
// the world position of the nearest hidden object; every frame it then turns so that its
// forward axis points toward where that position is seen on the screen. Any collected object
// hides it again (it listens to the collection event only while it is shown).
//
// Scene set-up: `camera` is the gameplay camera. The pointer's graphic must be laid out so
// that its forward axis, turned with up (0, 0, 1), shows the direction to the target.
// Called from code: SetTargetPostion (HelpManager), StopCampass (HelpManager, BallonPopManager).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"

class CampassHolder : public eng::Component {
public:
    eng::Ref<eng::Camera> camera;  // projects the target onto the screen
    bool isReadyToLookAt = false;  // true while the pointer follows a target
    eng::Vector3 target;           // world position pointed at

    // Starts pointing toward targetPostion (a world position).
    void SetTargetPostion(const eng::Vector3& targetPostion);
    // Stops pointing and hides the pointer's own object.
    void StopCampass();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
