// Button: a clickable UI control. A click (press and release over this button) raises
// onClick, the scene-bound call list, whose plain listeners serve C++ callers
// (onClick.AddListener). The target graphic shows the state: darkened while pressed,
// greyed and faded while not interactable (a tint on top of its own colour).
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

    bool pressed_ = false;  // held since a press on this button
};

}  // namespace eng
