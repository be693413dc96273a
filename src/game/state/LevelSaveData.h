// LevelSaveData: the object record of one level: which objects of each kind have been found,
// whether the level was completed, which of its special items were picked up, and which
// level's content it was made from (contentId, the level template's content path; empty in
// records written before it was stored, which still load).
#pragma once

#include <string>
#include <vector>

#include "game/state/CollectableObjs.h"
#include "platform/core/FieldVisitor.h"

struct LevelSaveData {
    std::vector<CollectableObjs> allObjs;  // one entry per kind, in the level's order of kinds
    bool isCompleted = false;              // the level has been completed
    std::vector<int> SpecialItemIndex;     // ItemIndex of the special items already picked up
    std::string contentId;                 // the level the record belongs to; empty: not known

    void VisitFields(eng::FieldVisitor& v) {
        v.Field("allObjs", allObjs);
        v.Field("isCompleted", isCompleted);
        v.Field("SpecialItemIndex", SpecialItemIndex);
        v.Field("contentId", contentId);
    }
};
