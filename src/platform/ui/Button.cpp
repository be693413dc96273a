// Button: click rule and state tint.
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// A press that lands while the button is locked is not recorded, so unlocking it mid-press does
// not show it as held.
void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Checked again here, because the button may have been locked since the press.
    if (IsInteractable()) onClick.Invoke();
}

void Button::Awake() {
    RectTransform::Ensure(gameObject());
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

// Reapplied each frame to pick up changes to the flags, colours or canvas groups, which do not
// notify the button.
void Button::LateUpdate() { ApplyTint(); }

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic) g->SetStateTint(normalColor);
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic;
    if (!g) return;
    // The disabled tint wins even while pressed.
    if (!IsInteractable()) g->SetStateTint(disabledColor);
    else g->SetStateTint(pressed_ ? pressedColor : normalColor);
}

}  // namespace eng
