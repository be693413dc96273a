// SaveMaker: level records from the templates, then the counters and lists around them.
#include "game/autoplay/SaveMaker.h"

#include <algorithm>
#include <memory>

#include "game/challenges/SpecialItem.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/play/CollectablesManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/scenes/SceneSettings.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Engine.h"
#include "platform/scene/Template.h"

namespace {

// Builds late-game progress records by writing straight into the loaded SaveData, then stores the
// result. SaveMaker::Make picks how many basic levels are done for the requested kind and calls
// RecordLevel for each in ascending order. RecordLevel instantiates the level's template, copies
// its object kinds with the right number flagged as found, and destroys the instance again. The
// special-item counts, tutorial flag, last level and lives are set around that, and
// Tolm_SaveLoad::SaveProgress runs once at the very end. The level list and the area thresholds
// both come from scenes/main.json.
constexpr int kCompleteArea = 4;  // the stored open area of a completed level

// The entry of that special item, added with count 0 when there is none.
_SpecialItem& ItemEntry(SaveData& save, const std::string& name) {
    // The returned reference points into SpecialItemHolder, so it holds only until the next call
    // that appends an entry. Callers use it at once and do not keep it.
    auto it = std::find_if(save.SpecialItemHolder.begin(), save.SpecialItemHolder.end(),
                           [&](const _SpecialItem& s) { return s.ItemName == name; });
    if (it != save.SpecialItemHolder.end()) return *it;
    _SpecialItem item;
    item.ItemName = name;
    save.SpecialItemHolder.push_back(item);
    return save.SpecialItemHolder.back();
}

// Raises each target item's count to at least count.
void SetItemCounts(SaveData& save, const std::vector<std::string>& targets, int count) {
    for (const std::string& name : targets) {
        _SpecialItem& item = ItemEntry(save, name);
        // Taking the maximum means a count already above the target is left alone: with a count of
        // 10, a stored 3 becomes 10 and a stored 12 stays 12.
        item.ItemCount = std::max(item.ItemCount, count);
    }
}

// Records basic level n as found up to `finds` (kind by kind, object by object), with every
// special item of the level picked up when `allItems`.
bool RecordLevel(eng::Engine& engine, LevelsPrefab& list, int n, int finds, bool allItems,
                 const std::vector<int>& thresholds, SaveData& save, std::string& error) {
    std::shared_ptr<eng::Template> level = list.At(n);
    if (!level) {
        error = "basic level " + std::to_string(n) + " cannot be loaded";
        return false;
    }
    eng::GameObject* go = level->Instantiate(engine);
    CollectablesManager* content = go ? go->GetComponent<CollectablesManager>() : nullptr;
    if (!content) {
        error = "basic level " + std::to_string(n) + " has no CollectablesManager";
        if (go) engine.DestroyImmediate(go);
        return false;
    }
    LevelSaveData record;
    // This budget runs across all kinds, not per kind. With finds = 5 and kinds of 3 and 4
    // objects, the first kind gets 3 flags and the second gets 2.
    int left = finds;
    for (const CollectableObjs& live : content->collectableObjs) {
        CollectableObjs kind = live;
        kind.totalCollectedItems = 0;
        for (Obj& o : kind.AllObjs) {
            // The copied entries still refer to objects of the live instance, which is destroyed
            // below, so both references are cleared before the copy goes into the record.
            o.obj.reset();
            o.clickAbleObject.reset();
            o.isCollected = left > 0;
            if (o.isCollected) {
                --left;
                ++kind.totalCollectedItems;
            }
        }
        record.allObjs.push_back(std::move(kind));
    }
    // Counts the flags really set. If the level has fewer objects than finds, some of the budget
    // is left over and the stored counter still matches the record.
    const int found = finds - left;
    // The open area is the number of leading thresholds reached. With thresholds 10, 20, 30, 40
    // and 20 finds, the loop stops at area 2 and the level is not completed; 40 finds give area 4
    // and completion.
    int area = 0;
    while (area < static_cast<int>(thresholds.size()) && found >= thresholds[static_cast<size_t>(area)]) ++area;
    record.isCompleted = area >= static_cast<int>(thresholds.size());
    record.contentId = list.Levels[static_cast<size_t>(n)].path;
    if (allItems)
        for (const eng::Ref<SpecialItem>& item : content->SpecialItems)
            if (item) {
                record.SpecialItemIndex.push_back(item->ItemIndex);
                ItemEntry(save, item->ItemName).ItemCount += 1;
            }
    // The content pointer and its special items belong to this instance, so everything needed from
    // them has to be read before this call.
    engine.DestroyImmediate(go);

    // Only grows the list, so records of later levels survive. Make fills levels from 0 upwards,
    // which keeps empty gap records from appearing among the levels it writes.
    if (static_cast<int>(save.BasicArtLevels.size()) <= n) save.BasicArtLevels.resize(static_cast<size_t>(n) + 1);
    save.BasicArtLevels[static_cast<size_t>(n)] = std::move(record);
    save.SimpleLevelTotalCollectedObj[static_cast<size_t>(n)] = found;
    save.SimpleLevelUnlockArea[static_cast<size_t>(n)] = std::min(area, kCompleteArea);
    return true;
}

}  // namespace

