// CanvasService: the engine service that knows every enabled canvas. It adds one overlay
// pass to the render service (order kPassOrder) that draws the root canvases of active
// objects in ascending sortingOrder, and answers which graphic is on top under a screen
// point across all of them (the last drawn wins).
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/RenderDevice.h"

namespace eng {

class Canvas;
class Graphic;

class CanvasService : public EngineService {
public:
    static constexpr int kPassOrder = 100;  // overlay pass order of the UI

    explicit CanvasService(Engine& engine);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Root canvases on active objects, in draw order.
    std::vector<Canvas*> DrawOrder() const;
    void Draw(RenderDevice& device);
    // The topmost raycast-target graphic under a screen point, or nullptr.
    Graphic* Raycast(Vector2 screen) const;

    void OnShutdown() override;

private:
    Engine& engine_;                  // owner
    std::vector<Ref<Canvas>> canvases_;  // enabled canvases, in the order enabled
    int passId_ = 0;                  // the render service's id of the UI pass
};

}  // namespace eng
