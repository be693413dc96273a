// An input source reaches sideways into render, which input does not link.
#include "platform/render/Camera.h"
