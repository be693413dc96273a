// CameraClamp: bounds rectangles from sprite renderers and the late clamp of the camera.
#include "game/areas/CameraClamp.h"

#include <algorithm>

#include "game/state/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Transform.h"

namespace {
// Highest index 4 plus one gives 5. The messages in CheckSceneData spell out that 5, so they must
// change along with it.
constexpr int kBoundsEntries = CameraClamp::DoodleBoundsIndex + 1;
}

void CameraClamp::Awake() {
    if (!cam) cam = gameObject()->GetComponent<eng::Camera>();
    if (!maps.empty()) UpdateBounds(maps[0]);
}

void CameraClamp::Start() {
    if (!cam) cam = gameObject()->GetComponent<eng::Camera>();
    // A null maps[0] leaves boundsSet_ false in UpdateBounds, so this also retries an entry that
    // was still empty in Awake.
    if (!boundsSet_ && !maps.empty()) UpdateBounds(maps[0]);
}

void CameraClamp::OnAreaUnlock(int area) {
    // Areas stay within 0..3, so 9 becomes 3; index 4 is reached only through the mode test below.
    if (area >= 4) area = 3;
    if (area < 0) area = 0;
    levelOneUnlockAres = area;
    eng::Log::Info("Areaaa..." + std::to_string(area));
    int index = area;
    // Doodle-art levels and the balloon-pop challenge show the whole picture.
    const GameManager& gm = *GameManager::Instance();
    if (gm.IsDoodleArt || (gm.isChallageMode && !gm.isHardChallange)) {
        levelOneUnlockAres = DoodleBoundsIndex;
        index = DoodleBoundsIndex;
    }
    if (index < static_cast<int>(maps.size())) {
        UpdateBounds(maps[index]);
    } else if (levelOneUnlockAres >= 4) {
        // UpdateBounds, which normally brings index 4 back to 3, did not run on this path.
        levelOneUnlockAres = 3;
    }
}

// The zoom-out limit comes from levelOneUnlockAres and not from the sprite, so a caller must set
// that index first. A null sprite still changes the limit but keeps the old rectangle.
void CameraClamp::UpdateBounds(eng::SpriteRenderer* sprite) {
    eng::Log::Info(eng::TextFormat::Format("value of AeraUnlock is {0}", levelOneUnlockAres));
    if (pinchCamera && levelOneUnlockAres >= 0 && levelOneUnlockAres < static_cast<int>(maxFOVs.size()))
        pinchCamera->maxZoom = maxFOVs[levelOneUnlockAres];
    if (sprite) {
        eng::Vector3 p = sprite->transform().position();
        eng::Vector3 s = sprite->bounds().size;
        // The position counts as the rectangle's middle: x 2 with width 10 gives -3 to 7.
        mapMinX = p.x - s.x / 2;
        mapMaxX = p.x + s.x / 2;
        mapMinY = p.y - s.y / 2;
        mapMaxY = p.y + s.y / 2;
        boundsSet_ = true;
    }
    // Must follow the maxFOVs lookup, which needs index 4 for the doodle picture.
    if (levelOneUnlockAres >= 4) levelOneUnlockAres = 3;
}

// Reads cam without a test; ClampCam checks it before calling.
CameraClamp::Margins CameraClamp::Covered() const {
    Margins m;
    const float screenW = static_cast<float>(cam->pixelWidth()), screenH = static_cast<float>(cam->pixelHeight());
    // Avoids dividing by zero below; the margins stay 0.
    if (screenH <= 0) return m;
    float top = 0, bottom = 0, right = 0;  // pixels
    auto each = [](const std::vector<eng::Ref<eng::RectTransform>>& list, auto&& take) {
        for (const eng::Ref<eng::RectTransform>& r : list)
            if (eng::RectTransform* rt = r.get(); rt && rt->gameObject()->activeInHierarchy()) take(rt->ScreenRect());
    };
    // Overlapping strips don't add up: the one reaching furthest in counts. On a screen 1000
    // pixels high, a strip whose yMin is 900 covers 100.
    each(coverTop, [&](const eng::Rect& r) { top = std::max(top, screenH - r.yMin()); });
    each(coverBottom, [&](const eng::Rect& r) { bottom = std::max(bottom, r.yMax()); });
    each(coverRight, [&](const eng::Rect& r) { right = std::max(right, screenW - r.xMin()); });
    // orthographicSize is half the view's height: size 5 over 1000 pixels gives 0.01, so 100
    // covered pixels become 1 unit.
    const float unitsPerPixel = 2 * cam->orthographicSize / screenH;
    m.top = std::clamp(top, 0.0f, screenH) * unitsPerPixel;
    m.bottom = std::clamp(bottom, 0.0f, screenH) * unitsPerPixel;
    m.right = std::clamp(right, 0.0f, screenW) * unitsPerPixel;
    return m;
}

// The view's half extents shrink the range allowed for its centre, and the margins widen it again.
// With x bounds -10 to 10, w 4 and a right margin of 1, x is held between -6 and 7.
eng::Vector3 CameraClamp::ClampCam(eng::Vector3 targetPostion) const {
    if (!cam) return targetPostion;
    float h = cam->orthographicSize;
    float w = h * cam->aspect();
    const Margins m = Covered();
    eng::Vector3 out = targetPostion;
    // The lower bound is tested first, so a view wider than the bounds rests on the upper one
    // unless the target lies below the lower one.
    if (targetPostion.x < mapMinX + w) out.x = mapMinX + w;
    else if (targetPostion.x > mapMaxX - w + m.right) out.x = mapMaxX - w + m.right;
    if (targetPostion.y < mapMinY + h - m.bottom) out.y = mapMinY + h - m.bottom;
    else if (targetPostion.y > mapMaxY - h + m.top) out.y = mapMaxY - h + m.top;
    return out;
}

void CameraClamp::LateUpdate() {
    // With the bounds still all 0, the clamp would push a camera at the origin away by half its
    // view.
    if (!boundsSet_) return;
    eng::Transform& t = transform();
    t.SetPosition(ClampCam(t.position()));
}

bool CameraClamp::CheckSceneData(std::string& error) const {
    // The length is tested before the loop below indexes maps.
    if (static_cast<int>(maps.size()) < kBoundsEntries) {
        error = "CameraClamp.maps needs 5 entries, has " + std::to_string(maps.size());
        return false;
    }
    for (int i = 0; i < kBoundsEntries; ++i)
        if (!maps[i]) {
            error = "CameraClamp.maps[" + std::to_string(i) + "] is empty";
            return false;
        }
    if (static_cast<int>(maxFOVs.size()) < kBoundsEntries) {
        error = "CameraClamp.maxFOVs needs 5 entries, has " + std::to_string(maxFOVs.size());
        return false;
    }
    return true;
}
