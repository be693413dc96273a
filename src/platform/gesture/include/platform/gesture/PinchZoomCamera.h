// PinchZoomCamera: the player's pan and zoom of an orthographic camera. One finger (or the
// mouse with its button held) drags the picture; two fingers pinch-zoom it around their
// midpoint and pan with it; the mouse wheel changes the target zoom. Code sets a target
// zoom (SetTargetZoom) that the camera's size approaches smoothly. Zoom means the
// camera's orthographicSize: minZoom is the zoom-in limit, maxZoom the zoom-out limit.
//
// Decisions:
// - Everything happens in Update, so a bounds clamp in LateUpdate always has the last word.
// - A press becomes a drag only once it has moved more than dragThreshold pixels from
//   where it began; a still press never moves the camera, and the pan starts from where
//   the threshold was crossed (no jump).
// - A press that begins over a UI element (Input's UI hit test) neither pans nor zooms.
// - Disabled (SetEnabled(false)), it leaves the camera alone, so a tween may drive it;
//   on enabling it takes up the camera's current size and moves on toward the target.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/Camera.h"

namespace eng {

class PinchZoomCamera : public Component {
public:
    Ref<Camera> camera;           // the camera driven; defaults to the Camera on this object
    bool allowPan = true;         // drags move the camera
    bool allowZoom = true;        // pinches and the wheel zoom
    float minZoom = 2;            // zoom-in limit: smallest orthographic size
    float maxZoom = 20;           // zoom-out limit: largest orthographic size
    float zoomSmoothing = 8;      // approach rate toward the target zoom, per second of game time
    float wheelZoomStep = 0.1f;   // fraction of the target zoom one wheel step changes
    float dragThreshold = 8;      // pixels a press moves before it drags

    // The zoom the camera approaches; clamped to [minZoom, maxZoom].
    void SetTargetZoom(float size);
    float targetZoom() const { return target_; }
    // Sets the camera's size at once (and the target), clamped to the limits.
    void SetZoom(float size);
    // The camera's current orthographic size (the target when there is no camera).
    float zoom() const;
    bool isDragging() const { return dragging_; }  // the current press is panning or pinching

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float Clamp(float size) const;
    void PanBetween(Camera& cam, Vector2 fromScreen, Vector2 toScreen);

    float target_ = 5;          // target orthographic size
    bool targetSet_ = false;    // SetTargetZoom/SetZoom was called
    bool pressing_ = false;     // a press (finger or mouse) is in progress
    bool blocked_ = false;      // the press began over UI
    bool dragging_ = false;     // the press passed the drag threshold or pinched
    Vector2 pressStart_;        // screen point where the press began
    Vector2 lastMouse_;         // mouse position in the previous frame
};

}  // namespace eng
