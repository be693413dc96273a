// LocalHttpServer: a small HTTP server on the loopback address for the tests of the http
// transport. Each path has a handler that writes the answer itself, byte for byte, so a test
// can serve what real servers do (redirects, chunked bodies, LF-only headers) and what broken
// ones do (garbage, a stall, an endless body). Connections are served one at a time on the
// server's thread; the request line and headers are kept for the test to read.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    // Writes the answer to a connection; false once the client has gone (or the server stops).
    using Send = std::function<bool(const std::string& bytes)>;
    using Handler = std::function<void(const Send& send)>;

    // Listens on 127.0.0.1, or on ::1 with ipv6 (ok() is false where the machine has none).
    explicit LocalHttpServer(bool ipv6 = false);
    ~LocalHttpServer();  // stops: a handler still sending or stalled ends at once
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return fd_ >= 0; }
    int port() const { return port_; }
    // http://127.0.0.1:PORT/path (or http://[::1]:PORT/path).
    std::string Url(const std::string& path) const;

    void Route(const std::string& path, Handler handler);
    // A fixed answer: everything in bytes, then the connection closes.
    void Route(const std::string& path, const std::string& bytes);
    // Waits (until the server stops) without answering.
    static void Stall(const Send& send);

    std::vector<std::string> requests() const;  // each request's line and headers, in order

private:
    void Serve();
    void Answer(int connection);

    int fd_ = -1;
    int port_ = 0;
    bool ipv6_ = false;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// An answer of status 200 with body, its length given, the connection closed after it.
std::string HttpAnswer(const std::string& body, const std::string& status = "200 OK");

}  // namespace testsupport
