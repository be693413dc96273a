// LevelManager: start sequence, record handling, populate and the collection handler of a level.
#include "game/play/LevelManager.h"

#include <algorithm>
#include <utility>

#include "game/challenges/SpecialItem.h"
#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/play/CollectablesManager.h"
#include "game/play/FoundObjects.h"
#include "game/state/GameInitializer.h"
#include "game/state/GameManager.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"

// Brings a level's live kinds and its saved record together and keeps them in step as objects are
// found. Start takes the save data, lets the level's mode restore or replace the record, and then
// has PopulateObjs show the outcome on objects and strip entries. Finds arrive through
// OnObjCollected while the component is enabled, and OnCollected updates the live kind, the
// display and the record. Type and id serve as positions in both the live lists and the record, so
// their order has to agree.
void LevelManager::OnEnable() { OnObjCollected.Add(this, [this](int type, int id) { OnCollected(type, id); }); }

void LevelManager::OnDisable() { OnObjCollected.Remove(this); }

void LevelManager::Start() {
    GameManager* gm = GameManager::Instance();
    CurrentLevelNo = gm->currentLevelNo;
    InitializeGame();
    // Taken after InitializeGame; while it is null, ModeRecords returns null and the record steps
    // below do nothing.
    _saveData = SaveData::Instance;
    // The reset comes before the mode's own step, which then finds the fresh record and restores
    // from it. The flag is cleared so that the next start does not reset again.
    if (gm->IsResetLevl) {
        ResetLevel(CurrentLevelNo);
        gm->IsResetLevl = false;
    }
    switch (gm->_LevelMode) {
        case LevelMode::PremiumLevel: InitializePremiumLevelAllObjs(); break;
        case LevelMode::DoodleLevel: InitializeDoodleLevelAllObjs(); break;
        case LevelMode::BasicLevel: InitializeBasicLevelAllObjs(); break;
    }
    // Has to follow the restore, because it reads the finds and counts put into collectableObjs
    // there.
    PopulateObjs();
    StartCoroutine(HandOverHelpPieces());
}

void LevelManager::InitializeGame() { GameInitializer::InitializeGame(); }

std::vector<LevelSaveData>* LevelManager::ModeRecords() {
    // Without live kinds (a challenge scene, where the game start hands nothing over) there is
    // no level of this manager's to keep: the records are left alone.
    if (!_saveData || collectableObjs.empty()) return nullptr;
    return &_saveData->Progress(GameManager::Instance()->_LevelMode).records;
}

// Points into the save data's list. StoreRecord may resize that list or overwrite the element, so
// use the pointer before storing, not after.
LevelSaveData* LevelManager::RecordAt(int levelNo) {
    std::vector<LevelSaveData>* list = ModeRecords();
    if (!list || levelNo < 0 || levelNo >= static_cast<int>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(levelNo)];
}

// Describes the live kinds as they are now; completion and picked-up special items have to be
// added by the caller.
LevelSaveData LevelManager::FreshRecord() {
    LevelSaveData record = FoundObjects::Record(collectableObjs, simpleLvlSViewItems);
    record.contentId = LiveContentId();
    return record;
}

void LevelManager::StoreRecord(int levelNo, LevelSaveData record) {
    std::vector<LevelSaveData>* list = ModeRecords();
    if (!list || levelNo < 0) return;
    // Element n belongs to level n: a level first visited before a lower one leaves empty
    // records for the levels in between, which their own first visit replaces.
    if (static_cast<int>(list->size()) <= levelNo) list->resize(static_cast<size_t>(levelNo) + 1);
    (*list)[static_cast<size_t>(levelNo)] = std::move(record);
    // OnCollected consults this flag before marking a doodle find in the record.
    if (levelNo == CurrentLevelNo) recordSharesObjects_ = true;
}

// Accepts a record that matches the start of the live level: 2 stored kinds fit 3 live ones if
// types and ids agree in order, but 3 stored do not fit 2. RestoreFrom indexes the live lists
// without checks and depends on this.
bool LevelManager::RecordFits(const LevelSaveData& record, const std::vector<CollectableObjs>& live) {
    if (record.allObjs.size() > live.size()) return false;
    for (size_t k = 0; k < record.allObjs.size(); ++k) {
        const CollectableObjs& stored = record.allObjs[k];
        if (stored.type != live[k].type || stored.AllObjs.size() > live[k].AllObjs.size()) return false;
        for (size_t j = 0; j < stored.AllObjs.size(); ++j)
            if (stored.AllObjs[j].id != live[k].AllObjs[j].id) return false;
    }
    return true;
}

