// CanvasService: canvas registry, the UI draw pass and the cross-canvas hit test.
#include "platform/ui/CanvasService.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"

namespace eng {

CanvasService::CanvasService(Engine& engine) : engine_(engine) {
    passId_ = engine_.Service<RenderService>().AddPass(kPassOrder, [this](RenderDevice& d) { Draw(d); });
}

void CanvasService::Register(Canvas* canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

// Also drops references that have become null, so dead canvases do not pile up.
void CanvasService::Unregister(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.get() == canvas; }),
                    canvases_.end());
}

std::vector<Canvas*> CanvasService::DrawOrder() const {
    std::vector<Canvas*> out;
    // Nested canvases are left out because the root's tree walk already draws and hit-tests them.
    for (const Ref<Canvas>& c : canvases_)
        if (c && c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed() && c->isRootCanvas())
            out.push_back(c.get());
    // Stable, so equal sortingOrder keeps registration order: A(1), B(0), C(0) gives B, C, A, with
    // A on top.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void CanvasService::Draw(RenderDevice& device) {
    for (Canvas* c : DrawOrder()) {
        // Scale and size are set before the walk, since the graphics' screen rectangles derive
        // from them.
        c->ApplyScreenLayout(device.width(), device.height());
        c->Draw(device);
        // Keeps a mask's clip from reaching the next canvas or a later pass.
        device.SetClip(nullptr);
    }
}

Graphic* CanvasService::Raycast(Vector2 screen) const {
    // Walked backwards, as the canvas drawn last is on top and gets the pointer first.
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (Graphic* g = (*it)->Raycast(screen)) return g;
    return nullptr;
}

void CanvasService::OnShutdown() {
    // The pass callback captures this, so it must not outlive the service.
    if (auto* rs = engine_.FindService<RenderService>()) rs->RemovePass(passId_);
    canvases_.clear();
}

}  // namespace eng
