// RemoteConfigServiceHttp: a cancellable plain-HTTP GET on a worker thread (see the header).
#include "platform/services/RemoteConfigServiceHttp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>

#include <fmt/format.h>

namespace eng {

namespace {
constexpr size_t kMaxBody = 1 << 20;  // 1 MiB
constexpr int kSliceMs = 100;         // longest single wait, so cancel is prompt

// Closes the connected descriptor on every return from Run, so the failure paths after the
// connection need no cleanup of their own.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

// The worker uses this object's members, so it must be joined before they go. Setting cancel first
// lets its waits end early; joinable() is false when Start was never called.
RemoteConfigServiceHttp::~RemoteConfigServiceHttp() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

void RemoteConfigServiceHttp::Start(const std::string& url, double timeoutSeconds) {
    worker_ = std::thread([this, url, timeoutSeconds] { Run(url, timeoutSeconds); });
}

// Returns void so that Run can write "return Fail(...)". The reason is stored before done is set,
// as the reader looks at it only after done().
void RemoteConfigServiceHttp::Fail(std::string reason) {
    ok_ = false;
    error_ = std::move(reason);
    done_.store(true, std::memory_order_release);
}

void RemoteConfigServiceHttp::Run(std::string url, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers connecting, sending and receiving together; the steady clock keeps it
    // unaffected by changes to the system time.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    if (url.rfind("https://", 0) == 0) return Fail("https addresses need TLS, which this build does not include");
    if (url.rfind("http://", 0) != 0) return Fail("only http addresses can be fetched");
    std::string rest = url.substr(7);
    size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string host = hostPort, port = "80";
    if (size_t colon = hostPort.rfind(':'); colon != std::string::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
    }
    if (host.empty() || port.empty()) return Fail("the address names no host");
    // Both parts are pasted into the request text below, where a space would break the request
    // line and a line break could add a header.
    for (char c : hostPort + path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return Fail("the address contains a space or a control character");

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0)
        return Fail(fmt::format("cannot resolve {}: {}", host, ::gai_strerror(rc)));

    // Milliseconds for the next poll, from 0 to kSliceMs: 250 left gives 100, 40 left gives 40,
    // and a passed deadline gives 0.
    auto remaining = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<int>(left < 0 ? 0 : (left < kSliceMs ? left : kSliceMs));
    };
    // Waits for the socket to become ready for events; false on timeout or cancel.
    auto waitFor = [&](int fd, short events) {
        while (!cancel_.load()) {
            int slice = remaining();
            if (slice <= 0) return false;
            pollfd p{fd, events, 0};
            // Zero means only that the slice ran out, so the loop checks cancel and the deadline
            // again. A positive result may also signal an error or hang-up, which the caller's
            // next socket call then reports.
            int r = ::poll(&p, 1, slice);
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return false;
        }
        return false;
    };

    Socket sock;
    std::string lastError = "no address to connect to";
    // Tries the resolved addresses in order until one connects; all attempts share the one
    // deadline.
    for (addrinfo* a = found; a && sock.fd < 0; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS. Becoming writable says only that
        // the attempt has ended, so SO_ERROR is read to learn whether it succeeded.
        if (rc != 0 && errno == EINPROGRESS && waitFor(fd, POLLOUT)) {
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
            if (err) errno = err;
        }
        if (rc == 0) {
            // Ownership passes to sock here, which also ends the loop; a descriptor that failed is
            // closed by hand below.
            sock.fd = fd;
        } else {
            lastError = errno ? std::strerror(errno) : "timed out";
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    // Checked before the descriptor, so that a cancelled attempt is not reported as a connection
    // failure.
    if (cancel_.load()) return Fail("cancelled");
    if (sock.fd < 0) return Fail(fmt::format("cannot connect to {}:{}: {}", host, port, lastError));

    std::string request = fmt::format("GET {} HTTP/1.0\r\nHost: {}\r\nAccept: application/json\r\nConnection: close\r\n\r\n",
                                      path, hostPort);
    size_t sent = 0;
    while (sent < request.size()) {
        if (!waitFor(sock.fd, POLLOUT)) return Fail("timed out sending the request");
        // send may accept only part of the request, hence the offset. MSG_NOSIGNAL turns a
        // connection closed by the peer into an error return instead of a SIGPIPE, which by
        // default ends the process.
        ssize_t n = ::send(sock.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN && errno != EINTR) return Fail(fmt::format("send failed: {}", std::strerror(errno)));
        if (n > 0) sent += static_cast<size_t>(n);
    }
    std::string response;
    char buf[4096];
    for (;;) {
        if (!waitFor(sock.fd, POLLIN)) return Fail("timed out waiting for the answer");
        ssize_t n = ::recv(sock.fd, buf, sizeof buf, 0);
        // The server closing the connection marks the end of the answer; Content-Length is not
        // consulted.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return Fail(fmt::format("receive failed: {}", std::strerror(errno)));
        }
        response.append(buf, static_cast<size_t>(n));
        // The headers are counted here too, so 16384 bytes are allowed for them; this bounds
        // memory while receiving, and the exact body limit is checked once the headers are cut
        // off.
        if (response.size() > kMaxBody + 16384) return Fail("the answer is larger than 1 MiB");
    }
    size_t headerEnd = response.find("\r\n\r\n");
    if (headerEnd == std::string::npos) return Fail("the answer has no complete header");
    size_t lineEnd = response.find("\r\n");
    std::string status = response.substr(0, lineEnd);
    size_t sp = status.find(' ');
    // "HTTP/1.0 200 OK" has its first space at 8, so code is "200"; for "HTTP/1.0 404 Not Found"
    // the error text ends in "404 Not Found".
    std::string code = sp == std::string::npos ? "" : status.substr(sp + 1, 3);
    if (status.rfind("HTTP/", 0) != 0 || code.empty()) return Fail("the answer is not HTTP");
    if (code != "200") return Fail(fmt::format("the server answered {}", status.substr(sp + 1)));
    // Skips the four bytes of the blank line; the first such match ends the headers, so the body
    // may contain the same sequence.
    body_ = response.substr(headerEnd + 4);
    if (body_.size() > kMaxBody) return Fail("the answer is larger than 1 MiB");
    ok_ = true;
    done_.store(true, std::memory_order_release);
}

}  // namespace eng
