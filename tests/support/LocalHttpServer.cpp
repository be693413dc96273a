// LocalHttpServer: poll-driven accept and send loops, so that stopping never waits on a
// client; a path without a route answers 404.
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

namespace {
constexpr int kSliceMs = 20;  // how often a waiting loop looks at the stop flag
}

// The port in the zeroed address stays 0, so bind lets the system pick a free one, and servers
// made at the same time do not clash.
LocalHttpServer::LocalHttpServer(bool ipv6) : ipv6_(ipv6) {
    fd_ = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    sockaddr_storage storage{};
    socklen_t len = 0;
    if (ipv6) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        len = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&storage);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        len = sizeof *a;
    }
    auto* addr = reinterpret_cast<sockaddr*>(&storage);
    // getsockname overwrites the address with the bound one, which is where the chosen port comes
    // from. When a step fails, fd_ goes back to -1, ok() reports it and no thread is started.
    if (fd_ < 0 || ::bind(fd_, addr, len) != 0 || ::listen(fd_, 8) != 0 || ::getsockname(fd_, addr, &len) != 0) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return;
    }
    port_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(addr)->sin6_port : reinterpret_cast<sockaddr_in*>(addr)->sin_port);
    // Started last, because Serve reads fd_ at once.
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the flag ends the loops, join waits until the thread has left them, and
    // only then is the socket it polls closed.
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return std::string("http://") + (ipv6_ ? "[::1]" : "127.0.0.1") + ":" + std::to_string(port_) + path;
}

void LocalHttpServer::Route(const std::string& path, Handler handler) {
    // The server thread looks routes up under the same mutex, so a route can be added or replaced
    // while it runs.
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(handler);
}

void LocalHttpServer::Route(const std::string& path, const std::string& bytes) {
    Route(path, [bytes](const Send& send) { send(bytes); });
}

// An empty send writes nothing but still checks the connection, so the loop ends when the client
// leaves or the server stops.
void LocalHttpServer::Stall(const Send& send) {
    while (send("")) std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
}

std::vector<std::string> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LocalHttpServer::Serve() {
    while (!stop_.load()) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout and a poll error both lead back to the stop flag.
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        int connection = ::accept(fd_, nullptr, nullptr);
        if (connection < 0) continue;
        Answer(connection);
        ::close(connection);
    }
}

void LocalHttpServer::Answer(int connection) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the headers; a request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && !stop_.load()) {
        pollfd p{connection, POLLIN, 0};
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        ssize_t n = ::recv(connection, buf, sizeof buf, 0);
        // A client that leaves before its headers are complete is neither recorded nor answered.
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    // For "GET /a HTTP/1.1" start is 4 and end is 6, which gives "/a". A query string would stay
    // part of the path.
    const size_t start = request.find(' ') + 1, end = request.find(' ', start);
    const std::string path = request.substr(start, end - start);
    Handler handler;
    {
        // The handler is copied out and run after the lock is released, so a stalled one does not
        // block Route or requests().
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request.substr(0, request.find("\r\n\r\n")));
        auto it = routes_.find(path);
        if (it != routes_.end()) handler = it->second;
    }
    if (!handler) handler = [](const Send& send) { send(HttpAnswer("no such file", "404 Not Found")); };
    // Shared by all sends of this answer: once set, each later send returns false without touching
    // the socket.
    bool gone = false;
    handler([&](const std::string& bytes) {
        size_t sent = 0;
        while (!gone && !stop_.load()) {
            pollfd p{connection, POLLOUT, 0};
            if (::poll(&p, 1, kSliceMs) <= 0) continue;
            if (p.revents & (POLLERR | POLLHUP)) break;
            // Also reached once all bytes are out, so a finished send reports whether the client
            // is still there.
            if (sent == bytes.size()) {
                // Nothing to send: a stalled answer still notices a client that has gone.
                char peek;
                gone = ::recv(connection, &peek, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
                return !gone;
            }
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // could end the whole test process. A partial write only advances sent, and the loop
            // sends the rest.
            ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0) break;
            sent += static_cast<size_t>(n);
        }
        gone = true;
        return false;
    });
}

std::string HttpAnswer(const std::string& body, const std::string& status) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace testsupport
