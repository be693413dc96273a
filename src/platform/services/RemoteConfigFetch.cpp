// RemoteConfigFetch: the remote configuration's document read on a detached worker (see the header).
#include "platform/services/RemoteConfigFetch.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "platform/services/RemoteConfigServiceHttp.h"
#include "platform/storage/File.h"

namespace eng {

bool RemoteConfigFetch::IsAddress(const std::string& s) {
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

RemoteConfigFetch::RemoteConfigFetch(const std::string& source) : state_(std::make_shared<State>()) {
    try {
        // The lambda captures its own shared_ptr to the state and a copy of source, not this, so
        // the detached worker can outlive the object without touching freed memory.
        std::thread([state = state_, source] { Run(state, source); }).detach();
    } catch (const std::system_error&) {
        // An address fails at once instead of running here, since Run would hold the caller in its
        // polling loop; a file is read before the constructor returns, so done() is already true.
        if (IsAddress(source)) {
            state_->error = "no thread can start here to fetch an address";
            state_->done.store(true, std::memory_order_release);
        } else {
            Run(state_, source);
        }
    }
}

RemoteConfigFetch::~RemoteConfigFetch() { state_->cancel.store(true); }

// Polls done() instead of being woken; with zero or negative seconds it returns the present state
// without sleeping.
bool RemoteConfigFetch::WaitFor(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(seconds));
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return done();
}

void RemoteConfigFetch::Run(const std::shared_ptr<State>& state, const std::string& source) {
    if (IsAddress(source)) {
        RemoteConfigServiceHttp http;
        http.Start(source);
        while (!http.done()) {
            // Given up: the transfer is dropped here, on this thread, however long that takes.
            if (state->cancel.load()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The results are copied because http, a local, is destroyed at the end of this block.
        state->ok = http.ok();
        state->body = http.body();
        state->error = http.error();
    } else {
        state->ok = File::ReadInput(source, state->body, kMaxBytes, state->error);
    }
    // Comes last so that a reader who sees done also sees ok, body and error; a cancelled fetch
    // returns earlier and leaves done false.
    state->done.store(true, std::memory_order_release);
}

}  // namespace eng
