// Button: click rule and state tint.
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    // A press that lands while the button is not interactable is not remembered, so enabling it
    // under a held pointer shows normalColor.
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Asked again, because the button or a CanvasGroup above it may have been switched off since
    // the press.
    if (IsInteractable()) onClick.Invoke();
}

void Button::Awake() {
    RectTransform::Ensure(gameObject());
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Button::LateUpdate() { ApplyTint(); }

namespace {

// The tint on every graphic of the button's own pieces (not those of a button inside it).
void TintPieces(GameObject* go, Color tint, bool root) {
    // The root is exempt because it carries a Button itself; a nested one keeps its own state
    // tint.
    if (!root && go->GetComponent<Button>()) return;
    for (Graphic* g : go->GetComponents<Graphic>()) g->SetStateTint(tint);
    for (GameObject* child : go->transform().children()) TintPieces(child, tint, false);
}

}  // namespace

// EventSystem skips disabled handlers, so the release may never arrive and pressed_ is cleared
// here. SetTint is called directly because ApplyTint gives a disabled button disabledColor.
void Button::OnDisable() {
    pressed_ = false;
    SetTint(normalColor);
}

void Button::ApplyTint() {
    if (!IsInteractable()) SetTint(disabledColor);
    else SetTint(pressed_ ? pressedColor : normalColor);
}

void Button::SetTint(Color tint) {
    if (Graphic* g = targetGraphic) g->SetStateTint(tint);
    TintPieces(gameObject(), tint, true);
}

}  // namespace eng
