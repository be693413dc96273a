// Clouds: hands the hide request to the cloud's animator.
#include "game/areas/Clouds.h"

#include "platform/core/GameObject.h"

void Clouds::Start() { animator = gameObject()->GetComponent<eng::Animator>(); }

void Clouds::HideClouds() {
    if (animator) animator->SetBool("isHidding", true);
}
