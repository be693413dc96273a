// SpecialItem: marks a special collectible placed in a level picture, apart from the hidden
// objects. It carries the item's icon, name and number; the tap input applies the pick-up
// through PickUp() when a press hits it, and the level manager hides the ones already picked
// up when it populates a level. Stored in level templates, so it lists its fields and is
// registered by name.
//
// Scene / template data: Item, ItemName, ItemIndex.
#pragma once

#include <string>

#include "platform/core/Component.h"

class specialItemNotifi;

class SpecialItem : public eng::Component {
public:
    int Item = 0;          // index of the item's icon in the notification's icon list
    std::string ItemName;  // name of the item, key of its persisted counter (shared by equal names)
    int ItemIndex = 0;     // number of this item within its level, key of the picked-up record

    // Index of the first SaveData::SpecialItemHolder entry named exactly itemName, or -1
    // (also -1 while no progress is loaded).
    static int CounterIndex(const std::string& itemName);

    // One pick-up of this item: records ItemIndex in the basic-level record of the current
    // level number (whatever the mode), hides the item, counts its name (a new entry starts
    // at 1), saves and shows the notice on notice (skipped when null). Returns false and
    // changes nothing when there is no progress or no basic-level record at that number.
    // The caller adds the tap sound and the haptic pulse when it returns true.
    bool PickUp(specialItemNotifi* notice);

    void VisitFields(eng::FieldVisitor& v) override;
    const char* TypeName() const override;
};
