// Canvas: screen scaling of a root canvas and the one tree walk shared by drawing and
// hit testing.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "RectMask.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

struct WalkState {
    float alpha = 1;      // product of the canvas groups' alpha
    bool blocks = true;   // graphics can be hit
    bool clipped = false; // a mask above limits the subtree
    Rect clip;            // that limit, screen pixels
};

void ApplyGroups(const GameObject* go, WalkState& st) {
    for (CanvasGroup* cg : go->GetComponents<CanvasGroup>())
        if (cg->enabled()) {
            st.alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
            st.blocks = st.blocks && cg->blocksRaycasts;
        }
}

// Narrows the clip to the object's mask, if it has an enabled one; true when it did.
bool ApplyMask(GameObject* go, WalkState& st) {
    RectMask* m = go->GetComponent<RectMask>();
    if (!m || !m->enabled()) return false;
    Rect r = RectTransform::Ensure(go)->ScreenRect();
    st.clip = st.clipped ? Rect::Intersect(st.clip, r) : r;
    st.clipped = true;
    return true;
}

void SetDeviceClip(RenderDevice& device, const WalkState& st) {
    if (!st.clipped) {
        device.SetClip(nullptr);
        return;
    }
    PixelRect pr;
    pr.x = static_cast<int>(std::lround(st.clip.xMin()));
    pr.y = static_cast<int>(std::lround(st.clip.yMin()));
    pr.width = std::max(0, static_cast<int>(std::lround(st.clip.xMax())) - pr.x);
    pr.height = std::max(0, static_cast<int>(std::lround(st.clip.yMax())) - pr.y);
    device.SetClip(&pr);
}

// Lifts the masks above for an object that carries a graphic that is not maskable; true
// when it did.
bool EscapeMasks(const GameObject* go, WalkState& st) {
    if (!st.clipped) return false;
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled() && !g->maskable) {
            st.clipped = false;
            return true;
        }
    return false;
}

void DrawNode(GameObject* go, RenderDevice& device, WalkState st) {
    if (!go->activeSelf() || go->IsDestroyed()) return;
    ApplyGroups(go, st);
    const WalkState outer = st;  // the clip to restore for the siblings
    const bool escaped = EscapeMasks(go, st);
    if (escaped) SetDeviceClip(device, st);
    if (st.alpha > 0)
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled()) g->Draw(device, st.alpha);
    bool masked = ApplyMask(go, st);
    if (masked) SetDeviceClip(device, st);
    for (GameObject* child : go->transform().children()) DrawNode(child, device, st);
    if (masked || escaped) SetDeviceClip(device, outer);
}

void HitNode(GameObject* go, Vector2 p, WalkState st, Graphic*& top) {
    if (!go->activeSelf() || go->IsDestroyed()) return;
    ApplyGroups(go, st);
    EscapeMasks(go, st);
    if (st.blocks && (!st.clipped || st.clip.Contains(p)))
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget && g->rectTransform()->ContainsScreenPoint(p)) top = g;
    ApplyMask(go, st);  // what lies below is clipped, unless a piece there escapes the masks
    for (GameObject* child : go->transform().children()) HitNode(child, p, st, top);
}

}  // namespace

float Canvas::ScaleFor(int w, int h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw * (1 - m) + lh * m);
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->transform().parent(); g; g = g->transform().parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() { return RectTransform::Ensure(gameObject()); }

void Canvas::ApplyScreenLayout() {
    if (!isRootCanvas()) return;
    RenderService& rs = engine().Service<RenderService>();
    ApplyScreenLayout(rs.width(), rs.height());
}

void Canvas::ApplyScreenLayout(int w, int h) {
    if (!isRootCanvas()) return;
    scale_ = ScaleFor(w, h);
    RectTransform* rt = rectTransform();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w / scale_, h / scale_};
    Transform& t = transform();
    t.localRotation = Quaternion::identity();
    t.localScale = {scale_, scale_, 1};
    Vector3 centre{w / 2.0f, h / 2.0f, t.localPosition.z};
    if (t.parent()) t.SetPosition(centre);
    else t.localPosition = centre;
}

void Canvas::Draw(RenderDevice& device) {
    WalkState st;
    DrawNode(gameObject(), device, st);
}

Graphic* Canvas::Raycast(Vector2 screen) {
    ApplyScreenLayout();
    Graphic* top = nullptr;
    HitNode(gameObject(), screen, WalkState{}, top);
    return top;
}

void Canvas::Awake() { RectTransform::Ensure(gameObject()); }

void Canvas::OnEnable() {
    engine().Service<CanvasService>().Register(this);
    engine().Service<EventSystem>();  // pointer dispatch runs wherever there is UI
}

void Canvas::OnDisable() {
    if (auto* s = engine().FindService<CanvasService>()) s->Unregister(this);
}

}  // namespace eng
