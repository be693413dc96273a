// EventSystem: the engine service that gives the pointer to the UI. In the Input phase,
// right after the Input service has applied the frame's events, it reads the primary
// pointer and dispatches press, drag and release to the topmost raycast-target graphic
// under it (through the handler interfaces of PointerHandlers.h). It also registers the hit
// test that Input::IsPointerOverUI asks.
//
// Decisions:
// - Handlers are looked up from the hit graphic upwards, so a button's label or icon
//   presses the button and a list entry drags its scroll view.
// - A press that moves dragThreshold pixels becomes a drag of the nearest drag handler; if
//   that is another object than the pressed one, the press is released at once and cannot
//   click (scrolling a list never clicks the entry under the finger).
// - Handlers are held by Ref, so one destroyed or deactivated mid-gesture is skipped.
// - Input::IsPointerOverUI answers true for the rest of the frame when the pointer was over
//   the UI as this frame's events were dispatched, so a release on a button that hides its own
//   panel is still a release over the UI for the code that asks after the UI.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {

class GameObject;
class Graphic;

class EventSystem : public EngineService {
public:
    static constexpr int kInputOrder = 10;  // after the Input service (order 0)

    explicit EventSystem(Engine& engine);

    float dragThreshold = 10;  // screen pixels a press moves before it is a drag

    // The topmost raycast-target graphic under a screen point, or nullptr.
    Graphic* RaycastTop(Vector2 screen) const;
    bool IsPointOverUI(Vector2 screen) const { return RaycastTop(screen) != nullptr; }

    GameObject* pressedObject() const { return press_.get(); }  // receiving the current press
    GameObject* draggedObject() const { return dragging_ ? drag_.get() : nullptr; }

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    void Begin(Vector2 p);
    void Move(Vector2 p);
    void End(Vector2 p);

    Engine& engine_;             // owner
    bool active_ = false;        // a press is in progress
    bool dragging_ = false;      // it has become a drag
    Ref<GameObject> press_;      // object whose press handlers got the press
    Ref<GameObject> drag_;       // object whose drag handlers get the drag
    Vector2 pressPosition_;      // where the press began
    Vector2 lastPosition_;       // pointer at the previous frame
    Vector2 dispatchPosition_;   // pointer when this frame's events were dispatched
    bool overAtDispatch_ = false;  // it was over the UI then
};

}  // namespace eng
