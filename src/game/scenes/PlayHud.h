// PlayHud: the play HUD of a gameplay scene: the top bar (level name, found counter, progress
// bar, restart, home), the found-object display, the moves counter of doodle levels, the
// compass pointer, the item strip with its show and hide controls (in the holder a banner
// lifts), the help buttons with their badges and video markers, and what a tap leaves on the
// picture (the miss cross, the popup over a find, the special item notice).
#pragma once

#include "game/scenes/PlayComposition.h"

class PlayHud {
public:
    // Makes the HUD canvas (ps.hud) and the bottom holder (ps.bottom).
    static void Build(PlayComposition& ps);
};
