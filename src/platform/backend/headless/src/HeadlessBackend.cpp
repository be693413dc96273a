// HeadlessBackend: injected input, a fixed step and a frame loop that runs as fast as it can.
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/render/SoftwareRenderDevice.h"

namespace eng {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() { Shutdown(); }

bool HeadlessBackend::Init(const BackendConfig& config, std::string& error) {
    // Tested before anything changes, so a refused size leaves the earlier step and device in
    // place.
    if (config.width <= 0 || config.height <= 0) {
        error = "output size must be positive";
        return false;
    }
    step_ = config.fixedStep;
    device_ = std::make_unique<SoftwareRenderDevice>(config.width, config.height);
    return true;
}

// Needs a successful Init and no Shutdown since: device_ is null otherwise.
RenderDevice& HeadlessBackend::device() { return *device_; }

void HeadlessBackend::PumpEvents(const std::function<void(const InputEvent&)>& sink) {
    // The queue is taken out first, so an event injected by sink waits for the next pump instead
    // of changing the deque being walked.
    auto events = std::move(pending_);
    pending_.clear();
    for (const InputEvent& e : events) sink(e);
}

void HeadlessBackend::Run(const std::function<bool()>& frame) {
    while (frame()) {
    }
}

void HeadlessBackend::Shutdown() { device_.reset(); }

}  // namespace eng
