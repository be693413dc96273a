// Graphic: shared parts of drawn UI elements.
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() { return RectTransform::Ensure(gameObject()); }

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

Color Graphic::DrawColor(float alpha) const {
    Color c = color * stateTint_;
    c.a *= alpha;
    return c;
}

}  // namespace eng
