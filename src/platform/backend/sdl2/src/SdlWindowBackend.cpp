// SdlWindowBackend: on the desktop the window backend is the SDL window.
#include "platform/backend/WindowBackend.h"
#include "platform/backend/sdl2/SdlBackend.h"

namespace eng {

std::unique_ptr<Backend> CreateWindowBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace eng
