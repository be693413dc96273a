// FingerGestures: the finger events of the built-in players' gestures, pushed into the
// engine's Input service one frame at a time as a backend would: a tap is a finger down and,
// a few frames later, up at the same point (a quick, still tap); a drag moves one step a
// frame and lifts while still moving; a zoom is a few mouse-wheel steps over a point.
#pragma once

#include <deque>

#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace eng {
class Input;
}

class FingerGestures {
public:
    static constexpr int kTapHoldFrames = 3;  // frames between a tap's down and up (well under 0.5 s)
    static constexpr int kDragMoves = 10;     // finger moves of one drag, one per frame

    void Tap(eng::Vector2 screen);
    void Drag(eng::Vector2 from, eng::Vector2 to);
    void Wheel(eng::Vector2 at, float steps);  // positive steps zoom in
    bool Busy() const { return !pending_.empty(); }
    void Clear() { pending_.clear(); }
    // Pushes the events due this frame; true when the gesture's last event went out now.
    bool Pump(eng::Input& input);

private:
    struct Pending {
        int delay;              // frames after the previous event
        eng::InputEvent event;  // what to push
    };
    void Queue(eng::InputEvent::Type type, eng::Vector2 screen, int delay);

    std::deque<Pending> pending_;  // events still to push
};
