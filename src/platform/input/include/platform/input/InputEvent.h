// InputEvent: one raw pointer event as a backend (SDL window, headless script, browser)
// hands it to the Input service. Positions are screen pixels, origin bottom-left, y up.
#pragma once

#include "platform/core/Vector2.h"

namespace eng {

struct InputEvent {
    enum class Type { MouseDown, MouseUp, MouseMove, Wheel, FingerDown, FingerUp, FingerMove };
    Type type = Type::MouseMove;  // what happened
    int fingerId = 0;             // touch identity (fingers only)
    Vector2 position;             // screen pixels, origin bottom-left, y up
    float wheel = 0;              // wheel steps, positive away from the user (Wheel only)
};

}  // namespace eng
