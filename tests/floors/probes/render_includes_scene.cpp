// A render source reaches up to the scene floor.
#include "platform/scene/SceneManager.h"
