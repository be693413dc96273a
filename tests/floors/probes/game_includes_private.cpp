// The game reaches a header physics2d keeps to itself.
#include "platform/physics2d/PointGrid.h"
