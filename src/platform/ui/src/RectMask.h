// RectMask: clips the drawing and the hit testing of its object's descendants to its own
// rectangle on screen (axis-aligned), through the render device's clip rectangle. Nested
// masks clip to the overlap. A scroll view's viewport carries one.
#pragma once

#include "platform/core/Component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
