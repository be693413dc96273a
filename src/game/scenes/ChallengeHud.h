// ChallengeHud: what a challenge scene adds to the HUD: the countdown box, the time-is-up
// panel, the challenge-complete panel with its delayed picture, and in the balloon pop the
// pops counter. Nothing in a level scene.
#pragma once

#include "game/scenes/PlayComposition.h"

class ChallengeHud {
public:
    static void Build(PlayComposition& ps);
};
