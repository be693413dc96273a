// RemoteConfigServiceHttp: one plain-HTTP GET on a worker thread, polled from the main loop,
// so a slow or absent network never blocks a frame. It is the remote configuration service's
// transport for http addresses and knows nothing of configuration.
//
// Decisions:
// - HTTP/1.0 with "Connection: close": the body is everything after the headers, no chunked
//   transfer to decode. Only status 200 counts as an answer; bodies are capped at 1 MiB.
// - Every blocking step (connect, send, receive) waits in short slices so the destructor can
//   cancel and join within a fraction of a second; the whole request gives up after timeout.
// - https needs TLS, which this build does not carry: such an address fails at once with a
//   reason saying so.
// - The worker writes the result and then sets done (release); the main loop reads the result
//   only after seeing done (acquire).
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace eng {

class RemoteConfigServiceHttp {
public:
    RemoteConfigServiceHttp() = default;
    ~RemoteConfigServiceHttp();
    RemoteConfigServiceHttp(const RemoteConfigServiceHttp&) = delete;
    RemoteConfigServiceHttp& operator=(const RemoteConfigServiceHttp&) = delete;

    // Starts the request; call once.
    void Start(const std::string& url, double timeoutSeconds = 10.0);
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done(): whether a 200 answer arrived, its body, or why not.
    bool ok() const { return ok_; }
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }

private:
    void Run(std::string url, double timeoutSeconds);
    void Fail(std::string reason);

    std::thread worker_;              // the request
    std::atomic<bool> cancel_{false}; // set by the destructor
    std::atomic<bool> done_{false};   // the result is written
    bool ok_ = false;                 // status 200 with a body
    std::string body_;                // the answer's body
    std::string error_;               // why there is no answer
};

}  // namespace eng
