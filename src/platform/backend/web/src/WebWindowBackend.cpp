// WebWindowBackend: in the browser the window backend is the page's canvas.
#include "platform/backend/WindowBackend.h"
#include "WebBackend.h"

namespace eng {

std::unique_ptr<Backend> CreateWindowBackend() { return std::make_unique<WebBackend>(); }

}  // namespace eng
