// What reaches the render device: draw order (canvases by sortingOrder, then hierarchy
// order), fill geometry (bars and the radial fan), aspect fitting, canvas-group alpha,
// clipping of scroll content, and the text texture cache.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "UiFixture.h"
#include "platform/render/Assets.h"
#include "platform/storage/ContentDownloads.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace eng;

namespace {

class DrawTest : public UiFixture {
protected:
    // A label of font size 40 in a 600 x 100 box on a canvas of its own.
    Text* MakeCounter(const std::string& shows) {
        RectTransform* box = MakeRect("Counter", MakeCanvas()->gameObject(), {0, 0}, {600, 100});
        auto* text = box->gameObject()->AddComponent<Text>();
        text->text = shows;
        text->fontSize = 40;
        return text;
    }
};

// Draw calls identified by their red channel (tenths).
std::vector<int> DrawnIds(const RecordingDevice& d) {
    std::vector<int> ids;
    for (const DrawCall& c : d.calls) ids.push_back(static_cast<int>(std::lround(c.vertices[0].color.r * 10)));
    return ids;
}

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

float CoveredArea(const std::vector<Vertex>& v, const std::vector<int>& idx) {
    float area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        area += TriangleArea(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position);
    return area;
}

bool Covers(const std::vector<Vertex>& v, const std::vector<int>& idx, Vector2 p) {
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        float whole = TriangleArea(a, b, c);
        if (whole > 0 && std::fabs(TriangleArea(p, b, c) + TriangleArea(a, p, c) + TriangleArea(a, b, p) - whole) < 1e-2f)
            return true;
    }
    return false;
}

TEST_F(DrawTest, CanvasesBySortingOrderThenHierarchyOrder) {
    Canvas* front = MakeCanvas("Front", 1);
    Canvas* back = MakeCanvas("Back", 0);
    auto make = [&](const char* name, GameObject* parent, float id) {
        Image* img = MakeImage(name, parent, {0, 0}, {100, 100});
        img->color = Color(id / 10, 0, 0, 1);
        return img;
    };
    Image* parent = make("Parent", front->gameObject(), 1);
    Image* c1 = make("C1", parent->gameObject(), 2);
    make("G", c1->gameObject(), 3);
    Image* c2 = make("C2", parent->gameObject(), 4);
    make("Under", back->gameObject(), 5);
    Step();
    EXPECT_EQ(DrawnIds(device), (std::vector<int>{5, 1, 2, 3, 4}));

    c2->transform().SetSiblingIndex(0);
    Step();
    EXPECT_EQ(DrawnIds(device), (std::vector<int>{5, 1, 4, 2, 3}));

    c1->gameObject()->SetActive(false);  // its subtree goes with it
    c2->SetEnabled(false);               // only the image
    back->sortingOrder = 2;
    Step();
    EXPECT_EQ(DrawnIds(device), (std::vector<int>{1, 5}));
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = MakeCanvas();
    Image* panel = MakeImage("Panel", canvas->gameObject(), {0, 0}, {500, 500});
    Image* icon = MakeImage("Icon", panel->gameObject(), {0, 0}, {100, 100});
    icon->color.a = 0.8f;
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Step();
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_NEAR(device.calls[0].vertices[0].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(device.calls[1].vertices[0].color.a, 0.4f, 1e-5f);
}

TEST_F(DrawTest, RadialFillCoversItsShareFromTheOrigin) {
    Canvas* canvas = MakeCanvas();
    // The sweep is an angle, so the covered share equals the fill at multiples of 1/8.
    struct Case {
        Vector2 size;       // units; on screen half of it
        float fill;
        int origin;
        bool clockwise;
        Vector2 inside;     // a point (fractions of the rect from its centre) that must be covered
        Vector2 outside;    // one that must not
    };
    const Case cases[] = {
        {{200, 200}, 0.25f, 0, true, {-0.3f, -0.4f}, {0.3f, -0.4f}},   // from the bottom towards the left
        {{200, 200}, 0.25f, 0, false, {0.3f, -0.4f}, {-0.3f, -0.4f}},  // anticlockwise: towards the right
        {{200, 200}, 0.25f, 2, true, {0.3f, 0.4f}, {-0.3f, 0.4f}},     // from the top towards the right
        {{200, 200}, 0.5f, 1, true, {0, -0.4f}, {0, 0.4f}},            // from the right: the lower half
        {{400, 100}, 0.25f, 0, true, {-0.3f, -0.4f}, {0.3f, -0.4f}},   // wide rect: still a quarter of it
        {{200, 200}, 0.625f, 3, true, {0.4f, 0.3f}, {-0.05f, -0.45f}},  // from the left, past the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " origin " << c.origin << " cw " << c.clockwise
                                        << " size " << c.size.x << "x" << c.size.y);
        Image* img = MakeImage("Dial", canvas->gameObject(), {0, 0}, c.size);
        img->fillMethod = Image::FillMethod::Radial360;
        img->fillAmount = c.fill;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        std::vector<Vertex> v;
        std::vector<int> idx;
        img->BuildGeometry(v, idx);
        float w = c.size.x / 2, h = c.size.y / 2;  // screen pixels at scale 0.5
        EXPECT_NEAR(CoveredArea(v, idx), c.fill * w * h, 1e-2f);
        EXPECT_TRUE(Covers(v, idx, {270 + c.inside.x * w, 480 + c.inside.y * h}));
        EXPECT_FALSE(Covers(v, idx, {270 + c.outside.x * w, 480 + c.outside.y * h}));
        engine.DestroyImmediate(img->gameObject());
    }
}

