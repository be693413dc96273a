// HardChallangeManager: records objects collected in a hard challenge and shows their kind;
// builds, restores and applies the hard level's object record for scenes that use one.
#include "game/challenges/HardChallangeManager.h"

#include <algorithm>
#include <memory>

#include "game/flow/GameStartManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/CollectablesManager.h"
#include "game/play/FoundObjects.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

// Handles the finds of a hard challenge as events: while the component is enabled, each raised
// type and id reaches OnCollected, which marks the object in the level content, refreshes the
// panel and then the strip. Start has to run first, because it takes that content from
// GameStartManager; until then a find is only logged. InitializeAllObjs and PopulateObjs work on
// the component's own collectableObjs instead: the first stores or restores the groups through
// SaveData, the second pushes them to the scene objects and the strip.
void HardChallangeManager::OnEnable() {
    OnObjCollected.Add(this, [this](int type, int id) { OnCollected(type, id); });
}

void HardChallangeManager::OnDisable() { OnObjCollected.Remove(this); }

void HardChallangeManager::Start() {
    GameManager* gm = GameManager::Instance();
    CurrentLevelNo = gm->currentLevelNo;
    InitializeGame();
    // In-challenge progress is never kept; the next save of any kind writes the empty list.
    if (SaveData::Instance) SaveData::Instance->HardLevels.clear();
    gm->isHardChallange = true;
    // Taken once and not refreshed, so GameStartManager must have created the level before this
    // runs.
    Collectablesmanager = GameStartManager::instance ? GameStartManager::instance->_CollectableManager.get() : nullptr;
}

void HardChallangeManager::InitializeGame() { GameInitializer::InitializeGame(); }

void HardChallangeManager::OnCollected(int type, int id) {
    eng::Log::Info(eng::TextFormat::Format("value for Type is {0} and ID {1}", type, id));
    if (!Collectablesmanager) return;
    std::vector<CollectableObjs>& kinds = Collectablesmanager->collectableObjs;
    // Both numbers are used directly as indices, so with 4 kinds only types 0 to 3 pass, and
    // anything else changes nothing.
    if (type < 0 || type >= static_cast<int>(kinds.size())) return;
    CollectableObjs& g = kinds[type];
    if (id < 0 || id >= static_cast<int>(g.AllObjs.size())) return;

    Obj& found = g.AllObjs[id];
    found.isCollected = true;
    // The count rises without a look at isCollected, so the sender must raise the event once per
    // object.
    g.totalCollectedItems += 1;
    FoundObjects::Show(g, found, iconImage, nameText, counterText, tickMark);

    for (const eng::Ref<ScrollViewItem>& entry : Collectablesmanager->SVitems)
        if (entry && entry->typeForStart == type) entry->UpdateUiInScrollView(g.totalCollectedItems);

    found.CheckForIsCollected();
}

void HardChallangeManager::InitializeAllObjs() {
    const std::shared_ptr<SaveData> save = SaveData::Instance;
    if (!save) {
        eng::Log::Error("SaveData not Initialized");
        return;
    }
    // With CurrentLevelNo 0 and an empty list, 0 < 1 holds, so a record is appended and saved;
    // with one record present the restore below runs instead.
    if (static_cast<int>(save->HardLevels.size()) < CurrentLevelNo + 1) {
        // The same objects: the record's references point at the live level.
        LevelSaveData record = FoundObjects::Record(collectableObjs, simpleLvlSViewItems);
        save->HardLevels.push_back(std::move(record));
        Tolm_SaveLoad::SaveProgress();
        return;
    }

    const int level = GameManager::Instance()->currentLevelNo;
    if (level < 0 || level >= static_cast<int>(save->HardLevels.size())) return;
    const LevelSaveData& r = save->HardLevels[level];
    // Only the common length is copied: 5 saved groups against 4 in the scene restore 4.
    const size_t groups = std::min(r.allObjs.size(), collectableObjs.size());
    for (size_t i = 0; i < groups; ++i) {
        const CollectableObjs& from = r.allObjs[i];
        CollectableObjs& to = collectableObjs[i];
        // Values are copied one by one so that the scene's own object references stay in place.
        to._typeName = from._typeName;
        to.type = from.type;
        to.totalCollectedItems = from.totalCollectedItems;
        const size_t objects = std::min(from.AllObjs.size(), to.AllObjs.size());
        for (size_t j = 0; j < objects; ++j) {
            to.AllObjs[j].id = from.AllObjs[j].id;
            to.AllObjs[j].isCollected = from.AllObjs[j].isCollected;
        }
    }
}

void HardChallangeManager::PopulateObjs() {
    for (size_t i = 0; i < collectableObjs.size(); ++i) {
        const CollectableObjs& group = collectableObjs[i];
        // The strip list may be shorter than the groups or have empty slots; the objects of such a
        // group are still set up below.
        if (i < simpleLvlSViewItems.size() && simpleLvlSViewItems[i]) {
            simpleLvlSViewItems[i]->typeForStart = group.type;
            simpleLvlSViewItems[i]->UpdateUiInScrollView(group.totalCollectedItems);
        }
        for (const Obj& record : group.AllObjs) {
            if (record.clickAbleObject) {
                record.clickAbleObject->type = group.type;
                record.clickAbleObject->ID = record.id;
            }
            if (record.obj) record.obj->SetActive(!record.isCollected);
        }
    }
}
