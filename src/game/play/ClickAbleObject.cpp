// ClickAbleObject: the found announcement of a hidden object and its stored fields.
#include "game/play/ClickAbleObject.h"

#include "game/hud/ScrollViewAnimHandler.h"
#include "game/play/LevelManager.h"
#include "game/state/GameManager.h"
#include "platform/core/FieldVisitor.h"
#include "platform/scene/ComponentRegistry.h"

ENG_REGISTER_COMPONENT(ClickAbleObject);

void ClickAbleObject::Start() {
    if (notification) notification->SetActive(false);
}

void ClickAbleObject::ShowCollectNotification() {
    if (notification) notification->SetActive(true);
}

void ClickAbleObject::CollectThis() {
    GameManager* gm = GameManager::Instance();
    if (gm->isChallageMode && !gm->isHardChallange) {
        gameObject()->SetActive(false);
        return;
    }
    ScrollViewAnimHandler::UpdateScrollView.Raise(scrollViewID);
    if (!gm->isChallageMode) LevelManager::OnObjCollected.Raise(type, ID);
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