TEST_F(DrawTest, FillEndsAndBars) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Bar", canvas->gameObject(), {0, 0}, {400, 100});  // screen 170..370 x 455..505
    struct Case {
        Image::FillMethod method;
        float fill;
        int origin;
        float area;  // screen pixels
        Vector2 inside;
    };
    const Case cases[] = {
        {Image::FillMethod::Radial360, 0, 0, 0, {}},
        {Image::FillMethod::Radial360, 1, 0, 200 * 50, {171, 456}},
        {Image::FillMethod::Horizontal, 0.25f, 0, 50 * 50, {200, 480}},
        {Image::FillMethod::Horizontal, 0.25f, 1, 50 * 50, {340, 480}},
        {Image::FillMethod::Vertical, 0.2f, 0, 200 * 10, {270, 460}},
        {Image::FillMethod::Vertical, 0.2f, 1, 200 * 10, {270, 500}},
        {Image::FillMethod::Horizontal, 1.7f, 0, 200 * 50, {369, 480}},  // clamped
        {Image::FillMethod::None, 0, 0, 200 * 50, {270, 480}},            // fill amount unused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.fill << " origin " << c.origin);
        img->fillMethod = c.method;
        img->fillAmount = c.fill;
        img->fillOrigin = c.origin;
        std::vector<Vertex> v;
        std::vector<int> idx;
        img->BuildGeometry(v, idx);
        EXPECT_NEAR(CoveredArea(v, idx), c.area, 1e-2f);
        if (c.area > 0) {
            EXPECT_TRUE(Covers(v, idx, c.inside));
        }
    }
    img->fillAmount = 0;
    img->fillMethod = Image::FillMethod::Horizontal;
    Step();
    EXPECT_TRUE(device.calls.empty());  // nothing to draw sends nothing
}

TEST_F(DrawTest, SpriteUvsAndPreservedAspect) {
    Canvas* canvas = MakeCanvas();
    auto tex = std::make_shared<SizedTexture>(200, 100, "atlas");
    Image* img = MakeImage("Pic", canvas->gameObject(), {0, 0}, {400, 400});  // screen 170..370 x 380..580
    img->sprite = Sprite::Create(tex, TextureRect{100, 0, 100, 50}, 100, {0.5f, 0.5f});  // a 2:1 cell
    img->preserveAspect = true;
    Step();
    ASSERT_EQ(device.calls.size(), 1u);
    const DrawCall& c = device.calls[0];
    EXPECT_EQ(c.texture, tex.get());
    // Fitted to 200x100 px, centred; bottom-left corner first.
    EXPECT_NEAR(c.vertices[0].position.x, 170, 1e-3f);
    EXPECT_NEAR(c.vertices[0].position.y, 430, 1e-3f);
    EXPECT_NEAR(c.vertices[2].position.x, 370, 1e-3f);
    EXPECT_NEAR(c.vertices[2].position.y, 530, 1e-3f);
    // The right half of the top half of the texture; v grows downwards.
    EXPECT_NEAR(c.vertices[0].uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(c.vertices[0].uv.y, 0.5f, 1e-5f);
    EXPECT_NEAR(c.vertices[2].uv.x, 1, 1e-5f);
    EXPECT_NEAR(c.vertices[2].uv.y, 0, 1e-5f);
    img->SetNativeSize();
    EXPECT_NEAR(img->rectTransform()->size().x, 100, 1e-5f);
}

TEST_F(DrawTest, ScrollContentIsClippedToItsViewport) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->gameObject(), {0, 0}, {400, 200});  // screen 170..370 x 430..530
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->gameObject(), {0, 0}, {1200, 200});
    scroll->content = content;
    Image* item = MakeImage("Item", content->gameObject(), {0, 0}, {1200, 200});
    Image* after = MakeImage("After", canvas->gameObject(), {0, 300}, {50, 50});
    Step();
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_FALSE(device.calls[0].clip.has_value());
    ASSERT_TRUE(device.calls[1].clip.has_value());
    PixelRect clip = *device.calls[1].clip;
    EXPECT_EQ(clip.x, 170);
    EXPECT_EQ(clip.y, 430);
    EXPECT_EQ(clip.width, 200);
    EXPECT_EQ(clip.height, 100);
    EXPECT_FALSE(device.calls[2].clip.has_value());
    // The clipped-away part of the item cannot be hit either.
    Input& input = engine.Service<Input>();
    EXPECT_TRUE(input.IsPointOverUI({360, 480}));
    view->raycastTarget = false;
    EXPECT_TRUE(input.IsPointOverUI({360, 480}));   // the item itself
    EXPECT_FALSE(input.IsPointOverUI({400, 480}));  // the item, outside the viewport
    (void)item;
    (void)after;
}

