// The game reaches a backend, which only the application links.
#include "platform/backend/headless/HeadlessBackend.h"
