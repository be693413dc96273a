// A core source reaches up to a ui header.
#include "platform/ui/Button.h"
