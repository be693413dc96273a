// Image: a UI picture. Shows a sprite (or a plain colour when it has none) stretched over
// its rectangle, optionally keeping the sprite's aspect, and can show only part of itself
// (fill): a horizontal or vertical bar, or a radial sweep drawn as a triangle fan around the
// centre. Radial angles are measured in the rectangle's normalised square, so a fill of 0.25
// always covers a quarter of the area whatever the aspect. A control's plate may carry
// contrastEdge: in high contrast a white band runs just inside its edge and a black band
// inside that, so the control stands out at 4.58:1 or more against whatever lies behind it
// (every colour reaches that against black or against white).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace eng {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<Sprite> sprite;           // picture; null draws plain colour
    // A content path loaded into sprite the first time the image is drawn on screen, so a
    // picture in a panel that is hidden (a menu's level cards) costs no decoding until it
    // shows (where the file is downloaded on demand, once ContentDownloads has it in place).
    // Until then the image draws nothing; ignored once sprite is set.
    std::string spriteOnFirstDraw;
    bool preserveAspect = false;              // fit the sprite inside the rectangle, centred
    FillMethod fillMethod = FillMethod::None; // how fillAmount cuts the picture
    float fillAmount = 1;                     // shown part, 0..1 (clamped when drawing)
    int fillOrigin = 0;                       // where the fill starts (see above)
    bool fillClockwise = true;                // radial sweep direction
    bool contrastEdge = false;                // a control's plate: edged in high contrast

    // Makes the rectangle the sprite's size in texture pixels.
    void SetNativeSize();

    // Triangles of the element in screen pixels (appended), as Draw sends them.
    void BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices, float alpha = 1);
    void Draw(RenderDevice& device, float alpha) override;

    void VisitFields(FieldVisitor& v) override;  // stored fields, for templates
    const char* TypeName() const override;

private:
    Rect DrawRect();  // local rectangle the picture covers (preserveAspect applied)
    void DrawEdge(RenderDevice& device, float alpha);  // contrastEdge's two bands

    std::vector<Vertex> vertices_;  // reused draw buffers
    std::vector<int> indices_;
};

}  // namespace eng
