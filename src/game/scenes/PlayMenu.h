// PlayMenu: the home menu canvas of a scene that has one, built last on top of the play HUD
// and joined to it (the game start, the store, the controls that open the menu); while it
// shows, presses never reach the picture below.
#pragma once

#include "game/scenes/PlayComposition.h"

class PlayMenu {
public:
    static void Build(PlayComposition& ps);
};
