// HideGameObject: hands over from the start-up clouds to the intro zoom.
#include "game/tutorial/HideGameObject.h"

#include "game/tutorial/TutorialManager.h"
#include "platform/core/GameObject.h"

void HideGameObject::HideStartUpClouds() {
    if (tutorialManager) tutorialManager->startCameraAnimate();
    gameObject()->SetActive(false);
}
