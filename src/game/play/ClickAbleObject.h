// ClickAbleObject: the tappable component on every hidden object of a level. It knows which
// kind (type) and which object (ID) it is, which strip entry shows its kind and which area of
// the picture it lies in; its found look uses the ColorItem child and the notification marker.
// CollectThis() announces a find on the static events of the strip, the level manager (or the
// hard challenge, or the balloon-pop challenge) and the area manager, in that order.
//
// Template data: notification, ColorItem, Area (and the object's sprite, collider and layer).
// Set at run time: ID, type, scrollViewID.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class ClickAbleObject : public eng::Component {
public:
    eng::Ref<eng::GameObject> notification;  // marker child shown when a help item points here
    eng::Ref<eng::GameObject> ColorItem;     // coloured version shown in a doodle level once found
    int ID = 0;                              // index of the object within its kind (= Obj::id)
    int type = 0;                            // index of the object's kind (= CollectableObjs::type)
    int scrollViewID = 0;                    // index of the kind's strip entry
    int Area = 0;                            // area of the picture the object lies in

    void ShowCollectNotification();  // shows notification (help items)
    void CollectThis();              // announces that this object was found (tap input)

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;

protected:
    void Start() override;
};
