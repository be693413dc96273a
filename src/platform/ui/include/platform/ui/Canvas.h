// Canvas: the root of a screen-space UI tree. It scales its tree from a reference
// resolution to the output size and draws it, in hierarchy order (parents before children,
// children in sibling order), in the UI overlay pass; canvases draw in ascending
// sortingOrder, equal orders in the order they were enabled.
//
// Decisions:
// - The root canvas's Transform sits at the screen centre with a uniform scale, so world
//   units under it are screen pixels; its rectangle is the screen divided by the scale.
// - Scale with screen size blends the width and height ratios logarithmically:
//   scale = wr^(1-m) x hr^m for match m (0 = width, 1 = height), so 0.5 keeps the area.
// - A canvas inside another canvas's tree is part of that tree, not a root of its own.
// - The tree walk that draws is also the one that hit-tests, so what is hit is exactly what
//   is seen on top: masks clip both (except below a graphic that is not maskable), canvas
//   groups fade both.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Rect.h"

namespace eng {

class Graphic;
class GameObject;
class RectTransform;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;                               // draw order among canvases (higher on top)
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;  // how units map to pixels
    Vector2 referenceResolution{1080, 1920};            // layout size the UI was designed at
    float matchWidthOrHeight = 0;                       // 0 match width, 1 match height, between: blend
    float scaleFactor = 1;                              // pixels per unit under ConstantPixelSize

    // Pixels per canvas unit for an output size.
    float ScaleFor(int screenWidth, int screenHeight) const;
    float scale() const { return scale_; }  // as last applied
    bool isRootCanvas() const;
    RectTransform* rectTransform();

    // Sizes and places a root canvas for the render service's output size (layout reads call it).
    void ApplyScreenLayout();
    void ApplyScreenLayout(int screenWidth, int screenHeight);

    // Draws the tree.
    void Draw(RenderDevice& device);
    // The topmost raycast-target graphic of the tree under a screen point, or nullptr.
    Graphic* Raycast(Vector2 screen);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scale_ = 1;  // pixels per unit applied last
};

}  // namespace eng
