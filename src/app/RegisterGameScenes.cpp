// RegisterGameScenes: the game registers no scenes yet, so the executable runs an empty
// engine (clear screen, input, services). The game adds its scene list here, by build
// index (engine.Service<eng::SceneManager>().AddScene(name, compose)), once its scenes exist;
// the executable then loads --scene N at start.
#include "RegisterGameScenes.h"

namespace app {

void RegisterGameScenes(eng::Engine&) {}

}  // namespace app
