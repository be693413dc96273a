// ParamTweenComponent: one running parameter-table tween (move, rotate or scale), living as
// a component on the object it animates; started through ParamTween::MoveTo/RotateTo/ScaleTo.
//
// Timing: it counts time from the frame after the one it was created in, advanced by the
// ParamTweens service in the Animate phase while it is enabled on an active object (it
// pauses while its object is inactive). It first waits `delay`, reads its start values,
// then runs `time` seconds. A looping tween waits `delay` again before every further pass
// (the field is read at each restart, so a new value counts from the next restart): "loop"
// jumps back to the start values, "pingPong" runs backwards and forwards in turn. Time left
// over at the end of a pass carries into the next, at most one pass ends per frame. A tween
// without loop calls its oncomplete once and removes itself.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ParamValue.h"

namespace eng {

class ParamTweenComponent : public Component {
public:
    enum class Kind { Move, Rotate, Scale };

    std::string type;                    // "move", "rotate" or "scale"
    float delay = 0;                     // seconds waited before the first pass and every restart
    float time = 1;                      // seconds per pass
    Ease easeType = Ease::OutExpo;       // curve of each pass
    LoopType loopType = LoopType::None;  // repetition
    bool isLocal = false;                // parent space instead of world (scale is always local)
    bool ignoreTimeScale = false;        // real time instead of game time
    std::function<void()> onStart;       // when the first pass begins
    std::function<void()> onComplete;    // when a tween without loop ends

    Kind kind() const { return kind_; }
    // Target per axis; an axis not given keeps its start value.
    void SetTarget(const Vector3& to, bool x, bool y, bool z);
    Vector3 target() const { return to_; }

    bool isRunning() const { return !stopped_; }
    // Ends the tween where it is and removes the component (at the end of the frame).
    void Stop();

    // One step of the tween's clock (the ParamTweens service calls this).
    void Advance(long long frame, double gameDelta, double realDelta);

    explicit ParamTweenComponent(Kind kind);

private:
    enum class Phase { Waiting, Running };
    Vector3 Read() const;
    void Write(const Vector3& v);
    void ApplyPass(float u);  // u: progress through the current pass, 0..1
    void Begin();

    Kind kind_;                   // which property
    Vector3 to_;                  // target values (axes not given hold the start value)
    bool axis_[3] = {true, true, true};  // which target axes were given
    Vector3 from_;                // start values, read when the first pass begins
    Vector3 end_;                 // resolved end values of a pass
    Phase phase_ = Phase::Waiting;  // waiting for the delay or running a pass
    double waited_ = 0;           // seconds of the current wait
    double run_ = 0;              // seconds into the current pass
    bool begun_ = false;          // start values read, onStart called
    bool forward_ = true;         // pingPong direction of the current pass
    bool stopped_ = false;        // finished or stopped; no more steps
    long long createdFrame_ = -1; // frame whose time is not counted
    friend class ParamTween;
};

}  // namespace eng
