// The game includes the scene manager, a module it links.
#include "platform/scene/SceneManager.h"
