// SceneView: what the player's view of a level can show. The interface covers the top bar and
// the found banner above, the strip of kinds below and the help buttons on the right; a thing
// is in the open when it lies wholly inside what is left. The camera stays inside its area's
// bounds at a zoom between the closest and the area's widest, so a thing near an edge may never
// come clear of the interface.
#pragma once

namespace sceneview {

struct Rect {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // world units, y up
};

// The open part of the screen as shares of its width (from the left) and height (from the bottom).
struct Open {
    double left, right, bottom, top;
};

// The play screen on a phone of 1170 x 2532 pixels (390 x 844 points): the interface is laid
// out on a 1080-wide canvas, so the screen is 2337 canvas units tall; the top bar and the found
// banner take 295 of them, the strip and its control 335, the help buttons the right 170.
constexpr double kScreenWidth = 1170, kScreenHeight = 2532;  // pixels
constexpr double kAspect = kScreenWidth / kScreenHeight;
constexpr Open kOpen{0.0, 1.0 - 170.0 / 1080.0, 335.0 / 2337.0, 1.0 - 295.0 / 2337.0};

// Whether some camera position inside `bounds` and some orthographic size (half the visible
// height) between minSize and maxSize shows `thing` wholly inside the open part of the screen.
bool Reachable(const Rect& thing, const Rect& bounds, double minSize, double maxSize, const Open& open = kOpen,
               double aspect = kAspect);

}  // namespace sceneview
