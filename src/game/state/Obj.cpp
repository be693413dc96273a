// Obj: the found look of a hidden object.
#include "game/state/Obj.h"

#include "game/state/GameManager.h"

// Carries the isCollected flag over to the scene, by the mode in the shared GameManager. Each
// reference is tested first, so a record without scene objects passes through untouched.
void Obj::CheckForIsCollected() const {
    if (!isCollected) return;
    if (GameManager::Instance()->_LevelMode == LevelMode::DoodleLevel) {
        if (clickAbleObject && clickAbleObject->ColorItem) clickAbleObject->ColorItem->SetActive(true);
        if (obj) obj->layer = 0;
        if (clickAbleObject && clickAbleObject->notification) clickAbleObject->notification->SetActive(false);
        return;
    }
    if (obj) obj->SetActive(false);
}
