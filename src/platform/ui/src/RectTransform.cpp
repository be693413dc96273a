// RectTransform: layout arithmetic and the lazy reconciliation of anchoredPosition with
// the object's Transform (see the header for the model).
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace eng {

namespace {
// Works out an element's size and place from its anchors, pivot and sizeDelta within the parent's
// rectangle. The size, rect and ReferencePoint methods only calculate, going up through the
// parents, while Sync brings anchored_ and the Transform's localPosition into agreement. Methods
// that read or set a position run Sync first, because localPosition may have been written
// directly, or the parent resized, since the last time. Sync tells these cases apart by the
// position, reference point and parent it stored on its previous run.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->transform().parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// The anchors take a share of the parent and sizeDelta is added to it: a parent 200 wide, anchors
// at 0.25 and 0.75 and a sizeDelta of -20 give 80. With no parent rectangle only sizeDelta
// remains.
Vector2 RectTransform::size() const {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->size();
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The point in the parent's space from which anchoredPosition is measured. For a parent spanning
// -100 to 100, anchors 0 and 1 and a pivot of 0.25, x is -50.
Vector2 RectTransform::ReferencePoint() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 frac = Lerp2(anchorMin, anchorMax, pivot);
    return {pr.x + pr.width * frac.x, pr.y + pr.height * frac.y};
}

void RectTransform::Sync() {
    RectTransform* p = parentRect();
    if (p) {
        // Parents settle first, since a root canvas may change its size here and the reference
        // point below depends on it.
        p->Sync();
    } else if (Canvas* c = gameObject()->GetComponent<Canvas>()) {
        c->ApplyScreenLayout();  // a root canvas sizes and places itself from the screen
    }
    Transform& t = transform();
    const GameObject* parentObj = t.parent();
    Vector2 ref = ReferencePoint();
    Vector2 local = t.localPosition.xy();
    // On the first run or under a new parent the old reference point means nothing, so the element
    // stays where it is and anchored_ is derived from that.
    if (!synced_ || parentObj != lastParent_) anchored_ = local - ref;
    else if (local != lastLocal_) anchored_ = local - lastRef_;
    Vector2 placed = ref + anchored_;
    if (placed != local) {
        t.localPosition.x = placed.x;
        t.localPosition.y = placed.y;
    }
    lastLocal_ = placed;
    lastRef_ = ref;
    lastParent_ = parentObj;
    synced_ = true;
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Refreshes lastRef_, and takes in any outside move before it is replaced.
    Sync();
    anchored_ = p;
    Vector2 placed = lastRef_ + anchored_;
    transform().localPosition.x = placed.x;
    transform().localPosition.y = placed.y;
    // Without this the next Sync would take the move for one made from outside.
    lastLocal_ = placed;
}

void RectTransform::SetSize(Vector2 s) {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->size();
    // The inverse of size(): the share given by the anchors is taken off, so later changes of the
    // parent still stretch the element.
    sizeDelta = {s.x - parentSize.x * (anchorMax.x - anchorMin.x), s.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

Rect RectTransform::rectInParent() {
    Sync();
    Rect r = rect();
    Vector2 origin;  // parent's bottom-left corner in the parent's local space
    if (RectTransform* p = parentRect()) origin = p->rect().min();
    Vector2 local = transform().localPosition.xy();
    return {local.x + r.x - origin.x, local.y + r.y - origin.y, r.width, r.height};
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    Sync();
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::ScreenRect() {
    auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Takes the extremes of all four corners, so a rotated element yields the upright box around
    // it.
    for (const Vector3& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenCenter() { return LocalToScreen(rect().center()); }

Vector2 RectTransform::ScreenToLocal(Vector2 screen) {
    Sync();
    return transform().InverseTransformPoint({screen.x, screen.y, transform().position().z}).xy();
}

Vector2 RectTransform::LocalToScreen(Vector2 local) {
    Sync();
    return transform().TransformPoint({local.x, local.y, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return false;
    return r.Contains(ScreenToLocal(screen));
}

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("sizeDelta", sizeDelta);
}

const char* RectTransform::TypeName() const { return "RectTransform"; }

}  // namespace eng