// A piece that is not maskable (a flying icon) leaves its scroll view: it and its children
// draw and hit unclipped, while its siblings stay clipped.
TEST_F(DrawTest, NonMaskablePieceDrawsAndHitsOutsideTheViewport) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->gameObject(), {0, 0}, {400, 200});  // screen 170..370 x 430..530
    view->raycastTarget = false;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->gameObject(), {0, 0}, {1200, 200});
    scroll->content = content;
    Image* flying = MakeImage("Flying", content->gameObject(), {0, 300}, {50, 50});
    flying->maskable = false;
    Image* child = MakeImage("Child", flying->gameObject(), {0, 0}, {20, 20});
    Image* sibling = MakeImage("Sibling", content->gameObject(), {0, 0}, {50, 50});
    Step();
    ASSERT_EQ(device.calls.size(), 4u);
    EXPECT_FALSE(device.calls[1].clip.has_value()) << "the piece";
    EXPECT_FALSE(device.calls[2].clip.has_value()) << "its child";
    EXPECT_TRUE(device.calls[3].clip.has_value()) << "the sibling after it";
    Input& input = engine.Service<Input>();
    EXPECT_TRUE(input.IsPointOverUI({270, 630}));  // the piece, above the viewport
    flying->maskable = true;
    EXPECT_FALSE(input.IsPointOverUI({270, 630}));
    (void)child;
    (void)sibling;
}

