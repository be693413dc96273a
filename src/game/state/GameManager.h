// GameManager: the one process-wide record of the current play (which level of which mode,
// how far it has progressed, the flags components consult, run-time copies of the help counts).
// A plain object, not a scene object: created on the first call of Instance(), it outlives every
// scene load and is never persisted as a whole. Fields are read and written directly.
#pragma once

#include <memory>

#include "game/state/LevelMode.h"
#include "platform/core/FieldVisitor.h"

class GameManager {
public:
    // The single object, created on first use; the pointer stays valid for the whole process.
    static GameManager* Instance();

    inline static std::unique_ptr<GameManager> instance;  // the object Instance() returns

    int currentLevelNo = 0;                     // level (or challenge) index within its list
    bool isSaveDataTesting = false;             // progress goes to the save file instead of the preference store
    int CurrentLvlUnloakedArea = 0;             // highest open area of the current level
    int CurrentLvlTotalObjCollected = 0;        // objects collected in the current level
    bool isTutorial = true;                     // the first-play tutorial is running
    bool isShowingUI = false;                   // a tutorial overlay is up; presses on the picture are ignored
    bool PowerUpIsActive = false;               // a glass or compass help is in progress
    int TotalMagnifiGlassCounter = 0;           // run-time copy of SaveData::MGlassHelpCount
    int TotalCampassCounter = 0;                // run-time copy of SaveData::CampassHelpCount
    int TotalTimerCounter = 0;                  // run-time copy of SaveData::TimerHelpCout
    bool IsResetLevl = false;                   // restart the current level from scratch when it starts
    bool startAdTimer = false;                  // the in-level interstitial timer runs
    bool isVibrate = true;                      // haptic feedback is given
    bool isChallageMode = false;                // the gameplay scene is a challenge scene
    bool isHardChallange = true;                // the current challenge is the hard challenge
    bool IsDoodleArt = false;                   // the current level is a doodle-art level
    LevelMode _LevelMode = LevelMode::BasicLevel;  // mode of the current level
    bool PlayUserChoiseLevel = false;           // the level to play was picked in the home menu
    bool Initialized = false;                   // progress has been loaded in this process

    // Every field in declaration order, for the state dump of the executable.
    void VisitFields(eng::FieldVisitor& v);
};
