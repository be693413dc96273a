// ScrollRect: drag, clamp and clipping of a scroll view's content.
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "RectMask.h"

namespace eng {

// Moves a content rectangle within a viewport by dragging and keeps it from leaving gaps at the
// edges. OnDrag places the content relative to the state saved by OnBeginDrag, and LateUpdate
// clamps again every frame, which also corrects changes of size. Offsets are found in screen
// pixels by ClampOffset and turned into the units of the content's parent by ScreenToContentDelta
// before they are applied.
RectTransform* ScrollRect::viewRect() {
    if (RectTransform* v = viewport) return v;
    return RectTransform::Ensure(gameObject());
}

void ScrollRect::Awake() { RectTransform::Ensure(gameObject()); }

void ScrollRect::EnsureMask() {
    if (!clipContent) return;
    GameObject* v = viewRect()->gameObject();
    if (!v->GetComponent<RectMask>()) v->AddComponent<RectMask>();
}

// Returns the screen shift that puts c back in bounds. Content no larger than the view is held at
// the left or top; larger content must cover the view. A view from 0 to 100 and content from 20 to
// 220 give -20.
Vector2 ScrollRect::ClampOffset(const Rect& c) {
    Rect v = viewRect()->ScreenRect();
    Vector2 d;
    if (horizontal) {
        if (c.width <= v.width) d.x = v.xMin() - c.xMin();
        else if (c.xMin() > v.xMin()) d.x = v.xMin() - c.xMin();
        else if (c.xMax() < v.xMax()) d.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.height <= v.height) d.y = v.yMax() - c.yMax();
        else if (c.yMax() < v.yMax()) d.y = v.yMax() - c.yMax();
        else if (c.yMin() > v.yMin()) d.y = v.yMin() - c.yMin();
    }
    return d;
}

Vector2 ScrollRect::ScreenToContentDelta(Vector2 d) {
    RectTransform* c = content;
    GameObject* parent = c ? c->gameObject()->transform().parent() : nullptr;
    if (!parent) return d;
    Vector3 s = parent->transform().lossyScale();
    return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0};
}

void ScrollRect::Clamp() {
    RectTransform* c = content;
    if (!c) return;
    Vector2 d = ClampOffset(c->ScreenRect());
    if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) return;
    c->SetAnchoredPosition(c->anchoredPosition() + ScreenToContentDelta(d));
}

void ScrollRect::LateUpdate() {
    EnsureMask();
    Clamp();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content;
    if (!c) return;
    dragging_ = true;
    dragStartContent_ = c->anchoredPosition();
    dragStartPointer_ = e.position;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content;
    if (!dragging_ || !c) return;
    Vector2 d = ScreenToContentDelta(e.position - dragStartPointer_);
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    // Measured from the start of the drag, so distance lost to the clamp does not add up over
    // events.
    c->SetAnchoredPosition(dragStartContent_ + d);
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

}  // namespace eng
