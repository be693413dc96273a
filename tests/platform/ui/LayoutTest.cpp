// Rect layout: canvas scaling from the reference resolution, anchors, pivots, nesting, the
// anchored position kept across screen changes and following moves of the Transform, and
// the slider's fill.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"

using namespace eng;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0, 1},      {540, 960, 0, 0.5f},      {540, 960, 1, 0.5f},
        {1920, 1080, 0, 16.0f / 9}, {1920, 1080, 1, 0.5625f}, {1920, 1080, 0.5f, 1},
    };
    Canvas* canvas = MakeCanvas();
    // A 200x100 badge 20 units in from the top-right corner.
    RectTransform* badge = MakeRect("Badge", canvas->gameObject(), {-20, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        device.SetSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        Step();
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
        ExpectRect(canvas->rectTransform()->ScreenRect(), 0, 0, c.w, c.h);
        float s = c.scale;
        ExpectRect(badge->ScreenRect(), c.w - 20 * s - 200 * s, c.h - 20 * s - 100 * s, 200 * s, 100 * s);
        EXPECT_NEAR(badge->anchoredPosition().x, -20, 1e-3f);  // kept across every resize
    }
}

TEST_F(LayoutTest, ConstantPixelSizeIgnoresTheScreen) {
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 2;
    RectTransform* r = MakeRect("R", canvas->gameObject(), {0, 0}, {10, 10});
    ExpectRect(r->ScreenRect(), 260, 470, 20, 20);
}

TEST_F(LayoutTest, StretchedAnchorsAndNestedRects) {
    Canvas* canvas = MakeCanvas();  // 1080x1920 units at scale 0.5
    // Panel inset by 20 units on every side, then a box 10 units from its bottom-left corner.
    RectTransform* panel = MakeRect("Panel", canvas->gameObject(), {0, 0}, {-40, -40}, {0, 0}, {1, 1});
    RectTransform* box = MakeRect("Box", panel->gameObject(), {10, 10}, {100, 50}, {0, 0}, {0, 0}, {0, 0});
    // A strip along the panel's top, half its width, pivot at its top centre.
    RectTransform* strip = MakeRect("Strip", panel->gameObject(), {0, 0}, {0, 80}, {0.25f, 1}, {0.75f, 1}, {0.5f, 1});

    EXPECT_NEAR(panel->size().x, 1040, 1e-3f);
    EXPECT_NEAR(panel->size().y, 1880, 1e-3f);
    ExpectRect(panel->ScreenRect(), 10, 10, 520, 940);
    ExpectRect(box->rectInParent(), 10, 10, 100, 50);
    ExpectRect(box->ScreenRect(), 15, 15, 50, 25);
    ExpectRect(strip->rectInParent(), 260, 1800, 520, 80);
    ExpectRect(strip->ScreenRect(), 140, 910, 260, 40);
    EXPECT_NEAR(strip->ScreenCenter().x, 270, 1e-3f);
    EXPECT_NEAR(strip->ScreenCenter().y, 930, 1e-3f);
}

TEST_F(LayoutTest, PivotIsThePointPlacedAtTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    struct Case {
        Vector2 pivot;
        float x, y;  // expected screen bottom-left of a 100x100 unit rect at the canvas centre
    };
    const Case cases[] = {{{0.5f, 0.5f}, 245, 455}, {{0, 0}, 270, 480}, {{1, 1}, 220, 430}, {{1, 0}, 220, 480}};
    for (const Case& c : cases) {
        RectTransform* r = MakeRect("R", canvas->gameObject(), {0, 0}, {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot);
        ExpectRect(r->ScreenRect(), c.x, c.y, 50, 50);
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("R", canvas->gameObject(), {-100, 0}, {100, 100}, {1, 0.5f}, {1, 0.5f});
    Vector3 world = r->transform().position();
    EXPECT_NEAR(world.x, 540 - 50, 1e-3f);  // world units are screen pixels
    r->transform().SetPosition({world.x - 100, world.y, 0});  // as a tween of the world x does
    EXPECT_NEAR(r->anchoredPosition().x, -300, 1e-3f);      // 100 px = 200 units at scale 0.5
    device.SetSize(1080, 1920);  // the anchored position survives a change of screen
    Step();
    EXPECT_NEAR(r->ScreenCenter().x, 1080 - 300, 1e-3f);
}

TEST_F(LayoutTest, ReparentedElementKeepsItsScreenPlace) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas->gameObject(), {-200, 0}, {300, 300});
    RectTransform* b = MakeRect("B", canvas->gameObject(), {200, 0}, {300, 300});
    RectTransform* item = MakeRect("Item", a->gameObject(), {0, 0}, {50, 50});
    Vector2 before = item->ScreenCenter();
    item->transform().SetParent(b->gameObject(), true);
    EXPECT_NEAR(item->ScreenCenter().x, before.x, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().x, -400, 1e-3f);
}