void LevelManager::InitializeBasicLevelAllObjs() { InitializeStoredLevel(); }

void LevelManager::InitializePremiumLevelAllObjs() { InitializeStoredLevel(); }

std::string LevelManager::LiveContentId() const {
    const GameStartManager* start = GameStartManager::instance;
    return start ? start->CurrentLevelContent : std::string();
}

bool LevelManager::IsLiveLevels(const LevelSaveData& record) const {
    const std::string live = LiveContentId();
    // A missing name on either side cannot disprove the match, so the comparison of kinds and ids
    // alone decides then.
    const bool named = record.contentId.empty() || live.empty() || record.contentId == live;
    return named && RecordFits(record, collectableObjs);
}

// Restores the record if it belongs to this level, and otherwise stores a fresh one and saves. A
// record that is merely restored is not saved here.
void LevelManager::InitializeStoredLevel() {
    if (!ModeRecords()) return;
    LevelSaveData* stored = RecordAt(CurrentLevelNo);
    // An empty record is a gap left by a later level's first visit.
    if (stored && !stored->allObjs.empty() && IsLiveLevels(*stored)) {
        RestoreFrom(*stored);
        // A record of an older save is named from now on (stored with the next save).
        if (stored->contentId.empty()) stored->contentId = LiveContentId();
        return;
    }
    LevelSaveData fresh = FreshRecord();
    // Must come before StoreRecord, which replaces the element that stored points to.
    if (stored) KeepFromOtherRecord(*stored, fresh);
    StoreRecord(CurrentLevelNo, std::move(fresh));
    Tolm_SaveLoad::SaveProgress();
}

void LevelManager::KeepFromOtherRecord(const LevelSaveData& old, LevelSaveData& fresh) {
    fresh.isCompleted = old.isCompleted;
    fresh.SpecialItemIndex = old.SpecialItemIndex;
    // Counts the finds marked in the old record for the warning; the level's own counter is read
    // separately and may differ.
    int dropped = 0;
    for (const CollectableObjs& kind : old.allObjs)
        for (const Obj& o : kind.AllObjs) dropped += o.isCollected ? 1 : 0;

    // The top bar, the areas and the menu card count what the record holds: no finds. A
    // completed level keeps its state (its start offers the replay, which starts it over).
    GameManager& gm = *GameManager::Instance();
    const bool premium = gm._LevelMode == LevelMode::PremiumLevel;
    // Only basic and premium records are kept from one visit to the next.
    SaveData::ModeProgress lists = _saveData->Progress(premium ? LevelMode::PremiumLevel : LevelMode::BasicLevel);
    std::vector<int>& totals = lists.totalCollected;
    std::vector<int>& areas = *lists.unlockArea;
    const size_t n = static_cast<size_t>(CurrentLevelNo);
    // Read before the reset below, so that the warning can still give the old count.
    const int counted = n < totals.size() ? totals[n] : 0;
    const bool completed = n < areas.size() && areas[n] == 4;
    // Both lists must reach this level, or neither is changed. With 5 counted and area value 2,
    // both become 0; with area value 4 both stay. The manager's current values are cleared too, as
    // PopulateObjs compares each object's Area with CurrentLvlUnloakedArea.
    if (!completed && n < totals.size() && n < areas.size()) {
        totals[n] = 0;
        areas[n] = 0;
        gm.CurrentLvlTotalObjCollected = 0;
        gm.CurrentLvlUnloakedArea = 0;
    }
    if (old.allObjs.empty() && counted == 0) return;  // a gap: nothing was there to drop
    eng::Log::Warning(eng::TextFormat::Format(
        "LevelManager: the stored record of {0} level {1} is not the record of {2}: its {3} finds were dropped{4}, "
        "its completion and {5} picked-up special items kept",
        premium ? "premium" : "basic", CurrentLevelNo, LiveContentId().empty() ? "this level" : LiveContentId(),
        dropped, completed ? "" : eng::TextFormat::Format(" (the level counted {0})", counted),
        static_cast<int>(old.SpecialItemIndex.size())));
}

