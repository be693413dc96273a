// CameraClamp: keeps the gameplay camera's visible rectangle inside the open part of the
// picture. Each bounds rectangle comes from a sprite renderer (its pivot and world size);
// opening an area widens the rectangle and raises the pinch-zoom controller's zoom-out limit.
// Doodle-art levels always use the whole picture. The clamp runs in LateUpdate, after every
// pan, zoom and tween of the frame, so the camera never shows what lies outside.
//
// Scene set-up (on the camera object): pinchCamera, cam (defaults to the camera on this object),
// maps (five renderers: entries 0..3 cover areas 0..k, entry 4 the whole doodle picture) and
// maxFOVs (five zoom-out limits, parallel to maps). CheckSceneData reports short lists.
// Called from code: OnAreaUnlock (area manager), ClampCam.
//
// Decisions:
// - The first bounds are applied when the component wakes; when maps is filled only after
//   that, Start applies maps[0] unless an area opening already set the bounds.
// - Until bounds have been applied the camera is left where it is.
// - An index missing from maps or maxFOVs leaves that part of the bounds as it was.
// - The covered margins are measured every frame from the interface's rectangles, so a strip
//   slid away or a timer box shown changes them, on any screen shape.
#pragma once

#include <string>
#include <vector>

#include "game/flow/StartOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

class CameraClamp : public eng::Component {
public:
    static constexpr int DoodleBoundsIndex = 4;  // maps/maxFOVs entry of the whole doodle picture

    eng::Ref<eng::PinchZoomCamera> pinchCamera;     // its zoom-out limit follows the open area
    eng::Ref<eng::Camera> cam;                      // the clamped orthographic camera
    float mapMinX = 0;                              // current bounds, world units
    float mapMaxX = 0;
    float mapMinY = 0;
    float mapMaxY = 0;
    std::vector<eng::Ref<eng::SpriteRenderer>> maps;  // bounds per index (0..3 areas, 4 doodle picture)
    std::vector<float> maxFOVs;                     // zoom-out limit per index, parallel to maps
    int levelOneUnlockAres = 0;                     // index of the bounds applied (0..3)
    // The interface along the top, bottom and right edges of the screen. The view may pass the
    // picture's edge by what they cover, so everything in the picture can be brought out from
    // under them (the inactive ones count for nothing).
    std::vector<eng::Ref<eng::RectTransform>> coverTop, coverBottom, coverRight;

    int StartPriority() const override { return StartOrder::Areas; }

    // Applies the bounds of the open area (the whole picture in doodle-art levels).
    void OnAreaUnlock(int area);
    // Takes the bounds rectangle from a sprite renderer and the matching zoom-out limit.
    void UpdateBounds(eng::SpriteRenderer* sprite);
    // The position moved inside the bounds for the camera's current view; z unchanged.
    eng::Vector3 ClampCam(eng::Vector3 targetPostion) const;
    // False, with a message naming the field, when maps or maxFOVs has fewer than five entries.
    bool CheckSceneData(std::string& error) const;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    struct Margins {
        float top = 0, bottom = 0, right = 0;  // world units covered at each edge
    };
    Margins Covered() const;

    bool boundsSet_ = false;  // UpdateBounds has taken a rectangle
};
