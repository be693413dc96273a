// CampassHolder: the on-screen pointer of the compass help. HelpManager shows it and hands it
// the world position of the nearest hidden object; every frame it then turns so that its
// forward axis points, across the screen, toward where that position is seen on the screen.
// Any collected object hides it again (it listens to the collection event only while it is
// shown).
//
// Scene set-up: `camera` is the gameplay camera. The turn (forward across the screen, up out
// of it) stands the object's own plane on edge, so the flat graphic is a child turned a
// quarter about x (kGraphicTurnX): its picture's up then lies along the forward axis, face on.
// Called from code: SetTargetPostion (HelpManager), StopCampass (HelpManager, BallonPopManager).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Camera.h"

class CampassHolder : public eng::Component {
public:
    // Local turn of the pointer's flat graphic (a child whose picture points up).
    static constexpr float kGraphicTurnX = 90;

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
