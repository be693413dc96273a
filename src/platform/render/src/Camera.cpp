// Camera: orthographic mapping between world units and screen pixels. The visible
// rectangle is centred on the camera position, 2 x orthographicSize high and
// 2 x orthographicSize x aspect wide, mapped onto the whole output.
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderService.h"

namespace eng {

// Converts between world units and output pixels, and picks the camera to draw through. Sizes are
// read from the render service at each call, so a resized output takes effect without the camera
// being told.
int Camera::pixelWidth() const { return engine().Service<RenderService>().width(); }
int Camera::pixelHeight() const { return engine().Service<RenderService>().height(); }

float Camera::aspect() const {
    int h = pixelHeight();
    // An output without height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// A snapshot: it does not follow later camera moves or resizes.
Camera::ScreenMapping Camera::screenMapping() const {
    return {transform().position(), orthographicSize, orthographicSize * aspect(), static_cast<float>(pixelWidth()),
            static_cast<float>(pixelHeight())};
}

// With centre 0, half width 5 and 540 pixels, world x 2.5 gives (0.25 + 0.5) * 540 = 405.
Vector3 Camera::ScreenMapping::WorldToScreen(const Vector3& world) const {
    float sx = ((world.x - centre.x) / halfWidth * 0.5f + 0.5f) * pixelWidth;
    float sy = ((world.y - centre.y) / halfHeight * 0.5f + 0.5f) * pixelHeight;
    return {sx, sy, world.z - centre.z};
}

// The inverse mapping: 405 of 540 gives (0.75 - 0.5) * 2 * 5 = 2.5.
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector3 c = transform().position();
    float h = orthographicSize, w = orthographicSize * aspect();
    float pw = static_cast<float>(pixelWidth()), ph = static_cast<float>(pixelHeight());
    float wx = c.x + (screen.x / (pw > 0 ? pw : 1) - 0.5f) * 2.0f * w;
    float wy = c.y + (screen.y / (ph > 0 ? ph : 1) - 0.5f) * 2.0f * h;
    return {wx, wy, c.z + screen.z};
}

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* cam : Engine::Current().FindObjectsOfType<Camera>()) {
        if (!cam->enabled()) continue;
        const std::string& n = cam->gameObject()->name;
        // A marked or named camera ends the search; otherwise the first enabled one found serves.
        if (cam->isMain || n == "Main Camera" || n == "MainCamera") return cam;
        if (!first) first = cam;
    }
    return first;
}

}  // namespace eng
