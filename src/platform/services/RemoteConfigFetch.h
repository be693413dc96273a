// RemoteConfigFetch: one fetch of the remote configuration's document, off the main thread,
// so that a slow, huge or never-ending source (a stalled name lookup, /dev/zero, a named
// pipe) never holds up a frame or the exit. The source is a file path (read only if it is a
// regular file of at most kMaxBytes) or an http address (RemoteConfigServiceHttp).
//
// Decisions:
// - The worker is detached and shares its result with this object: dropping a fetch (the
//   service's shutdown at exit) asks the worker to stop and never waits for it, so a name
//   lookup that cannot be interrupted does not delay the exit; the system ends the thread
//   with the process.
// - The worker writes the result and then sets done (release); the main loop reads it only
//   after seeing done (acquire).
// - Where no thread can start (a browser build without threads), a file is read at once.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace eng {

class RemoteConfigFetch {
public:
    static constexpr size_t kMaxBytes = 1 << 20;  // a larger document is refused

    explicit RemoteConfigFetch(const std::string& source);
    ~RemoteConfigFetch();  // asks the worker to stop; does not wait
    RemoteConfigFetch(const RemoteConfigFetch&) = delete;
    RemoteConfigFetch& operator=(const RemoteConfigFetch&) = delete;

    static bool IsAddress(const std::string& source);  // an http or https address (else a file)

    bool done() const { return state_->done.load(std::memory_order_acquire); }
    // Waits at most seconds for done(); true when it came.
    bool WaitFor(double seconds) const;
    // Valid once done(): whether the document arrived, the document, or why not.
    bool ok() const { return state_->ok; }
    const std::string& body() const { return state_->body; }
    const std::string& error() const { return state_->error; }

private:
    struct State {
        std::atomic<bool> done{false};    // the result is written
        std::atomic<bool> cancel{false};  // nobody wants the result any more
        bool ok = false;                  // the document arrived
        std::string body;                 // the document
        std::string error;                // why there is none
    };
    static void Run(const std::shared_ptr<State>& state, const std::string& source);

    std::shared_ptr<State> state_;  // shared with the worker
};

}  // namespace eng
