// A core source includes a core header.
#include "platform/core/Log.h"
