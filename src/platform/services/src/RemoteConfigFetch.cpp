// RemoteConfigFetch: the remote configuration's document, from its transport or read on a detached worker (see the header).
#include "RemoteConfigFetch.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/services/RemoteConfigServiceHttp.h"
#include "platform/storage/File.h"

namespace eng {

bool RemoteConfigFetch::IsAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

RemoteConfigFetch::RemoteConfigFetch(const std::string& source) {
    if (IsAddress(source)) {
        http_ = std::make_unique<RemoteConfigServiceHttp>();
        http_->Start(source);
        return;
    }
    state_ = std::make_shared<State>();
    try {
        std::thread([state = state_, source] { ReadFile(state, source); }).detach();
    } catch (const std::system_error&) {
        ReadFile(state_, source);
    }
}

RemoteConfigFetch::~RemoteConfigFetch() {
    if (!http_ || http_->done()) return;
    // A request still under way is stopped, but its end may wait on a name lookup that no
    // call interrupts: it ends on a worker of its own, unwaited, and the exit goes on.
    http_->Cancel();
    try {
        std::thread([http = std::move(http_)] {}).detach();
    } catch (const std::system_error&) {
        // No thread here (the browser): its transport never blocks, so it ends in place.
    }
}

bool RemoteConfigFetch::done() const {
    return http_ ? http_->done() : state_->done.load(std::memory_order_acquire);
}
bool RemoteConfigFetch::ok() const { return http_ ? http_->ok() : state_->ok; }
const std::string& RemoteConfigFetch::body() const { return http_ ? http_->body() : state_->body; }
const std::string& RemoteConfigFetch::error() const { return http_ ? http_->error() : state_->error; }

bool RemoteConfigFetch::WaitFor(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(seconds));
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return done();
}

void RemoteConfigFetch::ReadFile(const std::shared_ptr<State>& state, const std::string& source) {
    state->ok = File::ReadInput(source, state->body, kMaxBytes, state->error);
    state->done.store(true, std::memory_order_release);
}

}  // namespace eng
