// Scroll view and scroll-snap list through injected input: the content follows the finger on
// the enabled axes and is clamped to the viewport; the snap list glides to a panel by number
// (also with the game paused) and settles on the nearest panel after a drag.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"

using namespace eng;

namespace {

// A 400x200-unit viewport at the screen centre (200x100 px: x 170..370, y 430..530) holding
// a 2000-unit strip of five 400-unit panels; panel i's centre starts at x = 270 + 200 i px.
class ScrollTest : public UiFixture {
public:
    ScrollTest() {
        canvas = MakeCanvas();
        view = MakeRect("View", canvas->gameObject(), {0, 0}, {400, 200});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = MakeRect("Content", view->gameObject(), {0, 0}, {2000, 200}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
        scroll->content = content;
        for (int i = 0; i < 5; ++i)
            panels.push_back(MakeRect("Panel" + std::to_string(i), content->gameObject(), {200.0f + 400 * i, 0},
                                      {400, 200}, {0, 0.5f}, {0, 0.5f}));
        Step();
    }
    float ContentLeft() { return content->ScreenRect().x; }

    Canvas* canvas;
    RectTransform* view;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<RectTransform*> panels;
};

TEST_F(ScrollTest, DragMovesTheContentAlongEnabledAxesWithinTheViewport) {
    Down({300, 480});
    Move({330, 480});  // past the threshold: the drag starts here
    Move({230, 500});  // 100 px left (and 20 up, a disabled axis)
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(ContentLeft(), 70, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().x, -200, 1e-3f);  // units at scale 0.5
    EXPECT_NEAR(content->ScreenRect().y, 430, 1e-3f);
    Move({-2000, 480});  // far left: the strip's right end stops at the viewport's
    EXPECT_NEAR(content->ScreenRect().xMax(), 370, 1e-3f);
    Move({2000, 480});   // far right: its left end stops at the viewport's
    EXPECT_NEAR(ContentLeft(), 170, 1e-3f);
    Up({2000, 480});
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, ContentOutsideTheClampIsBroughtBackAndSmallContentRestsTopLeft) {
    content->SetAnchoredPosition({300, 0});
    Step();
    EXPECT_NEAR(ContentLeft(), 170, 1e-3f);

    scroll->vertical = true;
    content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    content->pivot = {0.5f, 0.5f};
    content->sizeDelta = {200, 100};
    content->SetAnchoredPosition({0, 0});
    Step();
    Rect r = content->ScreenRect();
    EXPECT_NEAR(r.x, 170, 1e-3f);
    EXPECT_NEAR(r.yMax(), 530, 1e-3f);
}

TEST_F(ScrollTest, GoToPanelGlidesUntilThePanelIsCentred) {
    auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
    engine.time().timeScale = 0;  // menus pause the game; the list still moves
    struct Case {
        int panel;
        float left;  // content's left edge once there
    };
    const Case cases[] = {{2, 170 - 400}, {4, 170 - 800}, {1, 170 - 200}, {0, 170}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        float start = ContentLeft();
        snap->GoToPanel(c.panel);
        Step();
        EXPECT_TRUE(snap->isMoving());
        float first = ContentLeft();
        EXPECT_NE(first, start);                                         // moving at once...
        EXPECT_GT(std::fabs(first - c.left), 1.0f);                      // ...but not a jump
        Step(120);
        EXPECT_FALSE(snap->isMoving());
        EXPECT_FLOAT_EQ(ContentLeft(), c.left);
        EXPECT_NEAR(panels[c.panel]->ScreenCenter().x, 270, 1e-3f);
        EXPECT_EQ(snap->CurrentPanel(), c.panel);
    }
}

TEST_F(ScrollTest, PanelsNearTheEndSettleAsFarAsTheClampAllows) {
    auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
    content->sizeDelta = {1800, 200};  // panel 4 now overhangs; centring it would uncover the viewport
    Step();
    snap->GoToPanel(4);
    Step(120);
    EXPECT_NEAR(content->ScreenRect().xMax(), 370, 1e-3f);
    EXPECT_FALSE(snap->isMoving());
}

TEST_F(ScrollTest, ReleaseSettlesOnTheNearestPanel) {
    auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
    Down({300, 480});
    Move({330, 480});
    Move({100, 480});  // 230 px left: panel 1 is 30 px from the centre
    Up({100, 480});
    EXPECT_EQ(snap->targetPanel(), 1);
    Step(120);
    EXPECT_NEAR(panels[1]->ScreenCenter().x, 270, 1e-3f);
}

TEST_F(ScrollTest, PanelsFollowSiblingOrderAndBadNumbersAreRefused) {
    auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
    panels[0]->transform().SetAsLastSibling();  // panel numbers are positions, not names
    panels[3]->gameObject()->SetActive(false);  // hidden children are no panels
    EXPECT_EQ(snap->panelCount(), 4);
    snap->GoToPanel(0);
    Step(120);
    EXPECT_NEAR(panels[1]->ScreenCenter().x, 270, 1e-3f);

    LogCapture log;
    snap->GoToPanel(4);
    snap->GoToPanel(-1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScrollSnap on View: no panel 4 (it has 4)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ScrollSnap on View: no panel -1 (it has 4)"));
    EXPECT_FALSE(snap->isMoving());
    EXPECT_EQ(snap->targetPanel(), 0);
}

}  // namespace
