// MRS_Manager: parameter-table move, rotate and scale tweens with fixed or random loop pauses.
#include "game/sequencing/MRS_Manager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/ParamTween.h"

// Starts up to three tweens on its own object and steers the pauses between their cycles. Each
// chosen motion raises two flags, starts its tween from its record and launches a routine; all
// three motions share PauseRoutine, which reaches their fields through pointers. Routine and tween
// meet in moveTween, rotateTween and scaleTween, which Start fills only after the motions have
// begun, so the routine has to cope with a null reference until then.
void MRS_Manager::OnEnable() {
    if (isOnEnable) StartMotions(true);
}

void MRS_Manager::Start() {
    // Has to come before the lookup below, which is meant to find the tweens this call starts;
    // with isOnEnable, OnEnable has already started them.
    if (!isOnEnable) StartMotions(false);
    for (eng::ParamTweenComponent* t : eng::ParamTween::Components(gameObject())) {
        if (t->type == "move") moveTween = t;
        else if (t->type == "rotate") rotateTween = t;
        else if (t->type == "scale") scaleTween = t;
    }
}

void MRS_Manager::StartMotions(bool onEnable) {
    if (movementProps.moveNow == MovementProperties::MoveNow::yes) {
        if (onEnable) {
            // Runs before InitializeMove, whose moveFrom jump would otherwise be recorded as the
            // start. With a start x of 2 and a moveFrom x of 5, the first enable stores 2; a later
            // one goes back to 2, then jumps to 5.
            if (isInitialized) {
                PlaceAt(tempPos, movementProps.isLocal);
            } else {
                isInitialized = true;
                tempPos = movementProps.isLocal ? transform().localPosition : transform().position();
            }
        }
        InitializeMove();
    }
    if (rotationProps.rotateNow == RotationProperties::RotateNow::yes) InitializeRotate();
    if (scaleProps.scaleNow == ScaleProperties::ScaleNow::yes) InitializeScale();
}

void MRS_Manager::PlaceAt(const eng::Vector3& position, bool local) {
    if (local) transform().localPosition = position;
    else transform().SetPosition(position);
}

void MRS_Manager::InitializeMove() {
    if (movementProps.moveFrom) PlaceAt(movementProps.moveFromPosition, movementProps.isLocal);
    // Both flags go up before the routine starts: a false canMove would end its loop at once, and
    // a false setMoveDelay would block the random draw.
    canMove = true;
    setMoveDelay = true;
    MovementHandler();
    StartCoroutine(MovementDelayManager());
}

void MRS_Manager::InitializeRotate() {
    canRorate = true;
    setRotationDelay = true;
    RotationHandler();
    StartCoroutine(RotationDelayManager());
}

void MRS_Manager::InitializeScale() {
    canScale = true;
    setScaleDelay = true;
    ScaleHandler();
    StartCoroutine(ScaleDelayManager());
}

void MRS_Manager::MovementHandler() {
    const MovementProperties& p = movementProps;
    // Arguments alternate between parameter name and value, so they must be added or removed in
    // pairs. The bare isLocal and ignoreTimeScale are name strings held by this class; the ones
    // behind p are the values.
    eng::ParamTween::MoveTo(gameObject(),
                            eng::ParamTween::Hash(xAxis, p.moveToPosition.x, yAxis, p.moveToPosition.y, zAxis,
                                                  p.moveToPosition.z, tweenTime, p.moveTime, isLocal, p.isLocal,
                                                  ignoreTimeScale, p.ignoreTimeScale, easeType, MRS_Name(p.easeType),
                                                  loopType, MRS_Name(p.loopType)));
}

