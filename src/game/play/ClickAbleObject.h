// ClickAbleObject: the tappable component on every hidden object of a level. It knows which
// kind (type) and which object (ID) it is, which strip entry shows its kind and which area of
// the picture it lies in; its found look uses the ColorItem child and the notification marker.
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
};
