// The browser's layout size: portrait phones of any shape fill the screen at the designed
// width; screens wider than the design keep the designed layout (bars at the sides);
// sizes a page can report while it is still being laid out fall back to the design.
#include <gtest/gtest.h>

#include "platform/backend/web/PortraitLayout.h"

using eng::PortraitLayout;

TEST(PortraitLayoutTest, FollowsTheScreensShapeAtTheDesignedWidth) {
    struct Case {
        const char* what;
        double w, h;
        int width, height;
    };
    const Case cases[] = {
        {"a 390x844 phone", 390, 844, 540, 1169},
        {"the designed shape", 270, 480, 540, 960},
        {"a phone turned sideways", 844, 390, 540, 960},
        {"a square window", 800, 800, 540, 960},
        {"a zero-sized stage", 0, 0, 540, 960},
        {"a stage with no width", 0, 844, 540, 960},
        {"a sliver a thousand times taller than wide", 1, 1000, 540, 960 * 16},
    };
    for (const Case& c : cases) {
        PortraitLayout l = PortraitLayout::For(540, 960, c.w, c.h);
        EXPECT_EQ(l.width, c.width) << c.what;
        EXPECT_EQ(l.height, c.height) << c.what;
    }
}
