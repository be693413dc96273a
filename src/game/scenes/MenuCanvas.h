// MenuCanvas: composes the home menu canvas of the main scene: the bottom bar with its pages
// (levels with the basic / doodle / premium tabs and their cards, challenges with the easy
// and hard cards, settings with the toggles, links and the art credits), the lives strip
// with its out-of-lives panel, and the HomeCanvesManager and HourlyRewardSystem wired to
// all of it. Every card and control is bound to the operation it stands for.
//
// The canvas is built active (the menu shows first); the scene's GameStartManager hides it
// when a level starts and the play screen's home button shows it again.
#pragma once

#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneSettings.h"

class HomeCanvesManager;

class MenuCanvas {
public:
    struct Counts {
        int basicLevels = 20;    // cards of the basic list
        int doodleLevels = 20;   // cards of the doodle list
        int premiumLevels = 20;  // cards of the premium list
    };

    // Builds the canvas (sorting order 20, above the play HUD) and returns its root; the
    // GameStartManager of the scene must exist already. menu holds the designer values.
    static eng::GameObject* Build(SceneKit& kit, const SceneSettings::Menu& menu, const Counts& counts);
};
