// SpecialItem: the pick-up of a special item, its stored fields and its registration under
// its template name.
#include "game/challenges/SpecialItem.h"

#include <memory>

#include "game/challenges/specialItemNotifi.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

// Applies the pick-up of a special item to the progress: PickUp notes the item under the current
// level, raises the counter shared by its name, saves and then shows the notice. CounterIndex
// finds that counter by a linear search, and its -1 makes PickUp append a new one.
int SpecialItem::CounterIndex(const std::string& itemName) {
    const std::shared_ptr<SaveData> save = SaveData::Instance;
    if (!save) return -1;
    for (size_t i = 0; i < save->SpecialItemHolder.size(); ++i)
        if (save->SpecialItemHolder[i].ItemName == itemName) return static_cast<int>(i);
    return -1;
}

bool SpecialItem::PickUp(specialItemNotifi* notice) {
    const std::shared_ptr<SaveData> save = SaveData::Instance;
    if (!save) return false;
    const int level = GameManager::Instance()->currentLevelNo;
    if (level < 0 || level >= static_cast<int>(save->BasicArtLevels.size())) return false;

    // Item numbers are kept in the basic-level record of this number in every mode.
    save->BasicArtLevels[level].SpecialItemIndex.push_back(ItemIndex);
    gameObject()->SetActive(false);

    // Progress is known to be loaded here, so -1 can only mean a name not counted yet.
    int entry = CounterIndex(ItemName);
    if (entry < 0) {
        save->SpecialItemHolder.push_back(_SpecialItem{ItemName, 1});
        entry = static_cast<int>(save->SpecialItemHolder.size()) - 1;
    } else {
        save->SpecialItemHolder[entry].ItemCount += 1;
    }
    Tolm_SaveLoad::SaveProgress();

    // The notice gets the counter's position, not ItemIndex, and reads the count from there, so
    // the counter must be updated first.
    if (notice) notice->ShowNotification(Item, entry);
    return true;
}

void SpecialItem::VisitFields(eng::FieldVisitor& v) {
    v.Field("Item", Item);
    v.Field("ItemName", ItemName);
    v.Field("ItemIndex", ItemIndex);
}

const char* SpecialItem::TypeName() const { return "SpecialItem"; }
