// RemoteConfigFetch: one fetch of the remote configuration's document, off the main thread,
// so that a slow, huge or never-ending source (a stalled name lookup, /dev/zero, a named
// pipe) never holds up a frame or the exit. The source is a file path (read only if it is a
// regular file of at most kMaxBytes) or an http or https address.
//
// Decisions:
// - An address goes to the transport (RemoteConfigServiceHttp), which never blocks the caller
//   and needs no thread of ours, so the browser build (no threads, its own fetch) takes the
//   same path. Dropped while under way, the request is cancelled and left to end on a
//   detached worker: a stalled name lookup is not interrupted by a cancel, and the exit must
//   not wait for it.
// - A file is read on a detached worker that shares its result with this object: dropping a
//   fetch (the service's shutdown at exit) leaves the worker to end on its own, unwaited.
//   The worker writes the result and then sets done (release); the main loop reads it only
//   after seeing done (acquire). Where no thread can start, the file is read at once.
#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace eng {

class RemoteConfigServiceHttp;

class RemoteConfigFetch {
public:
    static constexpr size_t kMaxBytes = 1 << 20;  // a larger document is refused

    explicit RemoteConfigFetch(const std::string& source);
    ~RemoteConfigFetch();  // cancels an address's request; never waits for it or a file's worker
    RemoteConfigFetch(const RemoteConfigFetch&) = delete;
    RemoteConfigFetch& operator=(const RemoteConfigFetch&) = delete;

    static bool IsAddress(const std::string& source);  // an http or https address (else a file)

    bool done() const;
    // Waits at most seconds for done(); true when it came.
    bool WaitFor(double seconds) const;
    // Valid once done(): whether the document arrived, the document, or why not.
    bool ok() const;
    const std::string& body() const;
    const std::string& error() const;

private:
    struct State {  // a file read's result, shared with its worker
        std::atomic<bool> done{false};    // the result is written
        bool ok = false;                  // the document arrived
        std::string body;                 // the document
        std::string error;                // why there is none
    };
    static void ReadFile(const std::shared_ptr<State>& state, const std::string& source);

    std::shared_ptr<State> state_;                   // a file read (null for an address)
    std::unique_ptr<RemoteConfigServiceHttp> http_;  // an address's request (null for a file)
};

}  // namespace eng
