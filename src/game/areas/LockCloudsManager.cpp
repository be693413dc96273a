// LockCloudsManager: plays or hides one area's cloud cover.
#include "game/areas/LockCloudsManager.h"

#include "platform/core/GameObject.h"

void LockCloudsManager::Awake() {
    if (!_animation) _animation = gameObject()->GetComponent<eng::AnimationPlayer>();
}

void LockCloudsManager::MoveClouds() {
    if (_animation) _animation->Play();
}

void LockCloudsManager::HideClouds() { gameObject()->SetActive(false); }
