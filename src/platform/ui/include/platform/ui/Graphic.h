// Graphic: the base of every UI element that draws (Image, Text). It carries the colour,
// whether it catches the pointer (raycastTarget), and a state tint that controls such as
// Button set to show pressed or disabled states without touching the designer's colour.
// A canvas draws its graphics in hierarchy order with the alpha of the canvas groups above.
// SetHighContrast switches every element to its high-contrast look (Text and Image say
// what that is); there a control's disabled tint greys it but never fades it.
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/RenderDevice.h"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();  // tint of the element
    bool raycastTarget = true;     // catches the pointer (and so blocks what lies below)
    // false: this element and everything below it in the hierarchy are drawn and hit outside
    // the masks above it (a piece that leaves its scroll view, such as a flying icon).
    bool maskable = true;

    RectTransform* rectTransform();

    // Multiplied with color when drawing; set by controls for their visual states.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }

    // Draws the element through device; alpha comes from the canvas groups above it.
    virtual void Draw(RenderDevice& device, float alpha) = 0;

    static void SetHighContrast(bool on) { highContrast_ = on; }
    static bool HighContrast() { return highContrast_; }

protected:
    void Awake() override;
    Color DrawColor(float alpha) const;  // color x state tint, opacity x alpha
    inline static bool highContrast_ = false;  // SetHighContrast

private:
    Color stateTint_ = Color::white();  // visual state of a control
};

}  // namespace eng
