// RemoteConfigServiceHttp: one GET of an http or https address, the remote configuration
// service's transport, which knows nothing of configuration. It never blocks a frame: the
// desktop fetches through libcurl on a worker thread, the browser through its own fetch
// (Emscripten's fetch API), whose callbacks run on the page's main loop; either way the
// service polls done() from its frame phase.
//
// Decisions:
// - Only http and https addresses are fetched (redirects too), by the rule addresses are
//   opened by (AddressOpener::Check); any other fails at once with the reason.
// - Redirects are followed (up to five); chunked answers are decoded; certificates are
//   checked (a self-signed one is refused). Only status 200 counts as an answer.
// - Bodies are capped at kMaxBody: a larger answer fails as soon as it is seen to be larger.
// - The whole request gives up after its time-out; Cancel (and the destructor) stop it
//   promptly at any step, the name lookup included, and the destructor waits for that.
// - The transport writes the result and then sets done (release); the main loop reads the
//   result only after seeing done (acquire).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace eng {

class RemoteConfigServiceHttp {
public:
    static constexpr std::size_t kMaxBody = 1 << 20;  // 1 MiB

    RemoteConfigServiceHttp();
    ~RemoteConfigServiceHttp();  // cancels a request still running and waits for its end
    RemoteConfigServiceHttp(const RemoteConfigServiceHttp&) = delete;
    RemoteConfigServiceHttp& operator=(const RemoteConfigServiceHttp&) = delete;

    // Starts the request; call once.
    void Start(const std::string& url, double timeoutSeconds = 10.0);
    // Stops a request still running: it ends soon after as failed ("cancelled").
    void Cancel();
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done(): whether a 200 answer arrived, its body, or why not.
    bool ok() const { return ok_; }
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }

private:
    struct Transfer;  // the transport's own state (one per build)
    void Finish(bool ok, std::string body, std::string error);

    std::unique_ptr<Transfer> transfer_;  // the request under way
    std::atomic<bool> done_{false};       // the result is written
    bool ok_ = false;                     // status 200 with a body
    std::string body_;                    // the answer's body
    std::string error_;                   // why there is no answer
};

}  // namespace eng