void MRS_Manager::RotationHandler() {
    const RotationProperties& p = rotationProps;
    if (p.rotationType != RotationProperties::RotationType::angle) return;
    eng::ParamTween::RotateTo(gameObject(),
                              eng::ParamTween::Hash(xAxis, p.rotationAngle.x, yAxis, p.rotationAngle.y, zAxis,
                                                    p.rotationAngle.z, tweenTime, p.rotationTime, isLocal, p.isLocal,
                                                    ignoreTimeScale, p.ignoreTimeScale, easeType,
                                                    MRS_Name(p.easeType), loopType, MRS_Name(p.loopType)));
}

void MRS_Manager::ScaleHandler() {
    const ScaleProperties& p = scaleProps;
    eng::ParamTween::ScaleTo(gameObject(),
                             eng::ParamTween::Hash(xAxis, p.scaleValue.x, yAxis, p.scaleValue.y, zAxis,
                                                   p.scaleValue.z, tweenTime, p.scaleTime, isLocal, p.isLocal,
                                                   ignoreTimeScale, p.ignoreTimeScale, easeType, MRS_Name(p.easeType),
                                                   loopType, MRS_Name(p.loopType)));
}

eng::Routine MRS_Manager::MovementDelayManager() {
    const MovementProperties& p = movementProps;
    // Filled by position: two swapped pointers of the same type would still compile. They point
    // into this component, so changed record values are seen on the routine's next pass.
    return PauseRoutine({&canMove, &setMoveDelay, &moveTween, &p.fixMoveDelay, &p.fixMoveDelayValue,
                         &p.randomMoveDelay, &p.minMoveDelayValue, &p.maxMoveDelayValue, &p.moveTime,
                         &p.ignoreTimeScale});
}

eng::Routine MRS_Manager::RotationDelayManager() {
    const RotationProperties& p = rotationProps;
    return PauseRoutine({&canRorate, &setRotationDelay, &rotateTween, &p.fixRotationDelay, &p.fixRotationDelayValue,
                         &p.randomRotationDelay, &p.minRotationDelayValue, &p.maxRotationDelayValue, &p.rotationTime,
                         &p.ignoreTimeScale});
}

eng::Routine MRS_Manager::ScaleDelayManager() {
    const ScaleProperties& p = scaleProps;
    return PauseRoutine({&canScale, &setScaleDelay, &scaleTween, &p.fixScaleDelay, &p.fixScaleDelayValue,
                         &p.randomScaleDelay, &p.minScaleDelayValue, &p.maxScaleDelayValue, &p.scaleTime,
                         &p.ignoreTimeScale});
}

eng::Routine MRS_Manager::PauseRoutine(PauseFields f) {
    if ((!*f.fix && !*f.random) || *f.ignoreTimeScale) co_return;
    while (*f.can) {
        // A fixed pause wins when both flags are set, but a fixed value of 0 falls through to the
        // random branch.
        if (*f.fix && *f.fixValue > 0) {
            // Set once: the tween waits this pause before every restart.
            co_await eng::WaitForSeconds(0.05);
            // Read after the wait, which gives Start time to fill the reference. The loop ends
            // after this pass even if it is still null.
            if (eng::ParamTweenComponent* t = *f.tween) t->delay = *f.fixValue;
            *f.can = false;
            co_await eng::NextFrame();
        } else if (*f.random && *f.minValue >= 0 && *f.maxValue > 0) {
            eng::ParamTweenComponent* t = *f.tween;
            if (*f.setDelay && t) {
                *f.setDelay = false;
                // The added 0.01 stretches the upper end: limits of 1 and 2 draw from 1 to 2.01.
                float r = eng::Random::Range(*f.minValue, *f.maxValue + 0.01f);
                t->delay = r;
                // Sleeps through one pause and one pass, so draws keep step with the cycles: r =
                // 1.5 with 2 seconds per pass wakes after 3.5 s.
                co_await eng::WaitForSeconds(r + *f.passTime);
                *f.setDelay = true;
                co_await eng::NextFrame();
            } else {
                co_await eng::NextFrame();
            }
        } else {
            *f.can = false;
            co_await eng::NextFrame();
        }
    }
}