bool SaveMaker::Known(const std::string& kind) {
    return kind == "all-basic-done" || kind == "half-stars" || kind == "out-of-lives";
}

bool SaveMaker::Make(eng::Engine& engine, const std::string& kind, std::string& error) {
    if (!Known(kind)) {
        error = "'" + kind + "' is not one of " + Kinds;
        return false;
    }
    if (!SaveData::Instance) {
        error = "no progress record is loaded";
        return false;
    }
    SceneSettings::Main settings;
    if (!SceneSettings::Load("scenes/main.json", settings, error)) return false;
    std::shared_ptr<LevelsPrefab> basic = LevelsPrefab::Load(settings.play.simpleLevels);
    if (!basic) {
        error = "the basic level list " + settings.play.simpleLevels + " cannot be read";
        return false;
    }
    SaveData& save = *SaveData::Instance;
    const std::vector<int>& thresholds = settings.play.toUnlockAera;
    // The last threshold is the number of finds that completes a level, which relies on the list
    // being in ascending order.
    const int complete = thresholds.empty() ? 0 : thresholds.back();
    const int levels = std::min(basic->Count(), SaveData::LevelsPerMode);
    // With 25 levels, all-basic-done gives 25, half-stars gives 12 (levels 0 to 11) and
    // out-of-lives gives 1.
    const int done = kind == "all-basic-done" ? levels : kind == "half-stars" ? levels / 2 : std::min(1, levels);
    // A level that fails ends the run before SaveProgress below is reached.
    for (int n = 0; n < done; ++n)
        if (!RecordLevel(engine, *basic, n, complete, true, thresholds, save, error)) return false;
    // The level right after the completed ones gets half the finds and none of its special items.
    // The done < levels test covers an empty level list, where there is no next level.
    if (kind == "half-stars" && done < levels &&
        !RecordLevel(engine, *basic, done, complete / 2, false, thresholds, save, error))
        return false;
    save.isTutorial = false;
    // Clamped to an existing level: with all 25 done the index would be 25, so 24 is stored. An
    // empty list gives 0.
    save.LastplayedLevelnum = std::max(0, std::min(done, levels - 1));
    save.levelMode_ = LevelMode::BasicLevel;
    if (kind == "all-basic-done") SetItemCounts(save, settings.menu.premiumTargets, HomeCanvesManager::PremiumUnlockCount);
    if (kind == "half-stars") SetItemCounts(save, settings.menu.premiumTargets, HomeCanvesManager::PremiumUnlockCount / 2);
    if (kind == "out-of-lives") save.LifeCount = 0;
    Tolm_SaveLoad::SaveProgress();
    return true;
}
