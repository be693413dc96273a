// Input: the engine service that turns the raw pointer events a backend pushes into the
// per-frame pointer state the game reads. Events queue up between frames and are applied
// in the Input phase, so everything a component sees stays the same for the whole frame.
//
// Decisions:
// - Each pointer (the mouse, every finger) shows at most one edge per frame: a down and an
//   up that arrive before the same frame (a very quick tap) show as a press in one frame
//   and the release in the next. Later events of a deferred pointer wait with it, so the
//   order of each pointer's events is kept.
// - The primary pointer is the finger that touched down while no other finger was down,
//   until it lifts (fingers joining or staying after it never become primary, so the end
//   of a pinch is no tap); with no touch at all it is the left mouse button.
// - Backends push real touches as Finger events and the mouse as Mouse events; mouse
//   events synthesised from touches must not be pushed as well.
// - Whether the pointer is over a UI element is asked of a hook the UI toolkit sets.
// - A layer drawn above the whole game (a full-screen ad) can claim the pointer: it reads
//   the frame's pointer first, then claims it, and from then until every finger and the
//   mouse button are up the pointer, the touches and the wheel read as idle to everyone, so
//   neither the press nor its release reaches what lies under the layer.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector2.h"
#include "platform/input/InputEvent.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;                       // identity from the backend
    Vector2 position;                       // screen pixels, origin bottom-left, y up
    Vector2 deltaPosition;                  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;   // what happened this frame
};

class Input : public EngineService {
public:
    explicit Input(Engine& engine);

    // The Input service of the current engine.
    static Input& Current();

    // Queues one backend event; it takes effect at the next Input phase.
    void Push(const InputEvent& event);
    // Applies the queued events for a new frame (the Input phase calls this).
    void OnPhase(FramePhase phase) override;

    // Primary pointer, for this frame.
    bool GetPointerDown() const { return pointerDown_ && !claimed_; }  // went down this frame
    bool GetPointer() const { return pointerHeld_ && !claimed_; }      // held this frame (also the frame it went down)
    bool GetPointerUp() const { return pointerUp_ && !claimed_; }      // released this frame
    Vector2 pointerPosition() const { return pointerPosition_; }  // screen pixels, last known

    // Every touch of this frame, in the order they began; an ended touch shows for one frame.
    int touchCount() const { return claimed_ ? 0 : static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;  // index in [0, touchCount())

    // Mouse.
    Vector2 mousePosition() const { return mousePosition_; }
    float mouseScrollDelta() const { return claimed_ ? 0 : wheel_; }  // wheel steps this frame, positive away from the user
    bool mouseButtonHeld() const { return mouseHeld_ && !claimed_; }

    // Takes the pointer from this moment until everything is released (see the header note).
    void Claim() { claimed_ = true; }
    bool claimed() const { return claimed_; }

    // UI hit test: the UI toolkit registers a hook answering whether a screen point is over
    // one of its elements; without a hook nothing is.
    void SetUiHitTest(std::function<bool(Vector2 screen)> hook) { uiHitTest_ = std::move(hook); }
    bool IsPointerOverUI() const { return IsPointOverUI(pointerPosition_); }
    bool IsPointOverUI(Vector2 screen) const { return uiHitTest_ && uiHitTest_(screen); }

    // Forgets every touch, the held mouse button and queued events (focus lost, tests).
    void Reset();

private:
    struct Finger {
        Touch touch;        // state shown this frame
        Vector2 lastFrame;  // position at the end of the previous frame
    };

    void BeginFrame();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    Finger* FindFinger(int id);
    void UpdatePrimary();

    Engine& engine_;                             // owner
    std::deque<InputEvent> queue_;               // pushed, not yet applied
    std::vector<Finger> fingers_;                // touches in the order they began
    std::vector<Touch> touches_;                 // this frame's view of fingers_
    bool primaryIsTouch_ = false;                // the primary pointer is a finger
    int primaryFinger_ = 0;                      // its id when primaryIsTouch_
    bool mouseHeld_ = false;                     // left button down
    bool mouseDownEdge_ = false;                 // went down this frame
    bool mouseUpEdge_ = false;                   // released this frame
    Vector2 mousePosition_;                      // last mouse position
    float wheel_ = 0;                            // wheel steps this frame
    bool pointerDown_ = false;                   // primary pointer edges and state
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    Vector2 pointerPosition_;                    // primary pointer position
    std::function<bool(Vector2)> uiHitTest_;     // set by the UI toolkit
    bool claimed_ = false;                       // a layer above the game holds the pointer
};

}  // namespace eng
