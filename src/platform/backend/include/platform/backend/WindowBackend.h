// WindowBackend: the backend that shows the game on this platform's screen (the desktop
// window, the browser's canvas). Each platform's backend library defines it once; the
// executable asks for it without naming the platform.
#pragma once

#include <memory>

#include "platform/backend/Backend.h"

namespace eng {

std::unique_ptr<Backend> CreateWindowBackend();

}  // namespace eng
