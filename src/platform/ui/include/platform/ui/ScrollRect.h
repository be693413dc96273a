// ScrollRect: a scroll view. Dragging moves the content with the pointer along the enabled
// axes; the content is clamped so it always covers the viewport (content smaller than the
// viewport rests at its left and top). The viewport (this object's rectangle unless set)
// gets a RectMask, so the content is clipped to it on screen and in hit tests.
// No inertia: the content stops where the finger lifts (a ScrollSnap then settles it).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class ScrollRect : public Component, public IDragHandler {
public:
    Ref<RectTransform> content;   // the moving rectangle, a descendant of the viewport
    Ref<RectTransform> viewport;  // the visible window; null = this object's rectangle
    bool horizontal = true;       // drags move the content sideways
    bool vertical = true;         // drags move the content up and down
    bool clipContent = true;      // give the viewport a RectMask

    RectTransform* viewRect();    // the viewport in use
    bool isDragging() const { return dragging_; }

    // Screen-pixel shift that brings a content rectangle (screen pixels) inside the clamp.
    Vector2 ClampOffset(const Rect& contentScreen);
    // A screen-pixel shift in the content's anchored units.
    Vector2 ScreenToContentDelta(Vector2 screenDelta);
    // Moves the content back inside the clamp.
    void Clamp();

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override { EnsureMask(); }
    void LateUpdate() override;

private:
    void EnsureMask();

    bool dragging_ = false;     // a drag is moving the content
    Vector2 dragStartContent_;  // content's anchored position when the drag began
    Vector2 dragStartPointer_;  // pointer when the drag began, screen pixels
};

}  // namespace eng
