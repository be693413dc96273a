// SceneKit: scene building helpers over the UI toolkit and the asset cache.
#include "game/scenes/SceneKit.h"

#include <algorithm>

#include "game/hud/BarMarks.h"
#include "game/scenes/SceneClips.h"
#include "game/state/AccessSettings.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/render/Assets.h"
#include "platform/ui/Canvas.h"

// Builds the objects of a scene from a few layers of helpers. Rect and Stretch each make an object
// with its rectangle, Image and Label put a picture or text on a Rect, and Button, Bar and Panel
// are assembled from those as a back image with children on it. Pictures go through Sprite to the
// engine's Assets service. The access settings are applied on construction, before anything is
// built, and the one thing kept between calls besides the engine is the pop-in clip that panels
// share.
SceneKit::SceneKit(eng::Engine& engine) : engine_(engine) { AccessSettings::Apply(); }

eng::GameObject* SceneKit::Canvas(const std::string& name, int sortingOrder) {
    eng::GameObject* go = engine_.CreateGameObject(name);
    auto* canvas = go->AddComponent<eng::Canvas>();
    // Its rectangle comes next, as the canvas's Awake would add it on a live object: the
    // components keep one order whether the scene is composed live or held for later.
    eng::RectTransform::Ensure(go);
    canvas->sortingOrder = sortingOrder;
    return go;
}