// Works in both directions: stored finds and counts go to the live kinds, and live additions go to
// the record. Call it only after RecordFits has accepted the record.
void LevelManager::RestoreFrom(LevelSaveData& record) {
    for (size_t k = 0; k < record.allObjs.size(); ++k) {
        CollectableObjs& stored = record.allObjs[k];
        CollectableObjs& live = collectableObjs[k];
        live._typeName = stored._typeName;
        live.type = stored.type;
        live.totalCollectedItems = stored.totalCollectedItems;
        for (size_t j = 0; j < stored.AllObjs.size(); ++j) {
            live.AllObjs[j].id = stored.AllObjs[j].id;
            live.AllObjs[j].isCollected = stored.AllObjs[j].isCollected;
        }
        // Objects the level gained since the record was written join it unfound.
        for (size_t j = stored.AllObjs.size(); j < live.AllObjs.size(); ++j) stored.AllObjs.push_back(live.AllObjs[j]);
    }
    // Likewise whole kinds.
    for (size_t k = record.allObjs.size(); k < collectableObjs.size(); ++k) record.allObjs.push_back(collectableObjs[k]);
}

// Finds in a doodle level do not carry over between visits: an existing record is reset at each
// start, and only a first visit stores one directly.
void LevelManager::InitializeDoodleLevelAllObjs() {
    if (!ModeRecords()) return;
    if (RecordAt(CurrentLevelNo)) {
        ResetLevel(CurrentLevelNo);
        return;
    }
    StoreRecord(CurrentLevelNo, FreshRecord());
    Tolm_SaveLoad::SaveProgress();
}

// Expects the number of the level being played, as the fresh record is copied from the live kinds
// whatever levelNO says. Completion survives in every mode, special items only in basic levels.
void LevelManager::ResetLevel(int levelNO) {
    if (!ModeRecords() || levelNO < 0) return;
    LevelSaveData fresh = FreshRecord();
    // The old record is read before StoreRecord overwrites it.
    if (const LevelSaveData* old = RecordAt(levelNO)) {
        fresh.isCompleted = old->isCompleted;
        if (GameManager::Instance()->_LevelMode == LevelMode::BasicLevel) fresh.SpecialItemIndex = old->SpecialItemIndex;
    }
    StoreRecord(levelNO, std::move(fresh));
    // The level's counter starts over with its record: a find that landed after the restart was
    // asked for, while the scene was loading again, counted there but is not in the fresh record.
    std::vector<int>& totals = _saveData->Progress(GameManager::Instance()->_LevelMode).totalCollected;
    if (levelNO < static_cast<int>(totals.size())) totals[static_cast<size_t>(levelNO)] = 0;
    Tolm_SaveLoad::SaveProgress();
}

// Sets type and ID on the tappable components, which hand them back to OnCollected with a find. An
// object is out of play when it is found or when its area is not open yet.
void LevelManager::PopulateObjs() {
    GameManager* gm = GameManager::Instance();
    const bool doodle = gm->_LevelMode == LevelMode::DoodleLevel;
    for (size_t i = 0; i < collectableObjs.size(); ++i) {
        CollectableObjs& kind = collectableObjs[i];
        if (i < simpleLvlSViewItems.size() && simpleLvlSViewItems[i]) {
            simpleLvlSViewItems[i]->typeForStart = kind.type;
            simpleLvlSViewItems[i]->UpdateUiInScrollView(kind.totalCollectedItems);
        }
        for (Obj& o : kind.AllObjs) {
            ClickAbleObject* click = o.clickAbleObject;
            if (click) {
                click->type = kind.type;
                click->ID = o.id;
            }
            // The component has its numbers by now, so a record without a scene object loses only
            // the showing and hiding.
            if (!o.obj) continue;
            // With CurrentLvlUnloakedArea at 1, an unfound object of Area 1 is shown and one of
            // Area 2 is not.
            const bool outOfPlay = o.isCollected || (click && click->Area > gm->CurrentLvlUnloakedArea);
            if (!outOfPlay) {
                o.obj->SetActive(true);
            } else if (doodle) {
                // In a doodle level the object is not deactivated: its coloured child is switched
                // on and it moves to layer 0.
                if (click && click->ColorItem) click->ColorItem->SetActive(true);
                o.obj->layer = 0;
            } else {
                o.obj->SetActive(false);
            }
        }
    }

    // Special items already picked up stay hidden; they are kept in the basic-level record
    // whatever the mode.
    GameStartManager* start = GameStartManager::instance;
    CollectablesManager* level = start ? start->_CollectableManager.get() : nullptr;
    if (!level || !_saveData) return;
    const int n = gm->currentLevelNo;
    if (n < 0 || n >= static_cast<int>(_saveData->BasicArtLevels.size())) return;
    const std::vector<int>& picked = _saveData->BasicArtLevels[static_cast<size_t>(n)].SpecialItemIndex;
    for (const eng::Ref<SpecialItem>& item : level->SpecialItems)
        if (item && std::find(picked.begin(), picked.end(), item->ItemIndex) != picked.end())
            item->gameObject()->SetActive(false);
}

