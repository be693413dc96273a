// Graphic: shared parts of drawn UI elements.
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() { return RectTransform::Ensure(gameObject()); }

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

Color Graphic::DrawColor(float alpha) const {
    Color tint = stateTint_;
    if (highContrast_) tint.a = 1;  // a disabled control stays as clear to see as the rest
    Color c = color * tint;
    c.a *= alpha;
    return c;
}

}  // namespace eng
