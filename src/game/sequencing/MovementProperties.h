// MovementProperties: how MRS_Manager moves its object (target, timing, looping and the pause
// before each loop cycle, fixed or drawn at random). Set in the scene.
#pragma once

#include "game/sequencing/MRS_Types.h"
#include "platform/core/Vector3.h"

struct MovementProperties {
    enum class MoveNow { no = 0, yes = 1 };
    using EaseType = MRS_EaseType;
    using LoopType = MRS_LoopType;

    MoveNow moveNow = MoveNow::no;         // the motion runs
    EaseType easeType = EaseType::linear;  // curve of each pass
    LoopType loopType = LoopType::none;    // repetition
    bool moveFrom = false;                 // jump to moveFromPosition first
    eng::Vector3 moveFromPosition;         // start position
    eng::Vector3 moveToPosition;           // target position
    float moveTime = 0;                    // seconds per pass
    bool isLocal = false;                  // positions are relative to the parent
    bool ignoreTimeScale = false;          // real time; no pauses are set
    bool fixMoveDelay = false;             // a fixed pause before every cycle
    float fixMoveDelayValue = 0;           // seconds
    bool randomMoveDelay = false;          // a pause drawn anew for every cycle
    float minMoveDelayValue = 0;           // seconds
    float maxMoveDelayValue = 0;           // seconds
    bool isInLoop = false;                 // designer aid, not read at run time

    // Designer hooks keeping the fixed and random pause exclusive.
    void OnFixChange() { randomMoveDelay = false; }
    void OnRandomChange() { fixMoveDelay = false; }
};
