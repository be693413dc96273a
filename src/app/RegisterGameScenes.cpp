// RegisterGameScenes: hands the engine the game's scene list; the executable then loads
// --scene N (0, the consent screen, by default) at start.
#include "RegisterGameScenes.h"

#include "game/scenes/GameScenes.h"

namespace app {

void RegisterGameScenes(eng::Engine& engine) { GameScenes::Register(engine); }

}  // namespace app
