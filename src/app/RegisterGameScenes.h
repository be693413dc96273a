// RegisterGameScenes: the one place where the executable learns the game's scenes.
#pragma once

namespace eng {
class Engine;
}

namespace app {

// Registers every scene of the game by build index with the engine's scene manager.
void RegisterGameScenes(eng::Engine& engine);

}  // namespace app
