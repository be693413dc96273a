// MRS_Manager: moves, rotates and scales the object it sits on through parameter-table
// tweens, one tween per motion, each described by its own record. A looping motion can pause
// before every cycle: a fixed pause is set once on the tween (the library waits it before each
// restart); a random pause is drawn anew for every cycle. Pauses are timed in game time, and a
// motion that ignores the time scale gets none.
//
// Start: with isOnEnable the motions start each time the component is enabled (and the object
// is put back at its remembered start position first); otherwise once, before the first frame.
// The tweens on the object are looked up once, before the first frame.
//
// The scene fills: isOnEnable, movementProps, rotationProps, scaleProps. Nothing binds to its
// operations; the records' OnFixChange / OnRandomChange are designer hooks.
#pragma once

#include <string>

#include "game/sequencing/MovementProperties.h"
#include "game/sequencing/RotationProperties.h"
#include "game/sequencing/ScaleProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "platform/tween/ParamTweenComponent.h"

class MRS_Manager : public eng::Component {
public:
    bool isOnEnable = false;           // start the motions on every enable instead of once
    MovementProperties movementProps;  // the move
    RotationProperties rotationProps;  // the rotation
    ScaleProperties scaleProps;        // the scale
    bool canMove = false;              // the move's pause routine is running
    bool canRorate = false;            // the rotation's pause routine is running
    bool canScale = false;             // the scale's pause routine is running
    bool setMoveDelay = false;         // a random move pause may be drawn for the next cycle
    bool setRotationDelay = false;     // a random rotation pause may be drawn for the next cycle
    bool setScaleDelay = false;        // a random scale pause may be drawn for the next cycle
    bool isInitialized = false;        // tempPos holds the starting position
    std::string xAxis = "x";           // parameter names passed to the tweens
    std::string yAxis = "y";
    std::string zAxis = "z";
    std::string easeType = "easetype";
    std::string isLocal = "islocal";
    std::string tweenTime = "time";
    std::string loopType = "loopType";
    std::string ignoreTimeScale = "ignoretimescale";
    eng::Ref<eng::ParamTweenComponent> moveTween;    // found on the object before the first frame
    eng::Ref<eng::ParamTweenComponent> rotateTween;
    eng::Ref<eng::ParamTweenComponent> scaleTween;
    eng::Vector3 tempPos;     // remembered starting position (parent space when movementProps.isLocal)
    eng::Vector3 tempAngles;  // not used
    eng::Vector3 tempScale;   // not used

    // Set the motion's flags, start its tween and its pause routine (move: from its start first).
    void InitializeMove();
    void InitializeRotate();
    void InitializeScale();

    // Start the motion's tween from its record; the rotation only with RotationType::angle.
    void MovementHandler();
    void RotationHandler();
    void ScaleHandler();

    // Pause routines: set the fixed pause once, or draw a random pause for every cycle.
    eng::Routine MovementDelayManager();
    eng::Routine RotationDelayManager();
    eng::Routine ScaleDelayManager();

protected:
    void OnEnable() override;
    void Start() override;

private:
    // What one pause routine reads and writes (the fields of one motion).
    struct PauseFields {
        bool* can;                                 // canMove / canRorate / canScale
        bool* setDelay;                            // setMoveDelay / ...
        eng::Ref<eng::ParamTweenComponent>* tween; // moveTween / ...
        const bool* fix;                           // fixed pause wanted
        const float* fixValue;                     // its length
        const bool* random;                        // random pause wanted
        const float* minValue;                     // its range
        const float* maxValue;
        const float* passTime;                     // seconds per pass
        const bool* ignoreTimeScale;               // no pauses at all
    };
    eng::Routine PauseRoutine(PauseFields f);
    void StartMotions(bool onEnable);
    void PlaceAt(const eng::Vector3& position, bool local);
};
