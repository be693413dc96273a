/*
 * Reads the frame's touches, or the held mouse when there are none, and pans and zooms an
 * orthographic camera from them. Update gathers the pressed points, pans or pinches with them,
 * applies the wheel and last eases the camera's size toward target_. A pinch writes both the size
 * and target_, so the easing does not pull against it, while the wheel changes only the target.
 * Whether a press is blocked by UI is settled on its first frame and holds until no point is left.
 */
#include "platform/gesture/PinchZoomCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

struct Point {
    Vector2 prev;  // screen position last frame
    Vector2 cur;   // screen position now
};

Vector2 World(const Camera& cam, Vector2 screen) {
    Vector3 w = cam.ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
    return {w.x, w.y};
}

}  // namespace

void PinchZoomCamera::Awake() {
    if (!camera) camera = gameObject()->GetComponent<Camera>();
}

void PinchZoomCamera::OnEnable() {
    pressing_ = blocked_ = dragging_ = false;
    lastMouse_ = Input::Current().mousePosition();
    // A target set earlier survives disabling and is eased toward; otherwise the camera's own size
    // becomes the target.
    if (!targetSet_ && camera) target_ = Clamp(camera->orthographicSize);
}

float PinchZoomCamera::Clamp(float size) const {
    float lo = std::min(minZoom, maxZoom), hi = std::max(minZoom, maxZoom);
    return std::clamp(size, lo, hi);
}

void PinchZoomCamera::SetTargetZoom(float size) {
    if (!std::isfinite(size)) return;
    target_ = Clamp(size);
    targetSet_ = true;
}

void PinchZoomCamera::SetZoom(float size) {
    // Checked here too: SetTargetZoom would merely return, and the camera would then jump to the
    // old target.
    if (!std::isfinite(size)) return;
    SetTargetZoom(size);
    if (camera) camera->orthographicSize = target_;
}

float PinchZoomCamera::zoom() const { return camera ? camera->orthographicSize : target_; }

void PinchZoomCamera::PanBetween(Camera& cam, Vector2 fromScreen, Vector2 toScreen) {
    // The camera moves against the drag: from world x 3 to x 5 it shifts by -2, which keeps the
    // same spot under the finger.
    Vector2 d = World(cam, fromScreen) - World(cam, toScreen);
    Vector3 p = cam.transform().position();
    cam.transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
}

void PinchZoomCamera::Update() {
    Camera* cam = camera;
    if (!cam) return;
    Input& input = Input::Current();

    // The points pressed this frame: held touches, else the mouse with its button held.
    std::vector<Point> points;
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        if (t.phase != TouchPhase::Ended) points.push_back({t.position - t.deltaPosition, t.position});
    }
    Vector2 mouse = input.mousePosition();
    // On the frame of the press both positions are equal, so movement made before the button went
    // down does not pan.
    if (points.empty() && input.touchCount() == 0 && input.mouseButtonHeld())
        points.push_back({input.GetPointerDown() ? mouse : lastMouse_, mouse});
    lastMouse_ = mouse;

    if (points.empty()) {
        pressing_ = blocked_ = dragging_ = false;
    } else {
        if (!pressing_) {
            pressing_ = true;
            dragging_ = false;
            pressStart_ = points[0].prev;
            blocked_ = false;
            for (const Point& p : points) blocked_ = blocked_ || input.IsPointOverUI(p.prev);
        }
        if (!blocked_) {
            if (points.size() >= 2) {
                dragging_ = true;
                Vector2 prevMid = (points[0].prev + points[1].prev) * 0.5f;
                Vector2 curMid = (points[0].cur + points[1].cur) * 0.5f;
                float prevDist = Vector2::Distance(points[0].prev, points[1].prev);
                float curDist = Vector2::Distance(points[0].cur, points[1].cur);
                Vector2 anchor = World(*cam, prevMid);  // the world point under the fingers stays under them
                if (allowZoom && prevDist > 1 && curDist > 1) {
                    // Fingers spreading from 100 to 200 pixels apart at size 10 give 10 * 100 /
                    // 200 = 5, a zoom in.
                    float size = Clamp(cam->orthographicSize * prevDist / curDist);
                    cam->orthographicSize = size;
                    target_ = size;
                }
                if (allowPan) {
                    Vector2 d = anchor - World(*cam, curMid);
                    Vector3 p = cam->transform().position();
                    cam->transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
                }
            } else {
                const Point& p = points[0];
                if (!dragging_ && (p.cur - pressStart_).SqrMagnitude() > dragThreshold * dragThreshold) dragging_ = true;
                if (dragging_ && allowPan && p.cur != p.prev) PanBetween(*cam, p.prev, p.cur);
            }
        }
    }

    float wheel = input.mouseScrollDelta();
    if (allowZoom && wheel != 0 && !input.IsPointOverUI(mouse)) {
        // With a step of 0.1, one wheel step takes a target of 5 to 4.5, and one step back divides
        // by 0.9 again.
        SetTargetZoom(target_ * std::pow(1.0f - wheelZoomStep, wheel));
    }

    // Approach the target zoom.
    target_ = Clamp(target_);
    float size = cam->orthographicSize;
    if (size != target_) {
        // The exponential makes the approach independent of frame rate: two half-length frames
        // shrink the gap as much as one whole frame. A smoothing of 0 or less gives k = 1, which
        // holds the size.
        float k = std::exp(-std::max(0.0f, zoomSmoothing) * Time::deltaTime());
        size = target_ + (size - target_) * k;
        // The decay alone only nears the target, so a gap under 0.005 at target 5 is closed
        // outright.
        if (std::fabs(size - target_) < 1e-3f * std::max(1.0f, target_)) size = target_;
        cam->orthographicSize = Clamp(size);
    }
}

}  // namespace eng
