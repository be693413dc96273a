// CameraClamp: bounds rectangles from sprite renderers and the late clamp of the camera.
#include "game/areas/CameraClamp.h"

#include "game/state/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/Transform.h"

namespace {
constexpr int kBoundsEntries = CameraClamp::DoodleBoundsIndex + 1;
}

void CameraClamp::Awake() {
    if (!cam) cam = gameObject()->GetComponent<eng::Camera>();
    if (!maps.empty()) UpdateBounds(maps[0]);
}

void CameraClamp::Start() {
    if (!cam) cam = gameObject()->GetComponent<eng::Camera>();
    if (!boundsSet_ && !maps.empty()) UpdateBounds(maps[0]);
}

void CameraClamp::OnAreaUnlock(int area) {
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
        levelOneUnlockAres = 3;
    }
}

void CameraClamp::UpdateBounds(eng::SpriteRenderer* sprite) {
    eng::Log::Info(eng::TextFormat::Format("value of AeraUnlock is {0}", levelOneUnlockAres));
    if (pinchCamera && levelOneUnlockAres >= 0 && levelOneUnlockAres < static_cast<int>(maxFOVs.size()))
        pinchCamera->maxZoom = maxFOVs[levelOneUnlockAres];
    if (sprite) {
        eng::Vector3 p = sprite->transform().position();
        eng::Vector3 s = sprite->bounds().size;
        mapMinX = p.x - s.x / 2;
        mapMaxX = p.x + s.x / 2;
        mapMinY = p.y - s.y / 2;
        mapMaxY = p.y + s.y / 2;
        boundsSet_ = true;
    }
    if (levelOneUnlockAres >= 4) levelOneUnlockAres = 3;
}

eng::Vector3 CameraClamp::ClampCam(eng::Vector3 targetPostion) const {
    if (!cam) return targetPostion;
    float h = cam->orthographicSize;
    float w = h * cam->aspect();
    eng::Vector3 out = targetPostion;
    // The lower bound is tested first, so a view wider than the bounds rests on the upper one
    // unless the target lies below the lower one.
    if (targetPostion.x < mapMinX + w) out.x = mapMinX + w;
    else if (targetPostion.x > mapMaxX - w) out.x = mapMaxX - w;
    if (targetPostion.y < mapMinY + h) out.y = mapMinY + h;
    else if (targetPostion.y > mapMaxY - h) out.y = mapMaxY - h;
    return out;
}

void CameraClamp::LateUpdate() {
    if (!boundsSet_) return;
    eng::Transform& t = transform();
    t.SetPosition(ClampCam(t.position()));
}

bool CameraClamp::CheckSceneData(std::string& error) const {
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
