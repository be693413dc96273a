// EventSystem: per-frame pointer dispatch to UI handlers.
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Graphic.h"

namespace eng {

namespace {

// Handlers of interface H on an object, enabled and on an active object.
template <class H>
std::vector<H*> HandlersOn(const GameObject* go) {
    std::vector<H*> out;
    if (!go) return out;
    for (Component* c : go->Components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c)) out.push_back(h);
    return out;
}

// The hit graphic's object or its nearest ancestor with a handler of interface H.
template <class H>
GameObject* HandlerObject(Graphic* hit) {
    for (GameObject* g = hit ? hit->gameObject() : nullptr; g; g = g->transform().parent())
        if (!HandlersOn<H>(g).empty()) return g;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine_.Service<CanvasService>();
    // The pointer counts as over the UI for the whole frame when it was when this frame's
    // pointer events were dispatched, even if a handler then hid what it pressed (a button
    // that closes its own panel): code asking later in the frame sees what the player touched.
    engine_.Service<Input>().SetUiHitTest([this](Vector2 p) {
        return (overAtDispatch_ && p == dispatchPosition_) || IsPointOverUI(p);
    });
    engine_.Subscribe(FramePhase::Input, this, kInputOrder);
    engine_.Subscribe(FramePhase::EndOfFrame, this);
}

Graphic* EventSystem::RaycastTop(Vector2 screen) const {
    auto* canvases = engine_.FindService<CanvasService>();
    return canvases ? canvases->Raycast(screen) : nullptr;
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) overAtDispatch_ = false;  // between frames the test is live
    if (phase != FramePhase::Input) return;
    Input& in = engine_.Service<Input>();
    Vector2 p = in.pointerPosition();
    dispatchPosition_ = p;
    overAtDispatch_ = IsPointOverUI(p);
    if (in.GetPointerDown()) Begin(p);
    else if (in.GetPointer() && active_) Move(p);
    if (in.GetPointerUp() && active_) End(p);
}

void EventSystem::Begin(Vector2 p) {
    Graphic* hit = RaycastTop(p);
    press_ = HandlerObject<IPointerPressHandler>(hit);
    drag_ = HandlerObject<IDragHandler>(hit);
    active_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
    PointerEventData e{p, p, {}};
    for (auto* h : HandlersOn<IPointerPressHandler>(press_)) h->OnPointerDown(e);
}

void EventSystem::Move(Vector2 p) {
    PointerEventData e{p, pressPosition_, p - lastPosition_};
    if (!dragging_ && drag_ && Vector2::Distance(p, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        if (press_ && press_.get() != drag_.get()) {
            for (auto* h : HandlersOn<IPointerPressHandler>(press_)) h->OnPointerUp(e);
            press_ = nullptr;
        }
        for (auto* h : HandlersOn<IDragHandler>(drag_)) h->OnBeginDrag(e);
    }
    if (dragging_ && p != lastPosition_)
        for (auto* h : HandlersOn<IDragHandler>(drag_)) h->OnDrag(e);
    lastPosition_ = p;
}

void EventSystem::End(Vector2 p) {
    PointerEventData e{p, pressPosition_, p - lastPosition_};
    if (GameObject* pressed = press_) {
        for (auto* h : HandlersOn<IPointerPressHandler>(pressed)) h->OnPointerUp(e);
        if (HandlerObject<IPointerPressHandler>(RaycastTop(p)) == pressed)
            for (auto* h : HandlersOn<IPointerPressHandler>(press_)) h->OnPointerClick(e);
    }
    if (dragging_)
        for (auto* h : HandlersOn<IDragHandler>(drag_)) h->OnEndDrag(e);
    active_ = dragging_ = false;
    press_ = nullptr;
    drag_ = nullptr;
}

void EventSystem::OnShutdown() {
    if (auto* in = engine_.FindService<Input>()) in->SetUiHitTest({});
    press_ = nullptr;
    drag_ = nullptr;
}

}  // namespace eng
