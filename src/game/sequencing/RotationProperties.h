// RotationProperties: how MRS_Manager rotates its object (target angles, timing, looping and
// the pause before each loop cycle, fixed or drawn at random). Set in the scene.
#pragma once

#include "game/sequencing/MRS_Types.h"
#include "platform/core/Vector3.h"

struct RotationProperties {
    enum class RotateNow { no = 0, yes = 1 };
    enum class RotationType { angle = 0, rotations = 1 };
    using EaseType = MRS_EaseType;
    using LoopType = MRS_LoopType;

    RotateNow rotateNow = RotateNow::no;                  // the motion runs
    EaseType easeType = EaseType::linear;                 // curve of each pass
    LoopType loopType = LoopType::none;                   // repetition
    RotationType rotationType = RotationType::angle;      // only angle starts a rotation
    eng::Vector3 rotationAngle;                           // target angles in degrees
    float rotationTime = 0;                               // seconds per pass
    bool isLocal = false;                                 // angles are relative to the parent
    bool ignoreTimeScale = false;                         // real time; no pauses are set
    bool fixRotationDelay = false;                        // a fixed pause before every cycle
    float fixRotationDelayValue = 0;                      // seconds
    bool randomRotationDelay = false;                     // a pause drawn anew for every cycle
    float minRotationDelayValue = 0;                      // seconds
    float maxRotationDelayValue = 0;                      // seconds
    bool isStyleChanged = false;                          // designer aid, not read at run time
    bool isFixOrRandomRotation = false;                   // designer aid, not read at run time
    bool isLoop = false;                                  // designer aid, not read at run time

    // Designer hooks keeping the fixed and random pause exclusive.
    void OnFixChange() { randomRotationDelay = false; }
    void OnRandomChange() { fixRotationDelay = false; }
};
