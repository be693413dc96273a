// Slider: a value between minValue and maxValue shown by a fill rectangle whose anchors
// span the value's fraction of its parent (the fill area). Display only: the game sets the
// value; the fill follows every frame before drawing, or at once through SetValue.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Slider : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;                      // value at an empty fill
    float maxValue = 1;                      // value at a full fill
    float value = 0;                         // current value (clamped into the range when shown)
    Ref<RectTransform> fillRect;             // stretched to the value's fraction of its parent
    Direction direction = Direction::LeftToRight;  // where the fill grows from

    void SetValue(float v);                  // clamps, stores and updates the fill
    float normalizedValue() const;           // 0..1 share of the range (0 for an empty range)
    void UpdateVisuals();                    // applies value to the fill

protected:
    void LateUpdate() override { UpdateVisuals(); }
};

}  // namespace eng
