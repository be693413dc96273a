// FingerGestures: the queue of timed finger events and the three gestures.
#include "game/autoplay/FingerGestures.h"

#include "platform/input/Input.h"

void FingerGestures::Queue(eng::InputEvent::Type type, eng::Vector2 screen, int delay) {
    Pending p;
    p.delay = delay;
    p.event.type = type;
    p.event.fingerId = 0;
    p.event.position = screen;
    pending_.push_back(p);
}

void FingerGestures::Tap(eng::Vector2 screen) {
    Queue(eng::InputEvent::Type::FingerDown, screen, 0);
    Queue(eng::InputEvent::Type::FingerUp, screen, kTapHoldFrames);
}

void FingerGestures::Drag(eng::Vector2 from, eng::Vector2 to) {
    Queue(eng::InputEvent::Type::FingerDown, from, 0);
    for (int i = 1; i <= kDragMoves; ++i) {
        const float t = static_cast<float>(i) / kDragMoves;
        Queue(eng::InputEvent::Type::FingerMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, 1);
    }
    // The finger lifts while still moving: a release where it last rested would read as a
    // still tap (and cost a move in a doodle level).
    const eng::Vector2 step{(to.x - from.x) / kDragMoves, (to.y - from.y) / kDragMoves};
    Queue(eng::InputEvent::Type::FingerUp, {to.x + step.x, to.y + step.y}, 1);
}

void FingerGestures::Wheel(eng::Vector2 at, float steps) {
    // The mouse wheel over the picture, as a desktop player zooms.
    Queue(eng::InputEvent::Type::MouseMove, at, 0);
    Queue(eng::InputEvent::Type::Wheel, at, 1);
    pending_.back().event.wheel = steps;
}

bool FingerGestures::Pump(eng::Input& input) {
    if (pending_.empty()) return false;
    if (pending_.front().delay > 0) {
        --pending_.front().delay;
        return false;
    }
    do {
        input.Push(pending_.front().event);
        pending_.pop_front();
    } while (!pending_.empty() && pending_.front().delay == 0);
    return pending_.empty();
}
