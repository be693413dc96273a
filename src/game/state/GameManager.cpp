// GameManager: creation on first use and the field list of the state dump.
#include "game/state/GameManager.h"

// Creates the shared play record on demand and lists its fields for a visitor. Instance() builds a
// new object whenever the static pointer is empty, so after a reset the next call starts from the
// first values, and a pointer taken before the reset must not be used again.
GameManager* GameManager::Instance() {
    if (!instance) instance = std::make_unique<GameManager>();
    return instance.get();
}

// A field added to the class appears in the state dump only once it is added here too.
void GameManager::VisitFields(eng::FieldVisitor& v) {
    v.Field("currentLevelNo", currentLevelNo);
    v.Field("isSaveDataTesting", isSaveDataTesting);
    v.Field("CurrentLvlUnloakedArea", CurrentLvlUnloakedArea);
    v.Field("CurrentLvlTotalObjCollected", CurrentLvlTotalObjCollected);
    v.Field("isTutorial", isTutorial);
    v.Field("isShowingUI", isShowingUI);
    v.Field("PowerUpIsActive", PowerUpIsActive);
    v.Field("TotalMagnifiGlassCounter", TotalMagnifiGlassCounter);
    v.Field("TotalCampassCounter", TotalCampassCounter);
    v.Field("TotalTimerCounter", TotalTimerCounter);
    v.Field("IsResetLevl", IsResetLevl);
    v.Field("startAdTimer", startAdTimer);
    v.Field("isVibrate", isVibrate);
    v.Field("isChallageMode", isChallageMode);
    v.Field("isHardChallange", isHardChallange);
    v.Field("IsDoodleArt", IsDoodleArt);
    v.Field("_LevelMode", _LevelMode);
    v.Field("PlayUserChoiseLevel", PlayUserChoiseLevel);
    v.Field("Initialized", Initialized);
}
