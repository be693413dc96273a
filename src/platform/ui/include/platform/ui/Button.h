// Button: a clickable UI control. A click (press and release over this button) raises
// onClick, the scene-bound call list, whose plain listeners serve C++ callers
// (onClick.AddListener). The target graphic and the button's own pieces (icon, label, plate;
// not a button inside it) show the state: darkened while pressed, greyed and faded while not
// interactable (a tint on top of their own colour), so a button on a clear plate shows its
// press too.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {

class Button : public Component, public IPointerPressHandler {
public:
    bool interactable = true;                         // reacts to the pointer
    SceneEvent onClick;                               // raised on every click
    Ref<Graphic> targetGraphic;                       // shows the state; defaults to this object's graphic
    Color normalColor = Color::white();               // tint at rest
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};       // tint while held
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};   // tint while not interactable

    // interactable, enabled on an active object, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void ApplyTint();
    void SetTint(Color tint);

    bool pressed_ = false;  // held since a press on this button
};

}  // namespace eng
