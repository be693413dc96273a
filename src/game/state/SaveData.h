// SaveData: the player's whole persisted progress, held in SaveData::Instance and changed in
// place by the code that owns each part of it, then saved whole by Tolm_SaveLoad.
// The stored text lists the fields below in declaration order (VisitFields); Instance and the
// map SpecialItemsHOlder are not part of it. Reading overlays a text onto a constructed record.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/state/Challanges.h"
#include "game/state/LevelMode.h"
#include "game/state/LevelSaveData.h"
#include "game/state/_SpecialItem.h"
#include "platform/core/FieldVisitor.h"

class SaveData {
public:
    // Lengths the game indexes by level or challenge number.
    static constexpr int LevelsPerMode = 20;
    static constexpr int ChallengesPerKind = 10;
    static constexpr int DoodleLevels = 30;

    inline static std::shared_ptr<SaveData> Instance;  // the current record (keep a copy to share it); empty until the first load

    SaveData();  // every field at its default
    // Defaults first, then the arguments in this order. DoodleArtMaxMoves keeps its fresh zeros,
    // hashOfSaveData stays empty and DoodleArtLevels stays empty (it is not an argument).
    SaveData(std::vector<int> simpleLevelUnlockArea, int coins, std::vector<LevelSaveData> levels,
             std::vector<LevelSaveData> hardLevels, std::vector<Challanges> easyChallanges,
             std::vector<Challanges> hardChallanges, std::vector<int> simpleLvlObjCollected,
             std::vector<int> spcialLvlObjCollected, bool Tutorial, int mgHelpCounter, int campasHelpCounter,
             int timerHelpCount, bool _music, bool _sound, bool _vibrate, int _LastplayedLevelnum, int _LifeCount,
             std::vector<Challanges> _DoodleModeChalleneges, std::vector<LevelSaveData> _PremiumLevels,
             std::vector<int> _PremiumLevelUnlockArea, std::vector<int> _PremiumLevelTotalCollectedObj,
             std::map<std::string, int> _SpecialItemsHOlder, LevelMode _levelMode_,
             std::vector<_SpecialItem> _SpecialItemHolder);

    int MGlassHelpCount = 1;                                         // magnifying-glass helps owned
    int CampassHelpCount = 1;                                        // compass helps owned
    int TimerHelpCout = 1;                                           // extra-time helps owned
    bool isTutorial = true;                                          // the first-play tutorial is not finished
    int Coins = 0;                                                   // reserved; stored, never changed
    std::vector<int> SimpleLevelUnlockArea = Zeros();                // per basic level: highest open area, 4 = completed
    std::vector<int> SimpleLevelTotalCollectedObj = Zeros();         // per basic level: objects collected
    std::vector<int> PremiumLevelUnlockArea = Zeros();               // per premium level: highest open area
    std::vector<int> PremiumLevelTotalCollectedObj = Zeros();        // per premium level: objects collected
    std::vector<int> DoodleArtLevelTotalCollectedObj = Zeros();      // per doodle level: collected count for unlocking
    std::vector<int> DoodleArtMaxMoves = Zeros();                    // reserved; stored, never changed
    std::vector<LevelSaveData> BasicArtLevels;                       // object record of each basic level
    std::vector<LevelSaveData> DoodleArtLevels;                      // object record of each doodle level
    std::vector<LevelSaveData> PremiumLevels;                        // object record of each premium level
    std::vector<LevelSaveData> HardLevels;                           // object records of the running hard challenge
    std::vector<Challanges> EasyChallanges = std::vector<Challanges>(ChallengesPerKind);  // balloon-pop results
    std::vector<Challanges> HardChallanges = std::vector<Challanges>(ChallengesPerKind);  // hard challenge results
    std::vector<Challanges> DoodleModeChalleneges = std::vector<Challanges>(DoodleLevels);  // per doodle level
    std::map<std::string, int> SpecialItemsHOlder;                   // unused and not stored
    bool Music = true;                                               // music setting
    bool sound = true;                                               // sound-effects setting
    bool Vibrate = true;                                             // vibration setting
    std::string hashOfSaveData;                                      // integrity hash written by every save
    int LastplayedLevelnum = -1;                                     // last started basic or premium level, -1 = none
    int LifeCount = 3;                                               // lives left for doodle levels
    LevelMode levelMode_ = LevelMode::BasicLevel;                    // mode of the last started level
    std::vector<_SpecialItem> SpecialItemHolder;                     // special item counts by name

    void VisitFields(eng::FieldVisitor& v);

    // One level mode's lists, each indexed by level number: the object records, the objects
    // collected and the highest open area (null for doodle levels, which open no areas).
    struct ModeProgress {
        std::vector<LevelSaveData>& records;
        std::vector<int>& totalCollected;
        std::vector<int>* unlockArea;
    };
    ModeProgress Progress(LevelMode mode);

    // Extends every array the game indexes by number to its indexed length with default
    // elements, so a stored text with shorter arrays cannot send a lookup out of range.
    // Longer arrays are kept as they are.
    void PadIndexedArrays();
    // Empties the scene references of every stored object record: the instance ids in a stored
    // text belong to an earlier run and must not attach a record to an unrelated live object.
    void DropObjectReferences();

private:
    static std::vector<int> Zeros() { return std::vector<int>(LevelsPerMode, 0); }
};
