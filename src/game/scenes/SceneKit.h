// SceneKit: the small builders every scene function shares, so the scenes read as lists of
// what is on screen rather than as layout arithmetic. UI is laid out in the canvas's
// 1080x1920 reference units, positions relative to the parent's centre unless an anchor is
// given; pictures are content paths ("ui/heart.png") resolved by the Assets service.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Color.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SceneKit {
public:
    // Every composition starts from the player's text size.
    explicit SceneKit(eng::Engine& engine);

    eng::Engine& engine() { return engine_; }

    // A screen canvas (1080x1920 reference, matched on width) drawn above lower orders.
    eng::GameObject* Canvas(const std::string& name, int sortingOrder);
    // A rectangle under parent: pivot at pos from the anchor point (both anchors at `anchor`).
    eng::RectTransform* Rect(eng::GameObject* parent, const std::string& name, eng::Vector2 pos,
                             eng::Vector2 size, eng::Vector2 anchor = {0.5f, 0.5f});
    // A rectangle that fills its parent.
    eng::RectTransform* Stretch(eng::GameObject* parent, const std::string& name);
    // A picture (or a plain colour when path is empty).
    eng::Image* Image(eng::GameObject* parent, const std::string& name, const std::string& path, eng::Vector2 pos,
                      eng::Vector2 size, eng::Color color = eng::Color::white(), eng::Vector2 anchor = {0.5f, 0.5f});
    eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                     eng::Vector2 pos, eng::Vector2 size, eng::Color color = kInk,
                     eng::Vector2 anchor = {0.5f, 0.5f});
    // A rounded-look button: a coloured plate (edged in high contrast unless clear), an
    // optional icon on its left or centre, an optional label; onClick is bound with its label
    // for diagnostics.
    eng::Button* Button(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                        const std::string& icon, const std::string& label, std::function<void()> onClick,
                        const std::string& callLabel, eng::Color plate = kPlate,
                        eng::Vector2 anchor = {0.5f, 0.5f});
    // A progress bar: a track of the given colour whose child "Fill" the slider stretches to its
    // value, with dark notches over the filled part and, with tickWhenFull, a tick at its
    // right end once full (BarMarks), so filled, empty and full differ by shape too.
    eng::Slider* Bar(eng::GameObject* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                     eng::Color track, eng::Color fill, bool tickWhenFull = true);
    // A full-screen dimmed panel with a centred card of the given size that pops in each time
    // the panel opens; starts hidden.
    // Returns the panel's root; the card is its child "Card".
    eng::GameObject* Panel(eng::GameObject* canvas, const std::string& name, eng::Vector2 cardSize,
                           const std::string& title);
    static eng::GameObject* Card(eng::GameObject* panel);  // the card of a Panel

    std::shared_ptr<eng::Sprite> Sprite(const std::string& path, float pixelsPerUnit = 100);

    static constexpr eng::Color kInk{0.16f, 0.16f, 0.22f, 1};      // body text
    static constexpr eng::Color kPlate{0.98f, 0.73f, 0.22f, 1};    // main buttons
    static constexpr eng::Color kCard{1.0f, 0.97f, 0.90f, 1};      // panel cards
    static constexpr eng::Color kDim{0.05f, 0.05f, 0.10f, 0.6f};   // behind panels
    static constexpr eng::Color kPaper{0.93f, 0.96f, 1.0f, 1};     // menu background

private:
    std::shared_ptr<const eng::AnimationClip> PopInClip();  // shared by every panel of the scene

    eng::Engine& engine_;
    std::shared_ptr<const eng::AnimationClip> popIn_;
};