// bestFit: the text wraps at spaces where the box allows more lines, and shrinks where it
// does not (the recording device's text is 10 px a byte wide whatever its size; scale 0.5).
TEST_F(DrawTest, BestFitWrapsWhereTheBoxHasRoomAndShrinksWhereNot) {
    struct Case {
        const char* what;
        Vector2 box;  // canvas units
        const char* drawn;
        int pixelSize;
    };
    const Case cases[] = {
        {"fits as it is", {400, 60}, "aaaa bbbb", 20},
        {"two lines fit", {120, 100}, "aaaa\nbbbb", 20},
        {"two lines too high: smaller", {120, 30}, "aaaa\nbbbb", 7},
        {"no size fits: the smallest", {60, 200}, "aaaa\nbbbb", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = MakeCanvas();
        RectTransform* r = MakeRect("Label", canvas->gameObject(), {0, 0}, c.box);
        auto* text = r->gameObject()->AddComponent<Text>();
        text->text = "aaaa bbbb";
        text->fontSize = 40;
        text->bestFit = true;
        text->minFontSize = 4;
        Step();
        EXPECT_EQ(text->drawnText(), c.drawn);
        ASSERT_FALSE(device.textRenders.empty());
        EXPECT_EQ(device.textRenders.back().pixelSize, c.pixelSize);
        engine.Destroy(canvas->gameObject());
        Step();
    }
}

TEST_F(DrawTest, TextIsRenderedOnlyWhenItsPictureChanges) {
    Text* text = MakeCounter("3 / 5");
    Step();
    ASSERT_EQ(device.textRenders.size(), 1u);
    EXPECT_EQ(device.textRenders[0].pixelSize, 20);  // 40 units at scale 0.5
    EXPECT_EQ(device.textRenders[0].text, "3 / 5");
    EXPECT_EQ(device.textRenders[0].font, Text::kDefaultFont);

    struct Change {
        const char* what;
        std::function<void()> apply;
        size_t renders;  // total after the change
    };
    const Change changes[] = {
        {"nothing", [] {}, 1},
        {"colour", [&] { text->color = Color(1, 0, 0, 1); }, 1},
        {"alignment", [&] { text->alignment = TextAnchor::UpperLeft; }, 1},
        {"same text again", [&] { text->text = std::string("3 / ") + "5"; }, 1},
        {"text", [&] { text->text = "4 / 5"; }, 2},
        {"size", [&] { text->fontSize = 60; }, 3},
        {"screen scale", [&] { device.SetSize(1080, 1920); }, 4},
        {"font", [&] { text->font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }, 5},
        {"text scale", [] { Text::SetScale(1.5f); }, 6},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        Step(2);
        EXPECT_EQ(device.textRenders.size(), c.renders);
        EXPECT_EQ(text->renderCount(), static_cast<int>(c.renders));
    }
    EXPECT_EQ(device.textRenders.back().pixelSize, 90);  // 60 units at scale 1 (1080 wide), times 1.5
    Text::SetScale(1);
    EXPECT_EQ(device.textRenders.back().color, Color::white());  // colour comes from the vertices
    EXPECT_EQ(device.calls.back().vertices[0].color, Color(1, 0, 0, 1));
    text->text.clear();
    Step();
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(DrawTest, ALabelPulsingThroughSizesRendersEachSizeOnceAndKeepsOnlyAFew) {
    Text* text = MakeCounter("6 / 13");
    RectTransform* r = text->rectTransform();
    // A pulse: the label shrinks and grows back through the same scales, again and again.
    const float pulse[] = {1.0f, 0.55f, 0.6f, 0.95f, 1.2f, 0.95f, 0.8f};
    std::map<int, const Texture*> pictureOfSize;
    for (int round = 0; round < 3; ++round)
        for (float scale : pulse) {
            r->transform().localScale = {scale, scale, 1};
            Step();
            const int size = static_cast<int>(std::lround(40 * 0.5f * scale));  // at the canvas's scale 0.5
            auto [it, first] = pictureOfSize.emplace(size, text->texture());
            if (!first) {
                EXPECT_EQ(it->second, text->texture()) << "round " << round << ", scale " << scale;
            }
        }
    EXPECT_EQ(text->renderCount(), 6);  // the six sizes of the pulse, each once
    EXPECT_EQ(device.textRenders.size(), 6u);

    // A new text renders anew; sizes beyond the last few are rendered again when they come back.
    text->text = "7 / 13";
    for (int k = 0; k < 12; ++k) {
        r->transform().localScale = {1 + 0.1f * static_cast<float>(k), 1 + 0.1f * static_cast<float>(k), 1};
        Step();
    }
    const int afterTwelve = text->renderCount();
    EXPECT_EQ(afterTwelve, 6 + 12);
    r->transform().localScale = {1, 1, 1};  // the first of the twelve, long out of the kept ones
    Step();
    EXPECT_EQ(text->renderCount(), afterTwelve + 1);
    EXPECT_EQ(device.textRenders.back().text, "7 / 13");
}

TEST_F(DrawTest, TextDrawnThroughRecordedFramesKeepsItsPicture) {
    // The recording that compares frames is a device of its own each frame; the text's
    // picture still belongs to the screen's device and is not made again.
    engine.Service<RenderService>().SetSkipUnchangedFrames(true);
    RectTransform* r = MakeRect("Label", MakeCanvas()->gameObject(), {0, 0}, {600, 100});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "Sunny Village";
    Step(10);
    EXPECT_EQ(device.textRenders.size(), 1u);
    EXPECT_EQ(engine.Service<RenderService>().framesPresented(), 1);
    text->text = "Snowy Peak";
    Step(1);
    EXPECT_EQ(device.textRenders.size(), 2u);
    EXPECT_EQ(engine.Service<RenderService>().framesPresented(), 2);
}

TEST_F(DrawTest, APictureLeftForItsFirstDrawLoadsOnlyOnceItShowsOnScreen) {
    const std::string path = std::string(HO_TEST_FIXTURES) + "/levels/fixture/star.png";
    auto& assets = engine.Service<Assets>();
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeRect("Menu", canvas->gameObject(), {0, 0}, {1080, 1920})->gameObject();
    Image* shown = MakeImage("Thumb", panel, {0, 0}, {200, 200});
    Image* below = MakeImage("Thumb below", panel, {0, -3000}, {200, 200});  // off the screen
    for (Image* image : {shown, below}) image->spriteOnFirstDraw = path;
    panel->SetActive(false);
    Step(2);
    EXPECT_EQ(assets.cachedTextureCount(), 0);  // the hidden menu costs no decoding
    panel->SetActive(true);
    Step();
    ASSERT_TRUE(shown->sprite);
    EXPECT_FALSE(below->sprite);
    EXPECT_EQ(assets.cachedTextureCount(), 1);
    ASSERT_EQ(device.calls.size(), 1u);  // the one on screen, with its picture, in its first frame
    EXPECT_EQ(device.calls[0].texture, shown->sprite->texture().get());
}

TEST_F(DrawTest, APictureThatIsDownloadedOnDemandIsAskedForOnScreenAndLoadedOnceItArrives) {
    const std::string path = std::string(HO_TEST_FIXTURES) + "/levels/fixture/star.png";
    std::vector<std::string> asked;
    bool arrived = false;
    ContentDownloads::SetFetcher({[&](const std::string& f) { asked.push_back(f); },
                                  [&](const std::string& f) { return f != path || arrived; }});
    Canvas* canvas = MakeCanvas();
    Image* shown = MakeImage("Thumb", canvas->gameObject(), {0, 0}, {200, 200});
    Image* below = MakeImage("Thumb below", canvas->gameObject(), {0, -3000}, {200, 200});
    for (Image* image : {shown, below}) image->spriteOnFirstDraw = path;
    Step(3);
    EXPECT_FALSE(shown->sprite);  // not read before it is in place
    EXPECT_TRUE(device.calls.empty());
    ASSERT_FALSE(asked.empty());  // asked for by the one on screen only, every frame until it comes
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked.front(), path);
    arrived = true;
    Step();
    ASSERT_TRUE(shown->sprite);
    EXPECT_FALSE(below->sprite);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].texture, shown->sprite->texture().get());
    ContentDownloads::SetFetcher({});
}

