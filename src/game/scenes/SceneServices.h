// SceneServices: the components every scene relies on for ads, their remote settings and
// analytics. The ad manager and the analytics component survive scene loads, so they are
// made once, by whichever scene comes first (the consent screen in a normal start, any scene
// when the game is started on another one); the remote ad settings belong to each scene.
// The notice shown while progress cannot be saved is made once in the same way.
#pragma once

#include <string>

#include "platform/core/Engine.h"

class SceneServices {
public:
    static void Ensure(eng::Engine& engine, const std::string& appKey);
};
