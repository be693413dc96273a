// Pointer dispatch through injected input: clicks, the cases that must not click (not
// interactable, covered, pressed elsewhere, dragged away into a scroll view), the press
// tint, canvas groups and the over-UI answer the gameplay input asks.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"

using namespace eng;

namespace {

class PointerTest : public UiFixture {
public:
    PointerTest() {
        canvas = MakeCanvas();
        // 400x200 units at the centre: screen (170..370, 430..530).
        button = MakeButton("Play", canvas->gameObject(), {0, 0}, {400, 200}, &clicks);
    }
    Canvas* canvas;
    Button* button;
    int clicks = 0;
    const Vector2 centre{270, 480};
};

TEST_F(PointerTest, PressAndReleaseOverTheButtonClicksOnce) {
    Down(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    Move({300, 500});  // still over it
    Up({300, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ClicksReachSceneCallsAndListenersInOrder) {
    std::vector<std::string> calls;
    button->onClick.RemoveAllListeners();
    button->onClick.AddCall(button->gameObject(), [&] { calls.push_back("scene"); }, "Menu.Play()");
    button->onClick.AddListener([&] { calls.push_back("code"); });
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code"}));
}

TEST_F(PointerTest, ClickOnlyWhenNothingPreventsIt) {
    struct Case {
        const char* name;
        std::function<void(PointerTest&)> arrange;
        Vector2 down, up;
        int clicks = 0;  // clicks expected
    };
    const Vector2 c{270, 480}, outside{50, 50};
    const Case cases[] = {
        {"(control) nothing in the way", [](PointerTest&) {}, c, c, 1},
        {"not interactable", [](PointerTest& t) { t.button->interactable = false; }, c, c},
        {"component disabled", [](PointerTest& t) { t.button->SetEnabled(false); }, c, c},
        {"group not interactable",
         [](PointerTest& t) { t.canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, c, c},
        {"covered by a later sibling",
         [](PointerTest& t) { t.MakeImage("Blocker", t.canvas->gameObject(), {0, 0}, {1080, 1920}); }, c, c},
        {"covered by a higher canvas",
         [](PointerTest& t) {
             Canvas* top = t.MakeCanvas("Popup", 5);
             t.MakeImage("Shade", top->gameObject(), {0, 0}, {1080, 1920});
         },
         c, c},
        {"pressed elsewhere", [](PointerTest&) {}, outside, c},
        {"released elsewhere", [](PointerTest&) {}, c, outside},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PointerTest* t = this;
        // Each case gets a fresh scene: tear down the previous one.
        engine.DestroySceneObjects();
        t->canvas = MakeCanvas();
        t->button = MakeButton("Play", canvas->gameObject(), {0, 0}, {400, 200}, &clicks);
        clicks = 0;
        k.arrange(*t);
        Step();
        Down(k.down);
        Move(k.up);
        Up(k.up);
        EXPECT_EQ(clicks, k.clicks);
    }
}

TEST_F(PointerTest, LabelAboveTheButtonPressesTheButton) {
    // A raycast-target icon on a child object passes the press up to the button.
    Image* icon = MakeImage("Icon", button->gameObject(), {0, 0}, {100, 100});
    ASSERT_TRUE(icon->raycastTarget);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, BlockerWithoutRaycastTargetLetsThePointerThrough) {
    Image* overlay = MakeImage("Overlay", canvas->gameObject(), {0, 0}, {1080, 1920});
    overlay->raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PressTintAndDisabledTint) {
    Image* img = button->gameObject()->GetComponent<Image>();
    img->color = Color(1, 0, 0, 1);
    Down(centre);
    EXPECT_EQ(img->stateTint(), button->pressedColor);
    const DrawCall& drawn = device.calls.back();
    EXPECT_NEAR(drawn.vertices[0].color.r, button->pressedColor.r, 1e-5f);  // darkened red on screen
    EXPECT_EQ(drawn.vertices[0].color.g, 0);
    Up(centre);
    EXPECT_EQ(img->stateTint(), button->normalColor);
    EXPECT_EQ(img->color, Color(1, 0, 0, 1));  // the designer's colour is untouched
    button->interactable = false;
    Step();
    EXPECT_EQ(img->stateTint(), button->disabledColor);
}

TEST_F(PointerTest, PointerOverUiFollowsRaycastTargetsOfActiveCanvases) {
    Input& input = engine.Service<Input>();
    Move({10, 10});
    EXPECT_FALSE(input.IsPointerOverUI());
    Down(centre);
    EXPECT_TRUE(input.IsPointerOverUI());
    Up(centre);
    EXPECT_TRUE(input.IsPointOverUI({171, 431}));
    EXPECT_FALSE(input.IsPointOverUI({169, 431}));
    button->gameObject()->GetComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(input.IsPointOverUI(centre));
    button->gameObject()->GetComponent<Image>()->raycastTarget = true;
    canvas->gameObject()->SetActive(false);
    EXPECT_FALSE(input.IsPointOverUI(centre));
    canvas->gameObject()->SetActive(true);
    canvas->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(input.IsPointOverUI(centre));
}

// A component that asks, in its every-frame call, whether the pointer is over the UI.
class OverUiProbe : public Component {
public:
    std::vector<bool> answers;  // one per frame with a release
protected:
    void Update() override {
        Input& in = engine().Service<Input>();
        if (in.GetPointerUp()) answers.push_back(in.IsPointerOverUI());
    }
};

TEST_F(PointerTest, ReleaseOnAButtonThatHidesItsPanelIsStillOverTheUiForTheFrame) {
    auto* probe = engine.CreateGameObject("Probe")->AddComponent<OverUiProbe>();
    button->onClick.AddListener([this] { button->gameObject()->SetActive(false); }, "hide");
    Down(centre);
    Up(centre);  // the click hides the button before the probe's Update
    ASSERT_EQ(probe->answers.size(), 1u);
    EXPECT_TRUE(probe->answers[0]);
    EXPECT_FALSE(engine.Service<Input>().IsPointerOverUI());  // after the frame: what is there now
    Down(centre);
    Up(centre);
    ASSERT_EQ(probe->answers.size(), 2u);
    EXPECT_FALSE(probe->answers[1]);
}

TEST_F(PointerTest, DraggingAScrollViewCancelsTheClickOfTheEntryUnderTheFinger) {
    RectTransform* view = MakeRect("View", canvas->gameObject(), {0, -600}, {1000, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->gameObject(), {0, 0}, {3000, 300}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    scroll->content = content;
    scroll->vertical = false;
    int entryClicks = 0;
    // Entry 100..300 units from the content's left edge: screen x 70..170, y 105..255.
    Button* entry = MakeButton("Entry", content->gameObject(), {200, 0}, {200, 300}, &entryClicks);
    entry->gameObject()->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    Step();
    Down({120, 180});
    EXPECT_EQ(engine.Service<EventSystem>().pressedObject(), entry->gameObject());
    Move({115, 180});  // under the threshold: still a press
    EXPECT_EQ(engine.Service<EventSystem>().draggedObject(), nullptr);
    Move({60, 180});   // a drag now
    EXPECT_EQ(engine.Service<EventSystem>().draggedObject(), view->gameObject());
    EXPECT_EQ(engine.Service<EventSystem>().pressedObject(), nullptr);
    Move({120, 180});  // back over the entry
    Up({120, 180});
    EXPECT_EQ(entryClicks, 0);
    // A plain tap on the entry still clicks it.
    Tap({120, 180});
    EXPECT_EQ(entryClicks, 1);
}

}  // namespace