TEST_F(LayoutTest, SliderValueSetsTheFillShare) {
    Canvas* canvas = MakeCanvas();
    RectTransform* area = MakeRect("Area", canvas->gameObject(), {0, 0}, {800, 40});
    RectTransform* fill = MakeRect("Fill", area->gameObject(), {0, 0}, {0, 0});
    auto* slider = area->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    struct Case {
        float min, max, value, share, shown;
    };
    const Case cases[] = {
        {0, 1, 0.5f, 0.5f, 0.5f}, {0, 100, 25, 0.25f, 25}, {2, 4, 3, 0.5f, 3},
        {0, 10, 15, 1, 10},       {0, 10, -3, 0, 0},       {1, 1, 1, 0, 1},  // an empty range shows empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->value = c.value;
        Step();
        EXPECT_NEAR(slider->value, c.shown, 1e-5f);
        EXPECT_NEAR(slider->normalizedValue(), c.share, 1e-5f);
        Rect r = fill->ScreenRect();
        EXPECT_NEAR(r.x, 70, 1e-3f);  // the area starts at 270 - 200 px
        EXPECT_NEAR(r.width, 400 * c.share, 1e-3f);
    }
}

TEST_F(LayoutTest, RowLinesUpChildrenAndReflowsOnlyOnChange) {
    Canvas* canvas = MakeCanvas();
    // The content of a strip: its left edge at the screen's left, growing to the right.
    RectTransform* row = MakeRect("Row", canvas->gameObject(), {0, 0}, {0, 200}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    auto* layout = row->gameObject()->AddComponent<LayoutGroup>();
    layout->spacing = 20;
    layout->paddingLeft = 40;
    layout->paddingRight = 10;
    layout->fitContent = true;
    RectTransform* a = MakeRect("A", row->gameObject(), {500, 500}, {100, 100});
    RectTransform* b = MakeRect("B", row->gameObject(), {0, 0}, {200, 150});
    RectTransform* c = MakeRect("C", row->gameObject(), {0, 0}, {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    RectTransform* hidden = MakeRect("Hidden", row->gameObject(), {0, 0}, {999, 10});
    hidden->gameObject()->SetActive(false);
    Step();
    auto lefts = [&] {
        return std::vector<float>{a->rectInParent().x, b->rectInParent().x, c->rectInParent().x};
    };
    EXPECT_EQ(lefts(), (std::vector<float>{40, 160, 380}));
    EXPECT_NEAR(row->size().x, 40 + 100 + 20 + 200 + 20 + 100 + 10, 1e-3f);
    EXPECT_NEAR(b->rectInParent().y, 25, 1e-3f);  // centred across the row
    EXPECT_NEAR(c->rectInParent().y, 50, 1e-3f);

    // A child slid away by hand stays there while nothing else changes...
    a->transform().SetPosition(a->transform().position() + Vector3{250, 0, 0});
    Step(3);
    EXPECT_NEAR(a->rectInParent().x, 540, 1e-3f);
    // ...and joins the end of the row once it is made the last child.
    a->transform().SetAsLastSibling();
    Step();
    EXPECT_EQ(lefts(), (std::vector<float>{380, 40, 260}));
}

TEST_F(LayoutTest, ColumnStacksFromTheTop) {
    Canvas* canvas = MakeCanvas();
    RectTransform* col = MakeRect("Column", canvas->gameObject(), {0, 0}, {300, 1000});
    auto* layout = col->gameObject()->AddComponent<LayoutGroup>();
    layout->axis = LayoutGroup::Axis::Vertical;
    layout->paddingTop = 10;
    layout->spacing = 5;
    RectTransform* a = MakeRect("A", col->gameObject(), {0, 0}, {300, 100});
    RectTransform* b = MakeRect("B", col->gameObject(), {0, 0}, {200, 50});
    Step();
    EXPECT_NEAR(a->rectInParent().yMax(), 990, 1e-3f);
    EXPECT_NEAR(b->rectInParent().yMax(), 885, 1e-3f);
    EXPECT_NEAR(b->rectInParent().x, 50, 1e-3f);
    EXPECT_NEAR(col->size().y, 1000, 1e-3f);  // not fitted: keeps its size
}

}  // namespace
