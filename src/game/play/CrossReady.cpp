// CrossReady: readiness switch and miss feedback of the cross marker.
#include "game/play/CrossReady.h"

#include "game/flow/GameStartManager.h"
#include "game/state/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/Haptics.h"

void CrossReady::Start() {
    crossAnimator = gameObject()->GetComponent<eng::Animator>();
    isReady = true;
}

void CrossReady::SetCrossReady() { isReady = true; }

void CrossReady::SetCrossNotReady() {
    isReady = false;
    if (crossAnimator) crossAnimator->SetBool("isTapped", false);
}

void CrossReady::WrongPicksound() {
    GameStartManager::PlayClip(&GameStartManager::WrongCollected);
    // Haptics::Failure falls back to the plain vibration on a device without patterns.
    if (GameManager::Instance()->isVibrate) eng::Haptics::Failure();
}
