// ScreenLook: what a player sees on the screen, for the built-in players (AutoPlayer and
// PlayerWalk): buttons that are showing and would take a press, the hidden objects still to
// find that are outside the cloud cover of locked areas, and a point of an object that a tap
// would reach without a bar of the HUD or another object over it. It only looks; acting
// goes through FingerGestures.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Vector2.h"

namespace eng {
class Button;
class Engine;
class GameObject;
}  // namespace eng

class ClickAbleObject;

class ScreenLook {
public:
    explicit ScreenLook(eng::Engine& engine) : engine_(engine) {}

    // The active UI object of that name with a Button, or null.
    eng::GameObject* Visible(const std::string& name) const;
    // The button is interactable, its centre on the screen and a press there reaches it.
    bool Pressable(eng::GameObject& button) const;
    // Every button that Pressable accepts, in creation order.
    std::vector<eng::Button*> PressableButtons() const;
    // What a press at screen reaches is object or a part of it (not a bar over it, nor the
    // backdrop of a list that clips it away).
    bool ShowsOnTop(const eng::GameObject& object, eng::Vector2 screen) const;
    // That scene is active and composed.
    bool InScene(int buildIndex) const;
    // The object lies inside an active cloud cover.
    bool UnderClouds(const eng::GameObject& object) const;
    // The object shows as found already (out of the layers of play, or coloured in).
    static bool Found(const ClickAbleObject& object);
    // Hidden objects not found and not under clouds, in creation order.
    std::vector<ClickAbleObject*> ToFind() const;
    // A screen point where a tap would hit the object; false when none is clear of the HUD.
    bool ClearPoint(eng::GameObject& object, eng::Vector2& screen) const;
    // The screen's size in pixels (0 x 0 without a main camera).
    eng::Vector2 ScreenSize() const;

private:
    eng::Engine& engine_;
};
