// A ui source includes a header of render, a floor below it.
#include "platform/render/RenderDevice.h"
