// Obj: the record of one hidden object: its index within its kind, whether it was found, and
// (in a live level) its scene object and tappable component. Stored inside a level's record;
// the two references are written as {"instanceID": N} and are never read back.
// CheckForIsCollected() gives a found object its found look.
#pragma once

#include "game/play/ClickAbleObject.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct Obj {
    int id = 0;                                // index within its kind
    bool isCollected = false;                  // the object has been found
    eng::Ref<eng::GameObject> obj;             // its scene object in the live level
    eng::Ref<ClickAbleObject> clickAbleObject; // its tappable component

    // Nothing when not collected. A found object of a doodle level shows its ColorItem, moves
    // to layer 0 (out of the tap ray's reach) and hides its notification; elsewhere it is
    // deactivated.
    void CheckForIsCollected() const;

    void VisitFields(eng::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("isCollected", isCollected);
        v.Field("obj", obj);
        v.Field("clickAbleObject", clickAbleObject);
    }
};