TEST_F(DrawTest, TextSitsInItsRectangleByAlignment) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect("Label", canvas->gameObject(), {0, 0}, {400, 200});  // 170..370 x 430..530
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "abcd";  // 40 px wide
    text->fontSize = 40;  // 20 px high
    struct Case {
        TextAnchor a;
        float x, y;  // bottom-left corner on screen
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 170, 510},
                          {TextAnchor::MiddleCenter, 250, 470},
                          {TextAnchor::LowerRight, 330, 430}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        text->alignment = c.a;
        Step();
        ASSERT_EQ(device.calls.size(), 1u);
        EXPECT_NEAR(device.calls[0].vertices[0].position.x, c.x, 1e-3f);
        EXPECT_NEAR(device.calls[0].vertices[0].position.y, c.y, 1e-3f);
    }
}

TEST_F(DrawTest, GraphicsWhollyOffScreenAreNotSent) {
    // The canvas is 1080 x 1920 units over the 540 x 960 output; a 100 x 100 image and a
    // centred 40 x 40 label at each offset from its centre.
    Canvas* canvas = MakeCanvas();
    struct Case {
        const char* name;
        Vector2 at;  // centre offset from the screen centre
        bool sent;
    };
    const Case cases[] = {{"in view", {0, 0}, true},
                          {"overlaps the left edge", {-540, 0}, true},
                          {"beyond the right edge", {600, 0}, false},
                          {"touches the top edge only", {0, 1010}, false},
                          {"below the bottom", {0, -1100}, false}};
    Image* img = MakeImage("Img", canvas->gameObject(), {0, 0}, {100, 100});
    auto* text = MakeRect("Label", canvas->gameObject(), {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    text->text = "ab";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        img->rectTransform()->SetAnchoredPosition(c.at);
        text->rectTransform()->SetAnchoredPosition(c.at);
        Step();
        EXPECT_EQ(device.calls.size(), c.sent ? 2u : 0u);
    }
    // A radial fill is judged by its own fan: with the image centred on the left edge, a
    // quarter from the bottom going clockwise lies left of the centre, off screen; the other
    // way it reaches into view.
    img->rectTransform()->SetAnchoredPosition({-540, 0});
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 0;
    img->fillAmount = 0.25f;
    text->text.clear();
    img->fillClockwise = true;
    Step();
    EXPECT_EQ(device.calls.size(), 0u);
    img->fillClockwise = false;
    Step();
    EXPECT_EQ(device.calls.size(), 1u);
}

}  // namespace
