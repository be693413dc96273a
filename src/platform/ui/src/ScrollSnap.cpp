// ScrollSnap: panel lookup, nearest panel and the glide.
#include "platform/ui/ScrollSnap.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace eng {

// Glides a ScrollRect's content until a chosen panel, one of the content's children, sits as near
// the middle of the view as the scroll limits allow. GoToPanel stores the target and sets moving_,
// and Update covers part of the remaining way each frame, working out the target afresh so that it
// follows layout changes. Beginning a drag stops the glide, and ending it starts a new one to the
// panel CurrentPanel finds nearest.
ScrollRect* ScrollSnap::scroll() {
    if (ScrollRect* s = scrollRect) return s;
    return gameObject()->GetComponent<ScrollRect>();
}

RectTransform* ScrollSnap::Panel(int n) {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content.get() : nullptr;
    if (!content || n < 0) return nullptr;
    int i = 0;
    // The index moves on only for active, living children, the same test as in panelCount, so
    // every n below that count finds a panel.
    for (GameObject* child : content->gameObject()->transform().children())
        if (child->activeSelf() && !child->IsDestroyed() && i++ == n) return RectTransform::Ensure(child);
    return nullptr;
}

int ScrollSnap::panelCount() {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content.get() : nullptr;
    if (!content) return 0;
    int count = 0;
    for (GameObject* child : content->gameObject()->transform().children())
        if (child->activeSelf() && !child->IsDestroyed()) ++count;
    return count;
}

int ScrollSnap::CurrentPanel() {
    ScrollRect* s = scroll();
    if (!s) return -1;
    Vector2 centre = s->viewRect()->ScreenRect().center();
    int best = -1;
    float bestDist = 0;
    for (int i = 0, n = panelCount(); i < n; ++i) {
        Vector2 d = Panel(i)->ScreenCenter() - centre;
        // Squared distances are enough for comparing, and an axis that does not scroll adds
        // nothing. On a tie the earlier panel stays.
        float dist = (s->horizontal ? d.x * d.x : 0) + (s->vertical ? d.y * d.y : 0);
        if (best < 0 || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

bool ScrollSnap::TargetPosition(int n, Vector2& anchored) {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content.get() : nullptr;
    RectTransform* panel = Panel(n);
    if (!content || !panel) return false;
    Vector2 d = s->viewRect()->ScreenRect().center() - panel->ScreenCenter();
    if (!s->horizontal) d.x = 0;
    if (!s->vertical) d.y = 0;
    // The limits are applied to the content as it would lie after the move. Otherwise the first or
    // last panel could get a target that ScrollRect::Clamp keeps undoing, and the glide would not
    // end.
    Rect moved = content->ScreenRect();
    moved.x += d.x;
    moved.y += d.y;
    d += s->ClampOffset(moved);
    anchored = content->anchoredPosition() + s->ScreenToContentDelta(d);
    return true;
}

void ScrollSnap::GoToPanel(int n) {
    int count = panelCount();
    if (n < 0 || n >= count) {
        Log::Warning(fmt::format("ScrollSnap on {}: no panel {} (it has {})", gameObject()->name, n, count));
        return;
    }
    target_ = n;
    moving_ = true;
}

void ScrollSnap::Update() {
    ScrollRect* s = scroll();
    if (!moving_ || !s || s->isDragging()) return;
    Vector2 target;
    if (!TargetPosition(target_, target)) {
        moving_ = false;
        return;
    }
    RectTransform* content = s->content;
    Vector2 pos = content->anchoredPosition();
    // The exponential makes the pace independent of frame rate: at a snapSpeed of 10, one frame of
    // 0.1 s covers about 63% of the way, as do two of 0.05 s.
    float k = 1 - std::exp(-snapSpeed * Time::unscaledDeltaTime());
    Vector2 next = pos + (target - pos) * k;
    if (Vector2::Distance(next, target) < 0.5f) {
        next = target;
        moving_ = false;
    }
    content->SetAnchoredPosition(next);
}

void ScrollSnap::OnBeginDrag(const PointerEventData&) { moving_ = false; }

void ScrollSnap::OnEndDrag(const PointerEventData&) {
    int n = CurrentPanel();
    if (n >= 0) GoToPanel(n);
}

}  // namespace eng
