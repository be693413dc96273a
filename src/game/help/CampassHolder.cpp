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
    transform().SetRotation(eng::Quaternion::LookRotation(onScreen - transform().position(), eng::Vector3::forward()));
}
