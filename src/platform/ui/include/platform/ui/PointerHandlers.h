// Pointer handler interfaces: a UI component that reacts to the pointer implements one of
// these next to Component. The event system finds, from the topmost graphic under the
// pointer upwards, the first object with a handler of each kind and calls every handler of
// that kind on it.
#pragma once

#include "platform/core/Vector2.h"

namespace eng {

struct PointerEventData {
    Vector2 position;       // pointer now, screen pixels
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous frame
};

// Press, release and click. A click is a press and a release over the same handler object;
// a press that turns into a drag of another object gets its release at once and no click.
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

// Dragging begins once the pointer has moved the event system's threshold from the press.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng
