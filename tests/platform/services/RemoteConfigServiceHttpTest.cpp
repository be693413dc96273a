// The remote configuration's http transport against servers of the test's own on the
// loopback address: what real servers send (redirects, chunked bodies, LF-only headers, an
// IPv6 literal) arrives as the body; what broken or hostile ones send (an error status,
// garbage, a stall, a body past the cap, a self-signed certificate) fails with a reason; a
// request in progress can be cancelled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/services/RemoteConfigServiceHttp.h"
#include "support/LocalHttpServer.h"
#include "support/ShellCommand.h"

using eng::RemoteConfigServiceHttp;
using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

// Sends requests with RemoteConfigServiceHttp to local servers and checks how each ends: with the
// body, with a reason or cancelled. Start returns while a worker is still transferring, so the
// tests wait for done() before they read ok(), body() or error(). A LocalHttpServer route is
// either a fixed answer or a function that sends piece by piece, which lets a test stall or stream
// without end. The certificate test starts a Python https server instead.
const std::string kBody = R"({"AdBreak": 240})";

// Waits for the request's end (a bound far above any answer here, not a speed target).
bool WaitDone(const RemoteConfigServiceHttp& http, double seconds = 20) {
    // The steady clock keeps the bound right even if the system time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!http.done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Asked once more after the loop, so a request that ended during the last sleep still counts
    // as done.
    return http.done();
}

// Frames each piece as its size in hexadecimal, a line end, the bytes and another line end, so the
// six bytes {"AdBr go out behind a 6 and a piece of 26 bytes would go behind 1a. Size 0 marks the
// end of the body, so an empty string among the chunks would cut the answer short.
std::string Chunked(const std::vector<std::string>& chunks) {
    std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    for (const std::string& c : chunks) {
        char size[16];
        std::snprintf(size, sizeof size, "%zx", c.size());
        out += size + std::string("\r\n") + c + "\r\n";
    }
    return out + "0\r\n\r\n";
}

}  // namespace

TEST(RemoteConfigServiceHttp, AnswersAsRealServersSendThemArriveAsTheBody) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Route("/config.json", HttpAnswer(kBody));
    // The target is a bare path, which the client has to resolve against the address it asked for.
    server.Route("/moved", "HTTP/1.1 302 Found\r\nLocation: /config.json\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // The cuts fall inside the key and before the number, so the body matches only if the pieces
    // of 6, 6 and 4 bytes are joined with nothing between them.
    server.Route("/chunked", Chunked({R"({"AdBr)", R"(eak": )", "240}"}));
    server.Route("/lf", "HTTP/1.1 200 OK\nContent-Length: " + std::to_string(kBody.size()) + "\nConnection: close\n\n" + kBody);
    for (const char* path : {"/config.json", "/moved", "/chunked", "/lf"}) {
        RemoteConfigServiceHttp http;
        http.Start(server.Url(path));
        ASSERT_TRUE(WaitDone(http)) << path;
        EXPECT_TRUE(http.ok()) << path << ": " << http.error();
        EXPECT_EQ(http.body(), kBody) << path;
    }
    // Only the first entry has a known place, because /config.json is asked for first; following
    // /moved adds a request of its own later.
    const std::vector<std::string> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].rfind("GET /config.json HTTP/1.1\r\n", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("Accept: application/json"), std::string::npos) << requests[0];

    LocalHttpServer six(true);
    // Skipping this late keeps the checks above in force on a machine without IPv6.
    if (!six.ok()) GTEST_SKIP() << "no IPv6 loopback on this machine";
    six.Route("/config.json", HttpAnswer(kBody));
    RemoteConfigServiceHttp http;
    http.Start(six.Url("/config.json"));
    ASSERT_TRUE(WaitDone(http));
    EXPECT_TRUE(http.ok()) << http.error();
    EXPECT_EQ(http.body(), kBody);
}

TEST(RemoteConfigServiceHttp, BrokenAnswersFailWithTheirReason) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Route("/error", HttpAnswer("{}", "500 Internal Server Error"));
    // The length is given because the 31 characters are sent together with the literal's closing
    // zero byte, 32 in all.
    server.Route("/garbage", std::string("\x01\x02\x03 this is not HTTP at all\r\n\r\n", 32));
    server.Route("/stall", [](const LocalHttpServer::Send& send) {
        // Promises 100 bytes and sends 10, then goes silent, so only the client's own time limit
        // (0.5 seconds in the table) can end the request.
        send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"AdBreak\"");
        LocalHttpServer::Stall(send);
    });
    // One byte over the cap, the smallest body that has to fail.
    const std::string big(RemoteConfigServiceHttp::kMaxBody + 1, ' ');
    server.Route("/huge", HttpAnswer(big));
    // No length given: the cap has to hold while the body streams in.
    server.Route("/endless", [](const LocalHttpServer::Send& send) {
        if (!send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) return;
        // Sixteen of these blocks make exactly 1 MiB, so the seventeenth crosses the cap. The loop
        // ends when send reports false, once the client has gone.
        const std::string block(64 * 1024, ' ');
        while (send(block)) {
        }
    });
    server.Route("/loop", "HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // No route exists for /missing, which gives the 404. The last four addresses fail on their own
    // text, so no server is needed for them.
    const struct {
        std::string url;
        double timeout;
        const char* reason;  // part of the error
    } cases[] = {
        {server.Url("/error"), 10, "the server answered 500"},
        {server.Url("/missing"), 10, "the server answered 404"},
        {server.Url("/garbage"), 10, "HTTP"},
        {server.Url("/stall"), 0.5, "timed out"},
        {server.Url("/huge"), 10, "larger than 1 MiB"},
        {server.Url("/endless"), 10, "larger than 1 MiB"},
        {server.Url("/loop"), 10, "redirect"},
        {"ftp://127.0.0.1/config.json", 10, "only http and https"},
        {"file:///etc/passwd", 10, "only http and https"},
        {"http:///config.json", 10, "no host"},
        {"http://127.0.0.1/a b", 10, "blank or a control character"},
    };
    for (const auto& c : cases) {
        RemoteConfigServiceHttp http;
        http.Start(c.url, c.timeout);
        ASSERT_TRUE(WaitDone(http)) << c.url;
        EXPECT_FALSE(http.ok()) << c.url;
        // Holds even where bytes did arrive, as with /stall, /huge and the {} of the 500 answer: a
        // failed request hands out no partial body.
        EXPECT_TRUE(http.body().empty()) << c.url;
        EXPECT_FALSE(http.error().empty()) << c.url;
        EXPECT_NE(http.error().find(c.reason), std::string::npos) << c.url << ": " << http.error();
    }
}

TEST(RemoteConfigServiceHttp, CancelEndsAStalledRequestAndTheDestructorWaitsForIt) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Route("/stall", LocalHttpServer::Stall);
    RemoteConfigServiceHttp http;
    // 600 seconds is far beyond WaitDone's 20, so a pass cannot come from the time limit; Cancel
    // has to end the request.
    http.Start(server.Url("/stall"), 600);
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server has seen the request by now, so the cancel below hits one in progress and not one
    // still to be sent.
    EXPECT_FALSE(http.done());
    http.Cancel();
    ASSERT_TRUE(WaitDone(http));
    EXPECT_FALSE(http.ok());
    EXPECT_EQ(http.error(), "cancelled");

    // Dropped mid-request: the destructor stops the worker instead of leaving it running.
    auto dropped = std::make_unique<RemoteConfigServiceHttp>();
    dropped->Start(server.Url("/stall"), 600);
    while (server.requests().size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // A destructor that waited for the time limit would hold the test here for up to ten minutes.
    dropped.reset();
}

// An https server with a certificate of its own making (Python's ssl over a key and
// certificate made by openssl): the handshake happens, and the certificate is refused.
TEST(RemoteConfigServiceHttp, HttpsWithASelfSignedCertificateIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("ho-https-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string portFile = (dir / "port").string(), script = (dir / "serve.py").string();
    auto made = testsupport::RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                        "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert);
    ASSERT_EQ(made.code, 0) << made.output;
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // before it is started. The script lets the system pick a port and writes its number under
    // another name before renaming it, so the port file never appears half written.
    std::ofstream(script) << R"(import http.server, os, ssl, sys, threading
class Answer(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b'{"AdBreak": 240}'
        self.send_response(200)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Answer)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(sys.argv[3] + '.part', 'w') as f:
    f.write(str(server.server_address[1]))
os.rename(sys.argv[3] + '.part', sys.argv[3])
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
)";
    // The server lives until its input closes (pclose below).
    FILE* python = popen(("python3 " + script + " " + cert + " " + key + " " + portFile).c_str(), "w");
    ASSERT_NE(python, nullptr);
    // Waits at most 1000 times 10 ms, about ten seconds, for the port file.
    for (int i = 0; i < 1000 && !fs::exists(portFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(portFile)) << "the https server did not start";
    const std::string port = testsupport::ReadText(portFile);

    RemoteConfigServiceHttp http;
    http.Start("https://127.0.0.1:" + port + "/config.json");
    ASSERT_TRUE(WaitDone(http));
    EXPECT_FALSE(http.ok());
    EXPECT_NE(http.error().find("certificate"), std::string::npos) << http.error();
    // Closing the pipe ends the script's read of its input, and Python exits along with its
    // serving thread. pclose waits for that exit, so the folder is removed only afterwards.
    pclose(python);
    fs::remove_all(dir);
}