eng::RectTransform* SceneKit::Rect(eng::GameObject* parent, const std::string& name, eng::Vector2 pos,
                                   eng::Vector2 size, eng::Vector2 anchor) {
    eng::GameObject* go = engine_.CreateGameObject(name, parent);
    auto* rt = eng::RectTransform::Ensure(go);
    // Both anchors sit on one point, so sizeDelta is the full size of the rectangle and does not
    // follow the parent's size.
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

eng::RectTransform* SceneKit::Stretch(eng::GameObject* parent, const std::string& name) {
    eng::GameObject* go = engine_.CreateGameObject(name, parent);
    auto* rt = eng::RectTransform::Ensure(go);
    // With the anchors on opposite corners, sizeDelta is the difference from the parent's size, so
    // zero means an exact fit that follows the parent.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

eng::Image* SceneKit::Image(eng::GameObject* parent, const std::string& name, const std::string& path,
                            eng::Vector2 pos, eng::Vector2 size, eng::Color color, eng::Vector2 anchor) {
    auto* image = Rect(parent, name, pos, size, anchor)->gameObject()->AddComponent<eng::Image>();
    // With no path the sprite stays unset and the box shows as plain colour, which is how plates,
    // tracks and cards are made. A picture keeps its proportions inside the box instead of being
    // stretched to it.
    if (!path.empty()) {
        image->sprite = Sprite(path);
        image->preserveAspect = true;
    }
    image->color = color;
    return image;
}

eng::Text* SceneKit::Label(eng::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                           eng::Vector2 pos, eng::Vector2 size, eng::Color color, eng::Vector2 anchor) {
    auto* label = Rect(parent, name, pos, size, anchor)->gameObject()->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bestFit = true;  // whatever the text, the screen and the text size, it stays in its box
    return label;
}

eng::Button* SceneKit::Button(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                              const std::string& icon, const std::string& label, std::function<void()> onClick,
                              const std::string& callLabel, eng::Color plate, eng::Vector2 anchor) {
    eng::Image* back = Image(parent, name, "", pos, size, plate, anchor);
    back->contrastEdge = plate.a > 0;  // a clear plate leaves its icon or label to be seen
    eng::GameObject* go = back->gameObject();
    auto* button = go->AddComponent<eng::Button>();
    // A 400 by 100 button with icon and label gets an icon 72 wide centred at x -150, half a
    // height in from the left edge. Its label has left = 80, so it is centred at 40 and 300 wide,
    // running from -110 to 190, just clear of the icon's right edge at -114.
    float iconSide = size.y * 0.72f;
    if (!icon.empty()) {
        eng::Vector2 at = label.empty() ? eng::Vector2{0, 0} : eng::Vector2{-size.x / 2 + size.y / 2, 0};
        // The icon lets taps through to the plate behind it, which carries the button.
        Image(go, "Icon", icon, at, {iconSide, iconSide})->raycastTarget = false;
    }
    if (!label.empty()) {
        float left = icon.empty() ? 0 : size.y * 0.8f;
        Label(go, "Label", label, static_cast<int>(size.y * 0.38f), {left / 2, 0}, {size.x - left - 20, size.y});
    }
    // An empty onClick binds nothing; the button is still returned, so the caller can bind it
    // later.
    if (onClick) button->onClick.AddCall(go, std::move(onClick), callLabel);
    return button;
}

eng::Slider* SceneKit::Bar(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                           eng::Color track, eng::Color fill, bool tickWhenFull) {
    eng::Image* back = Image(parent, name, "", pos, size, track);
    eng::Image* bar = Image(back->gameObject(), "Fill", "", {0, 0}, size, fill);
    // Drops the size given above, so the fill has none of its own and its extent is left to the
    // slider, which takes this rectangle as fillRect.
    bar->rectTransform()->sizeDelta = {0, 0};
    auto* slider = back->gameObject()->AddComponent<eng::Slider>();
    slider->fillRect = bar->rectTransform();
    auto* marks = back->gameObject()->AddComponent<BarMarks>();
    marks->slider = slider;
    // Narrow bars keep a visible notch: a bar 600 wide gets notches of 12, while one 150 wide
    // would get 3 and is raised to 4.
    const float notchWidth = std::max(4.0f, size.x / 50);
    for (int i = 1; i < BarMarks::kSegments; ++i) {
        // The cast comes before the division, since whole-number division would give 0 for each
        // notch. Starting at 1 and stopping before kSegments leaves both ends bare: four segments
        // would give notches at 0.25, 0.5 and 0.75.
        const float at = static_cast<float>(i) / BarMarks::kSegments;
        eng::Image* notch = Image(back->gameObject(), "Notch" + std::to_string(i), "", {0, 0},
                                  {notchWidth, size.y}, kInk, {at, 0.5f});
        notch->raycastTarget = false;
        marks->notches.push_back(notch->gameObject());
    }
    if (tickWhenFull) {
        const float side = size.y * 1.9f;
        // Centred on the right end and taller than the bar: at a height of 40 the tick is 76
        // square and stands out 18 above and below.
        eng::Image* tick = Image(back->gameObject(), "Full", "ui/check.png", {0, 0}, {side, side},
                                 eng::Color::white(), {1, 0.5f});
        tick->raycastTarget = false;
        marks->fullTick = tick->gameObject();
    }
    // Comes last, once the slider, the notches and any tick have been handed over, so the marks
    // fit the bar from the start.
    marks->Refresh();
    return slider;
}

eng::GameObject* SceneKit::Panel(eng::GameObject* canvas, const std::string& name, eng::Vector2 cardSize,
                                 const std::string& title) {
    eng::RectTransform* root = Stretch(canvas, name);
    root->gameObject()->AddComponent<eng::Image>()->color = kDim;  // also keeps taps off what lies below
    eng::Image* card = Image(root->gameObject(), "Card", "", {0, 0}, cardSize, kCard);
    // The card pops in every time the panel opens.
    auto* pop = card->gameObject()->AddComponent<eng::AnimationPlayer>();
    pop->clip = PopInClip();
    // An empty title makes no object. On a card 1000 high the title is centred at y 410, 90 below
    // the top edge.
    if (!title.empty())
        Label(card->gameObject(), "Title", title, 64, {0, cardSize.y / 2 - 90}, {cardSize.x - 60, 110});
    // Hidden only once it is built. The caller adds the contents to the card and opens the panel
    // by activating this root.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

std::shared_ptr<const eng::AnimationClip> SceneKit::PopInClip() {
    // Made on first use; later panels get the same clip.
    if (!popIn_) popIn_ = SceneClips::PopIn();
    return popIn_;
}

eng::GameObject* SceneKit::Card(eng::GameObject* panel) {
    // Finds the card by the name Panel gave it, so the two strings must stay the same.
    return panel->transform().Find("Card");
}

std::shared_ptr<eng::Sprite> SceneKit::Sprite(const std::string& path, float pixelsPerUnit) {
    return engine_.Service<eng::Assets>().LoadSprite(path, pixelsPerUnit);
}
