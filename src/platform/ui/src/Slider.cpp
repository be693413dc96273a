// Slider: value to fill anchors.
#include "platform/ui/Slider.h"

#include <algorithm>

namespace eng {

// Shows a value by setting the anchors of a fill rectangle to the matching share of its parent,
// with UpdateVisuals clamping the value first.
void Slider::SetValue(float v) {
    value = v;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Equal limits would divide by zero below.
    if (hi - lo <= 0) return 0;
    // The limits may be reversed: minValue 10, maxValue 0 and value 2.5 give -7.5 / -10 = 0.75.
    return (std::clamp(value, lo, hi) - minValue) / (maxValue - minValue);
}

void Slider::UpdateVisuals() {
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    RectTransform* fill = fillRect;
    if (!fill) return;
    float t = normalizedValue();
    switch (direction) {
        case Direction::LeftToRight: fill->SetAnchors({0, 0}, {t, 1}); break;
        case Direction::RightToLeft: fill->SetAnchors({1 - t, 0}, {1, 1}); break;
        case Direction::BottomToTop: fill->SetAnchors({0, 0}, {1, t}); break;
        case Direction::TopToBottom: fill->SetAnchors({0, 1 - t}, {1, 1}); break;
    }
}

}  // namespace eng
