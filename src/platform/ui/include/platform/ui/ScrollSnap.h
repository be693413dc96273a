// ScrollSnap: a scroll view whose panels (the content's active children, in sibling order)
// settle centred in the viewport: after a drag it glides to the panel nearest the viewport's
// centre, and GoToPanel(n) glides to panel n. It sits on the ScrollRect's object.
// The glide closes a fixed share of the remaining distance per second of real time
// (snapSpeed), so it also runs while the game is paused, and ends exactly on the target.
// The target is re-measured every frame, so panels that move meanwhile are still reached;
// it is clamped like the scroll view, so panels near the ends settle as near as they can.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace eng {

class ScrollSnap : public Component, public IDragHandler {
public:
    Ref<ScrollRect> scrollRect;  // the scroll view; null = the one on this object
    float snapSpeed = 10;        // glide rate, 1/s (remaining distance shrinks by e^-speed per second)

    // Glides to panel n (0-based); a number outside the panels is logged and ignored.
    void GoToPanel(int n);
    int panelCount();
    int CurrentPanel();               // the panel nearest the viewport's centre (-1 without panels)
    int targetPanel() const { return target_; }
    bool isMoving() const { return moving_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void Update() override;

private:
    ScrollRect* scroll();
    RectTransform* Panel(int n);
    bool TargetPosition(int n, Vector2& anchored);  // content position that centres panel n

    int target_ = 0;       // panel being glided to
    bool moving_ = false;  // a glide is running
};

}  // namespace eng
