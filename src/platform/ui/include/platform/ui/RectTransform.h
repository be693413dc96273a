// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle.
// Anchors (fractions of the parent rectangle) give the reference region, sizeDelta adds to
// its size, the pivot is the point of the element that sits at anchoredPosition from the
// anchors' reference point.
//
// Decisions:
// - The object's Transform stays the one true placement: the element's pivot is at
//   transform().localPosition in the parent's local space (origin at the parent's pivot),
//   and a canvas root maps its units to screen pixels (world units = screen pixels). So
//   tweens of positions move UI elements, and world positions of UI elements are screen
//   positions.
// - anchoredPosition is kept apart from the Transform: when the parent's rectangle changes
//   the element keeps its anchored position; when someone moves the Transform, the
//   anchored position follows. Both are reconciled lazily whenever layout is read.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Rect.h"

namespace eng {

class GameObject;

class RectTransform : public Component {
public:
    // The object's RectTransform, added when it has none.
    static RectTransform* Ensure(GameObject* go);

    Vector2 anchorMin{0.5f, 0.5f};  // lower-left anchor, fraction of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};  // upper-right anchor
    Vector2 pivot{0.5f, 0.5f};      // fraction of own rectangle placed at the anchored position
    Vector2 sizeDelta{100, 100};    // size minus the anchors' span of the parent

    Vector2 anchoredPosition();     // pivot relative to the anchors' reference point
    void SetAnchoredPosition(Vector2 p);
    // Sets both anchors; the anchored position and sizeDelta are kept.
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Sets sizeDelta so the rectangle has this size under the current anchors.
    void SetSize(Vector2 size);

    // The parent's RectTransform, or nullptr at the top of a UI tree.
    RectTransform* parentRect() const;
    // Own size in local units.
    Vector2 size() const;
    // Own rectangle in local units, origin at the pivot.
    Rect rect() const;
    // Own rectangle in the parent's rectangle space, origin at the parent's bottom-left corner.
    Rect rectInParent();

    // Corners in world (screen) coordinates: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners();
    // Axis-aligned bounds of the corners in screen pixels.
    Rect ScreenRect();
    // The rectangle's centre in screen pixels (where "click NAME" presses).
    Vector2 ScreenCenter();
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vector2 screen);
    // Screen point to own local units (origin at the pivot).
    Vector2 ScreenToLocal(Vector2 screen);
    // Local point (origin at the pivot) to screen pixels.
    Vector2 LocalToScreen(Vector2 local);

    // Reconciles the Transform with the anchored position, parents first.
    void Sync();

    // Stored fields (anchors, pivot, sizeDelta; the placement is the object's Transform).
    void VisitFields(FieldVisitor& v) override;
    const char* TypeName() const override;

private:
    Vector2 ReferencePoint() const;  // anchors' reference point in the parent's local space

    Vector2 anchored_;              // the anchored position last reconciled
    Vector2 lastLocal_;             // localPosition written or seen at the last sync
    Vector2 lastRef_;               // reference point at the last sync
    const GameObject* lastParent_ = nullptr;  // parent object at the last sync
    bool synced_ = false;           // a sync has run
};

}  // namespace eng