// Ignores numbers outside the live lists. Each call counts one find without asking whether the
// object was marked before, so a find has to be announced once.
void LevelManager::OnCollected(int type, int id) {
    if (type < 0 || type >= static_cast<int>(collectableObjs.size())) return;
    CollectableObjs& kind = collectableObjs[static_cast<size_t>(type)];
    if (id < 0 || id >= static_cast<int>(kind.AllObjs.size())) return;
    Obj& found = kind.AllObjs[static_cast<size_t>(id)];
    found.isCollected = true;
    kind.totalCollectedItems += 1;
    // Comes after the count is raised, so the display includes this find.
    FoundObjects::Show(kind, found, iconImage, nameText, counterText, tickMark);

    // Entries are matched by typeForStart, not by position, so several entries of one kind would
    // all be updated.
    for (const eng::Ref<ScrollViewItem>& item : simpleLvlSViewItems)
        if (item && item->typeForStart == type) item->UpdateUiInScrollView(kind.totalCollectedItems);

    // May be null, and its lists are checked separately from the live ones, so a find still counts
    // on screen when there is no record for it.
    LevelSaveData* record = RecordAt(GameManager::Instance()->currentLevelNo);
    CollectableObjs* storedKind =
        record && type < static_cast<int>(record->allObjs.size()) ? &record->allObjs[static_cast<size_t>(type)] : nullptr;
    Obj* storedObj = storedKind && id < static_cast<int>(storedKind->AllObjs.size())
                         ? &storedKind->AllObjs[static_cast<size_t>(id)]
                         : nullptr;
    // Basic and premium records take both the count and the mark. A doodle record takes only the
    // mark, and only once StoreRecord has run for this level. Nothing is saved here.
    if (GameManager::Instance()->_LevelMode != LevelMode::DoodleLevel) {
        if (storedKind) storedKind->totalCollectedItems += 1;
        if (storedObj) storedObj->isCollected = true;
    } else if (storedObj && recordSharesObjects_) {
        storedObj->isCollected = true;
    }

    found.CheckForIsCollected();
}

// Runs beside the rest of the start. The help manager is looked up after the wait, so one that
// appears during the delay is still found.
eng::Routine LevelManager::HandOverHelpPieces() {
    co_await eng::WaitForSeconds(HelpHandOverDelay);
    HelpManager* help = HelpManager::instance;
    if (!help) co_return;
    help->mgCouterBG = MGlassCounter;
    help->mgCountText = MGlassCounterText;
    help->mgAdBTN = MGlassCounterAdbtn;
    help->camCouterBG = CompassCounter;
    help->campasCountText = CompassCounterText;
    help->campssAdBTN = CompassCounterAdbtn;
    help->timerCouterBG = TimerCounter;
    help->timerCountText = TimerCounterText;
    help->timerAdBTN = TimerCounterAdbtn;
    // Called last, when all the counters, texts and buttons of this scene have been handed over.
    help->UpdateUI();
}

// The button sound plays even when there is no help manager to act on the tap.
void LevelManager::MGlassHelp() {
    if (HelpManager* help = HelpManager::instance) help->MagnifyGlassHelp();
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

void LevelManager::CompasHelp() {
    if (HelpManager* help = HelpManager::instance) help->CompassHelp();
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}
