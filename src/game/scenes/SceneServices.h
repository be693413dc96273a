// SceneServices: the components every scene relies on for ads, their remote settings and
// analytics. All three survive scene loads, so they are made once, by whichever scene comes
// first (the consent screen in a normal start, any scene when the game is started on another
// one): the remote ad settings are fetched once per start and kept for every scene.
#pragma once

#include <string>

#include "platform/core/Engine.h"

class SceneServices {
public:
    static void Ensure(eng::Engine& engine, const std::string& appKey);
};
