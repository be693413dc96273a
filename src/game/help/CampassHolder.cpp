// CampassHolder: the compass pointer's pointing step and its stop (see the header).
#include "game/help/CampassHolder.h"

#include "game/areas/AreaUnloackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

void CampassHolder::SetTargetPostion(const eng::Vector3& targetPostion) {
    target = targetPostion;
    isReadyToLookAt = true;
}

void CampassHolder::StopCampass() {
    isReadyToLookAt = false;
    gameObject()->SetActive(false);
}

void CampassHolder::OnEnable() {
    AreaUnloackManager::OnOjbectCollected.Add(this, [this] { StopCampass(); });
}

void CampassHolder::OnDisable() { AreaUnloackManager::OnOjbectCollected.Remove(this); }

void CampassHolder::Update() {
    if (!isReadyToLookAt || !camera) return;
    const eng::Vector3 onScreen = camera->WorldToScreenPoint(target);
    // The screen point's depth would tilt a flat pointer out of the screen; only the
    // direction across the screen counts. On the point itself the pointer keeps its turn.
    eng::Vector3 across = onScreen - transform().position();
    across.z = 0;
    if (across.x * across.x + across.y * across.y < 1e-6f) return;
    transform().SetRotation(eng::Quaternion::LookRotation(across, eng::Vector3::forward()));
}
