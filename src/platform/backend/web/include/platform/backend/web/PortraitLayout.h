// PortraitLayout: the layout size of a portrait game on a screen of any shape. The width is
// the designed one; the height follows the screen's shape so the picture fills it, but
// never drops below the designed height: a screen wider than the design (a phone turned
// sideways, a desktop browser) shows the designed layout with bars at the sides.
#pragma once

#include <algorithm>
#include <cmath>

namespace eng {

struct PortraitLayout {
    int width = 0;
    int height = 0;

    // designed: the layout the game was made for; screen: the shown area in any unit.
    static PortraitLayout For(int designedWidth, int designedHeight, double screenWidth, double screenHeight) {
        PortraitLayout out{designedWidth, designedHeight};
        if (!(screenWidth > 0) || !(screenHeight > 0) || designedWidth <= 0) return out;
        double tall = std::round(designedWidth * screenHeight / screenWidth);
        out.height = std::max(designedHeight, static_cast<int>(std::min(tall, 16.0 * designedHeight)));
        return out;
    }
};

}  // namespace eng
