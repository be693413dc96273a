// _SpecialItem: how many of one special item the player has picked up, found by its name
// (exact, case-sensitive). Stored inside SaveData::SpecialItemHolder.
#pragma once

#include <string>

#include "platform/core/FieldVisitor.h"

struct _SpecialItem {
    std::string ItemName;  // the item's name, the key of the entry
    int ItemCount = 0;     // picked up so far; no upper limit

    void VisitFields(eng::FieldVisitor& v) {
        v.Field("ItemName", ItemName);
        v.Field("ItemCount", ItemCount);
    }
};
