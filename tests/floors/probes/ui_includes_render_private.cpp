// A ui source reaches a header render keeps to itself.
#include "platform/render/SoftwareTexture.h"
