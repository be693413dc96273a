// Camera: the orthographic 2D camera. It looks along +z from its object's position (its
// rotation is not used: the game's cameras only pan and zoom). orthographicSize is half the
// visible height in world units; aspect is the output's width over height, read from the
// render service's output (window, offscreen surface, or the null device's size in tests).
// Screen points are pixels with the origin at the bottom-left and y up; their z is the
// distance in front of the camera.
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 5;                          // half the visible height, world units
    Color backgroundColor = Color::FromRGBA8(49, 77, 121);  // clear colour when this camera draws
    bool isMain = false;                                 // tagged as the main camera

    float aspect() const;      // output width / height
    int pixelWidth() const;    // output size in pixels
    int pixelHeight() const;

    // World to screen as things stand: the camera's position and size and the output's size,
    // read once for the many points of a frame's sprite pass.
    struct ScreenMapping {
        Vector3 centre;     // the camera's world position
        float halfHeight;   // orthographicSize
        float halfWidth;    // orthographicSize x aspect
        float pixelWidth;   // output size
        float pixelHeight;
        Vector3 WorldToScreen(const Vector3& world) const;
    };
    ScreenMapping screenMapping() const;

    Vector3 ScreenToWorldPoint(const Vector3& screenPixels) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const { return screenMapping().WorldToScreen(world); }
    // Half the visible width in world units (orthographicSize x aspect).
    float halfWidth() const { return orthographicSize * aspect(); }

    // The first enabled camera on an active object that is tagged main (isMain) or named
    // "Main Camera" / "MainCamera"; otherwise the first enabled camera on an active object;
    // nullptr when there is none. Creation order decides "first".
    static Camera* main();
};

}  // namespace eng
