// GameScenes: the game's scene list by build index: 0 the consent screen, 1 the main scene
// (home menu and basic, doodle and premium play), 2 the easy (balloon-pop) challenge, 3 the
// hard challenge, and the loading screen, reached by name ("Loading"). Each scene reads its
// settings file under content/scenes/ when it is composed.
#pragma once

#include "platform/core/Engine.h"

class GameScenes {
public:
    static void Register(eng::Engine& engine);
};
