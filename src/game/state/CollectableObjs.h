// CollectableObjs: one kind of hidden object of a level, with its objects. The same record
// describes a kind of the live level and is stored inside a level's LevelSaveData.
#pragma once

#include <string>
#include <vector>

#include "game/state/Obj.h"
#include "platform/core/FieldVisitor.h"

struct CollectableObjs {
    std::string _typeName;       // display name of the kind
    int type = 0;                // index of the kind within the level
    int totalCollectedItems = 0; // objects of this kind collected so far
    std::vector<Obj> AllObjs;    // the objects; element j has id j

    void VisitFields(eng::FieldVisitor& v) {
        v.Field("_typeName", _typeName);
        v.Field("type", type);
        v.Field("totalCollectedItems", totalCollectedItems);
        v.Field("AllObjs", AllObjs);
    }
};
