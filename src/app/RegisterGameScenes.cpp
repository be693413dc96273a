// RegisterGameScenes: the game registers no scenes yet, so the executable runs an empty
// engine (clear screen, input, services). The game adds its scene list here, by build
// index, once its scenes exist.
#include "RegisterGameScenes.h"

namespace app {

void RegisterGameScenes(eng::Engine&) {}

}  // namespace app
