/*
 * Queues raw pointer events and, once per Input phase, replays them into the finger and mouse
 * state that the getters report for the whole frame. OnPhase first clears the previous frame's
 * edges, then applies the queue in order, holding back an event that would give its pointer a
 * second edge. After that it copies fingers_ into touches_ and derives the primary pointer from
 * the result. A claim does not stop this tracking; it only makes the getters read as idle.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace eng {

namespace {
constexpr int kMouseKey = INT_MIN;  // the mouse's key among finger ids when deferring
}

Input::Input(Engine& engine) : engine_(engine) { engine.Subscribe(FramePhase::Input, this); }

Input& Input::Current() { return Engine::Current().Service<Input>(); }

void Input::Push(const InputEvent& event) { queue_.push_back(event); }

// The bound is touchCount(), which is 0 during a claim, so every index throws then.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount())
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is out of range (" +
                                std::to_string(touchCount()) + " touches)");
    return touches_[static_cast<size_t>(index)];
}

// Held pointers vanish without a release edge. The last known positions and the UI hook are kept.
void Input::Reset() {
    queue_.clear();
    fingers_.clear();
    touches_.clear();
    primaryIsTouch_ = false;
    mouseHeld_ = mouseDownEdge_ = mouseUpEdge_ = false;
    wheel_ = 0;
    pointerDown_ = pointerHeld_ = pointerUp_ = false;
    claimed_ = false;
}

void Input::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Must run before the claim test below: it removes fingers that ended last frame, so the claim
    // still hides the frame that shows the release and ends on the next one.
    BeginFrame();
    // A claim ends once the previous frame left nothing pressed.
    if (claimed_ && fingers_.empty() && !mouseHeld_) claimed_ = false;
    // What a pointer does shows on the next frames; a held one may become a long press.
    if (!queue_.empty() || !fingers_.empty() || mouseHeld_) engine_.KeepAwake();
    // Once one event of a pointer is held back, its later ones queue behind it. For down, up, move
    // of one finger in a single frame, the down applies, the up is refused and the move waits, so
    // both replay in order next frame.
    std::vector<int> blocked;  // pointers whose remaining events wait for the next frame
    std::deque<InputEvent> waiting;
    for (const InputEvent& e : queue_) {
        bool isMouse = e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseUp ||
                       e.type == InputEvent::Type::MouseMove;
        int key = isMouse ? kMouseKey : e.fingerId;
        bool isPointer = e.type != InputEvent::Type::Wheel;
        if (isPointer && std::find(blocked.begin(), blocked.end(), key) != blocked.end()) {
            waiting.push_back(e);
        } else if (!Apply(e)) {
            blocked.push_back(key);
            waiting.push_back(e);
        }
    }
    // What was held back becomes the new queue, ahead of anything pushed later.
    queue_.swap(waiting);
    touches_.clear();
    for (const Finger& f : fingers_) touches_.push_back(f.touch);
    UpdatePrimary();
}

void Input::BeginFrame() {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; }),
                   fingers_.end());
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2();
        // Baseline for this frame's delta: from x 10, moves to 12 and then 15 report 5, not 3.
        f.lastFrame = f.touch.position;
    }
    // UpdatePrimary dereferences the primary finger without a null check and relies on this flag
    // being cleared once that finger is erased.
    if (primaryIsTouch_ && !FindFinger(primaryFinger_)) primaryIsTouch_ = false;
    mouseDownEdge_ = mouseUpEdge_ = false;
    wheel_ = 0;
}

Input::Finger* Input::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::MouseDown:
        if (mouseDownEdge_ || mouseUpEdge_) return false;
        mousePosition_ = e.position;
        // A repeated down while the button is held updates the position but raises no new edge.
        if (!mouseHeld_) mouseHeld_ = mouseDownEdge_ = true;
        return true;
    case T::MouseUp:
        if (mouseDownEdge_ || mouseUpEdge_) return false;
        mousePosition_ = e.position;
        if (mouseHeld_) {
            mouseHeld_ = false;
            mouseUpEdge_ = true;
        }
        return true;
    case T::MouseMove:
        mousePosition_ = e.position;
        return true;
    case T::Wheel:
        wheel_ += e.wheel;
        return true;
    case T::FingerDown: {
        // If the same id has ended this frame, the new down waits until BeginFrame has erased the
        // old entry, so an id is never listed twice.
        if (Finger* f = FindFinger(e.fingerId)) return f->touch.phase != TouchPhase::Ended;  // duplicate down: ignored
        bool anyHeld = std::any_of(fingers_.begin(), fingers_.end(),
                                   [](const Finger& f) { return f.touch.phase != TouchPhase::Ended; });
        // A first finger right after the last one lifted this frame would give the primary
        // pointer a second edge: it waits a frame.
        if (!anyHeld && !fingers_.empty()) return false;
        Finger f;
        f.touch.fingerId = e.fingerId;
        f.touch.position = e.position;
        f.touch.phase = TouchPhase::Began;
        f.lastFrame = e.position;
        fingers_.push_back(f);
        // Only a finger landing with no other held becomes primary; one that joins a held finger
        // leaves the choice alone.
        if (!anyHeld) {
            primaryIsTouch_ = true;
            primaryFinger_ = e.fingerId;
        }
        return true;
    }
    case T::FingerUp: {
        Finger* f = FindFinger(e.fingerId);
        if (!f || f->touch.phase == TouchPhase::Ended) return true;  // unknown or repeated: ignored
        if (f->touch.phase == TouchPhase::Began) return false;       // pressed this frame: release next frame
        f->touch.position = e.position;
        // The movement up to the lift is still reported in the frame that shows the touch as
        // Ended.
        f->touch.deltaPosition = e.position - f->lastFrame;
        f->touch.phase = TouchPhase::Ended;
        return true;
    }
    case T::FingerMove: {
        Finger* f = FindFinger(e.fingerId);
        if (!f || f->touch.phase == TouchPhase::Ended) return true;
        f->touch.position = e.position;
        f->touch.deltaPosition = e.position - f->lastFrame;
        // A touch that lands and moves in one frame stays Began, so the press is not lost; its
        // position and delta still change.
        if (f->touch.phase != TouchPhase::Began)
            f->touch.phase = f->touch.deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
        return true;
    }
    }
    return true;
}

void Input::UpdatePrimary() {
    if (primaryIsTouch_) {
        const Finger* f = FindFinger(primaryFinger_);
        pointerDown_ = f->touch.phase == TouchPhase::Began;
        pointerUp_ = f->touch.phase == TouchPhase::Ended;
        // Held includes the frame of the press but not that of the release.
        pointerHeld_ = !pointerUp_;
        pointerPosition_ = f->touch.position;
    } else if (!fingers_.empty()) {
        // Fingers that stayed after the primary one lifted drive no pointer.
        pointerDown_ = pointerHeld_ = pointerUp_ = false;
    } else {
        pointerDown_ = mouseDownEdge_;
        pointerHeld_ = mouseHeld_;
        pointerUp_ = mouseUpEdge_;
        pointerPosition_ = mousePosition_;
    }
}

}  // namespace eng
