// ClickAbleObject: the found announcement of a hidden object and its stored fields.
#include "game/play/ClickAbleObject.h"

#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/hud/ScrollViewAnimHandler.h"
#include "game/play/LevelManager.h"
#include "game/state/GameManager.h"
#include "platform/core/FieldVisitor.h"

void ClickAbleObject::Start() {
    if (notification) notification->SetActive(false);
}

void ClickAbleObject::ShowCollectNotification() {
    if (notification) notification->SetActive(true);
}

void ClickAbleObject::CollectThis() {
    GameManager* gm = GameManager::Instance();
    if (gm->isChallageMode && !gm->isHardChallange) {
        BallonPopManager::OnBallonPop.Raise();
        gameObject()->SetActive(false);
        return;
    }
    // The collection handler updates the counts and the record before the area handler reads
    // them and saves.
    ScrollViewAnimHandler::UpdateScrollView.Raise(scrollViewID);
    if (gm->isChallageMode) HardChallangeManager::OnObjCollected.Raise(type, ID);
    else LevelManager::OnObjCollected.Raise(type, ID);
    AreaUnloackManager::OnOjbectCollected.Raise();
}

void ClickAbleObject::VisitFields(eng::FieldVisitor& v) {
    v.Field("notification", notification);
    v.Field("ColorItem", ColorItem);
    v.Field("ID", ID);
    v.Field("type", type);
    v.Field("scrollViewID", scrollViewID);
    v.Field("Area", Area);
}

const char* ClickAbleObject::TypeName() const { return "ClickAbleObject"; }
