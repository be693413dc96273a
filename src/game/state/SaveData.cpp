// SaveData: constructors, stored field list and the padding of indexed arrays.
#include "game/state/SaveData.h"

#include <utility>

// Builds the progress record, names its stored fields for a visitor and readies a record for play.
// Its arrays are indexed by level or challenge, so short ones are lengthened in place, and
// references to scene objects can be dropped without touching what was found. Progress() gives
// level code the arrays of one mode, so callers need not choose among the members themselves.
SaveData::SaveData() = default;

// Delegates to the default constructor first, so DoodleArtLevels, DoodleArtMaxMoves and
// hashOfSaveData, which have no parameter, keep their defaults. Containers come by value and are
// moved in, which spares a second copy.
SaveData::SaveData(std::vector<int> simpleLevelUnlockArea, int coins, std::vector<LevelSaveData> levels,
                   std::vector<LevelSaveData> hardLevels, std::vector<Challanges> easyChallanges,
                   std::vector<Challanges> hardChallanges, std::vector<int> simpleLvlObjCollected,
                   std::vector<int> spcialLvlObjCollected, bool Tutorial, int mgHelpCounter, int campasHelpCounter,
                   int timerHelpCount, bool _music, bool _sound, bool _vibrate, int _LastplayedLevelnum,
                   int _LifeCount, std::vector<Challanges> _DoodleModeChalleneges,
                   std::vector<LevelSaveData> _PremiumLevels, std::vector<int> _PremiumLevelUnlockArea,
                   std::vector<int> _PremiumLevelTotalCollectedObj, std::map<std::string, int> _SpecialItemsHOlder,
                   LevelMode _levelMode_, std::vector<_SpecialItem> _SpecialItemHolder)
    : SaveData() {
    SimpleLevelUnlockArea = std::move(simpleLevelUnlockArea);
    Coins = coins;
    BasicArtLevels = std::move(levels);
    HardLevels = std::move(hardLevels);
    EasyChallanges = std::move(easyChallanges);
    HardChallanges = std::move(hardChallanges);
    SimpleLevelTotalCollectedObj = std::move(simpleLvlObjCollected);
    // This parameter fills the doodle counts; the premium counts have their own parameter further
    // on.
    DoodleArtLevelTotalCollectedObj = std::move(spcialLvlObjCollected);
    isTutorial = Tutorial;
    MGlassHelpCount = mgHelpCounter;
    CampassHelpCount = campasHelpCounter;
    TimerHelpCout = timerHelpCount;
    Music = _music;
    sound = _sound;
    Vibrate = _vibrate;
    LastplayedLevelnum = _LastplayedLevelnum;
    LifeCount = _LifeCount;
    DoodleModeChalleneges = std::move(_DoodleModeChalleneges);
    PremiumLevels = std::move(_PremiumLevels);
    PremiumLevelUnlockArea = std::move(_PremiumLevelUnlockArea);
    PremiumLevelTotalCollectedObj = std::move(_PremiumLevelTotalCollectedObj);
    // This map is not among the fields VisitFields() passes on; the SpecialItemHolder list is.
    SpecialItemsHOlder = std::move(_SpecialItemsHOlder);
    levelMode_ = _levelMode_;
    SpecialItemHolder = std::move(_SpecialItemHolder);
}

// A visitor knows each field by the name given here, so renaming one changes the stored form. A
// member left out, such as SpecialItemsHOlder, never reaches the visitor.
void SaveData::VisitFields(eng::FieldVisitor& v) {
    v.Field("MGlassHelpCount", MGlassHelpCount);
    v.Field("CampassHelpCount", CampassHelpCount);
    v.Field("TimerHelpCout", TimerHelpCout);
    v.Field("isTutorial", isTutorial);
    v.Field("Coins", Coins);
    v.Field("SimpleLevelUnlockArea", SimpleLevelUnlockArea);
    v.Field("SimpleLevelTotalCollectedObj", SimpleLevelTotalCollectedObj);
    v.Field("PremiumLevelUnlockArea", PremiumLevelUnlockArea);
    v.Field("PremiumLevelTotalCollectedObj", PremiumLevelTotalCollectedObj);
    v.Field("DoodleArtLevelTotalCollectedObj", DoodleArtLevelTotalCollectedObj);
    v.Field("DoodleArtMaxMoves", DoodleArtMaxMoves);
    v.Field("BasicArtLevels", BasicArtLevels);
    v.Field("DoodleArtLevels", DoodleArtLevels);
    v.Field("PremiumLevels", PremiumLevels);
    v.Field("HardLevels", HardLevels);
    v.Field("EasyChallanges", EasyChallanges);
    v.Field("HardChallanges", HardChallanges);
    v.Field("DoodleModeChalleneges", DoodleModeChalleneges);
    v.Field("Music", Music);
    v.Field("sound", sound);
    v.Field("Vibrate", Vibrate);
    // Visited like the other fields, so a text made from the whole list contains the hash itself.
    v.Field("hashOfSaveData", hashOfSaveData);
    v.Field("LastplayedLevelnum", LastplayedLevelnum);
    v.Field("LifeCount", LifeCount);
    v.Field("levelMode_", levelMode_);
    v.Field("SpecialItemHolder", SpecialItemHolder);
}

namespace {
template <class T>
void PadTo(std::vector<T>& array, int length) {
    // Only grows: longer arrays keep their extra elements. New elements are value-initialized, so
    // counts start at 0 and challenges as not tried.
    if (static_cast<int>(array.size()) < length) array.resize(static_cast<size_t>(length));
}
}  // namespace

SaveData::ModeProgress SaveData::Progress(LevelMode mode) {
    switch (mode) {
        case LevelMode::PremiumLevel: return {PremiumLevels, PremiumLevelTotalCollectedObj, &PremiumLevelUnlockArea};
        // Doodle levels have no unlock areas, so the pointer is null and has to be tested before
        // use.
        case LevelMode::DoodleLevel: return {DoodleArtLevels, DoodleArtLevelTotalCollectedObj, nullptr};
        case LevelMode::BasicLevel: break;
    }
    // Also reached by a mode value outside the enum, which is treated as basic.
    return {BasicArtLevels, SimpleLevelTotalCollectedObj, &SimpleLevelUnlockArea};
}

// SaveBounds::Clamp() cuts these arrays to the same lengths, so after both each has exactly its
// full size. The lists of LevelSaveData are not padded, so an index into them still needs a check
// against their size. Growing can move the elements, so pointers to them do not survive this call.
void SaveData::PadIndexedArrays() {
    for (auto* array : {&SimpleLevelUnlockArea, &SimpleLevelTotalCollectedObj, &PremiumLevelUnlockArea,
                        &PremiumLevelTotalCollectedObj, &DoodleArtLevelTotalCollectedObj, &DoodleArtMaxMoves})
        PadTo(*array, LevelsPerMode);
    PadTo(EasyChallanges, ChallengesPerKind);
    PadTo(HardChallanges, ChallengesPerKind);
    PadTo(DoodleModeChalleneges, DoodleLevels);
}

// Keeps id and isCollected, so what was found is not lost. All four level lists are covered, and a
// new one would have to be added here.
void SaveData::DropObjectReferences() {
    for (auto* levels : {&BasicArtLevels, &DoodleArtLevels, &PremiumLevels, &HardLevels})
        for (LevelSaveData& level : *levels)
            for (CollectableObjs& kind : level.allObjs)
                for (Obj& o : kind.AllObjs) {
                    o.obj.reset();
                    o.clickAbleObject.reset();
                }
}
