// ScaleProperties: how MRS_Manager scales its object (target scale, timing, looping and the
// pause before each loop cycle, fixed or drawn at random). Set in the scene.
#pragma once

#include "game/sequencing/MRS_Types.h"
#include "platform/core/Vector3.h"

struct ScaleProperties {
    enum class ScaleNow { no = 0, yes = 1 };
    using EaseType = MRS_EaseType;
    using LoopType = MRS_LoopType;

    ScaleNow scaleNow = ScaleNow::no;      // the motion runs
    EaseType easeType = EaseType::linear;  // curve of each pass
    LoopType loopType = LoopType::none;    // repetition
    eng::Vector3 scaleValue;               // target local scale
    float scaleTime = 0;                   // seconds per pass
    bool isLocal = false;                  // passed to the tween (scale is always local)
    bool ignoreTimeScale = false;          // real time; no pauses are set
    bool fixScaleDelay = false;            // a fixed pause before every cycle
    float fixScaleDelayValue = 0;          // seconds
    bool randomScaleDelay = false;         // a pause drawn anew for every cycle
    float minScaleDelayValue = 0;          // seconds
    float maxScaleDelayValue = 0;          // seconds
    bool isPingPong = false;               // designer aid, not read at run time

    // Designer hooks keeping the fixed and random pause exclusive.
    void OnFixChange() { randomScaleDelay = false; }
    void OnRandomChange() { fixScaleDelay = false; }
};
