// LevelManager: keeps the collection state of the basic, doodle or premium level being played.
// At start it joins the live kinds and objects of the level (handed over by the game start)
// with the level's record in SaveData: it creates the record on the first visit, restores the
// found objects on later visits, or resets the record when a restart was asked for; then it
// shows or hides every object. It handles OnObjCollected: marks the object, updates the
// counters, the found-object display, the strip entry and the stored record.
//
// Records are kept at the index of their level number in the mode's list (a gap before a
// level visited out of order is filled with empty records). Each record names the level it
// belongs to (contentId, the template's content path the game start created); a stored
// record is applied only when it names the live level (or names none, as older saves) and
// its kinds and objects fit it (see RecordFits). A record that is not the live level's is
// replaced by a fresh one that keeps its completion and picked-up special items; the level's
// stored counters then follow the fresh record, and what was dropped is logged. With no
// live kinds handed over (the challenge scenes) the records are never touched.
//
// Scene data: iconImage, nameText, counterText, tickMark and the nine help-button pieces.
// Handed over by the game start: collectableObjs, simpleLvlSViewItems.
// Scene binds: MGlassHelp(), CompasHelp() (HUD buttons). The area manager calls PopulateObjs().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/StartOrder.h"
#include "game/hud/ScrollViewItem.h"
#include "game/state/CollectableObjs.h"
#include "game/state/LevelSaveData.h"
#include "game/state/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelManager : public eng::Component {
public:
    inline static eng::StaticEvent<int, int> OnObjCollected;  // (type, id) of a find in a level (OnObjectColled)

    eng::Ref<eng::Image> iconImage;        // picture of the last found object
    eng::Ref<eng::Text> nameText;          // kind name of the last found object
    eng::Ref<eng::Text> counterText;       // found count of that kind
    eng::Ref<eng::GameObject> tickMark;    // shown instead of counterText once the kind is complete
    eng::Ref<eng::GameObject> MGlassCounter;       // magnifying-glass count badge
    eng::Ref<eng::Text> MGlassCounterText;         // magnifying-glass count
    eng::Ref<eng::GameObject> MGlassCounterAdbtn;  // magnifying-glass watch-a-video button
    eng::Ref<eng::GameObject> CompassCounter;      // compass count badge
    eng::Ref<eng::Text> CompassCounterText;        // compass count
    eng::Ref<eng::GameObject> CompassCounterAdbtn; // compass watch-a-video button
    eng::Ref<eng::GameObject> TimerCounter;        // extra-time count badge
    eng::Ref<eng::Text> TimerCounterText;          // extra-time count
    eng::Ref<eng::GameObject> TimerCounterAdbtn;   // extra-time watch-a-video button
    int CurrentLevelNo = 0;                        // GameManager::currentLevelNo, taken at start
    std::vector<CollectableObjs> collectableObjs;  // live kinds of the level, in kind order
    std::vector<eng::Ref<ScrollViewItem>> simpleLvlSViewItems;  // the level's strip entries, same order
    std::shared_ptr<SaveData> _saveData;           // SaveData::Instance, taken at start

    static constexpr float HelpHandOverDelay = 2;  // seconds of game time before the help pieces go over

    int StartPriority() const override { return StartOrder::LevelManagers; }

    void InitializeGame();  // the once-per-process load of the progress
    void ResetLevel(int levelNO);
    void InitializeBasicLevelAllObjs();
    void InitializeDoodleLevelAllObjs();
    void InitializePremiumLevelAllObjs();
    void PopulateObjs();
    void OnCollected(int type, int id);
    void MGlassHelp();  // HUD button: a magnifying-glass help
    void CompasHelp();  // HUD button: a compass help

    // True when the stored record may be applied to the live kinds: it has no more kinds than
    // the live level, and every stored kind matches its live kind's type, has no more objects
    // and lists them with the live ids in order.
    static bool RecordFits(const LevelSaveData& record, const std::vector<CollectableObjs>& live);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    std::vector<LevelSaveData>* ModeRecords();     // the mode's record list; null without progress or live kinds
    LevelSaveData* RecordAt(int levelNo);          // the mode's record of that level, or null
    LevelSaveData FreshRecord();                   // a record of the live level (also sets the strip entries)
    void StoreRecord(int levelNo, LevelSaveData record);  // puts it at levelNo, filling any gap
    void InitializeStoredLevel();                  // first visit or restore of a basic or premium level
    void RestoreFrom(LevelSaveData& record);
    std::string LiveContentId() const;                    // the created level's content path, or empty
    bool IsLiveLevels(const LevelSaveData& record) const;  // it names the live level (or none) and fits it
    // fresh replaces old, a record of another level or a gap: it keeps old's completion and
    // special items, and the level's counters are set to fresh's finds.
    void KeepFromOtherRecord(const LevelSaveData& old, LevelSaveData& fresh);
    eng::Routine HandOverHelpPieces();

    // The live objects are the ones of the current record: finds change the record's object
    // flags too. True while the record at CurrentLevelNo was built from the live level here.
    bool recordSharesObjects_ = false;
};
