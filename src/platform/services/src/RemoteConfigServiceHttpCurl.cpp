// RemoteConfigServiceHttp on the desktop: one libcurl easy transfer on a worker thread.
// libcurl's progress callback, which it calls about once a second and on every bit of
// progress (during the threaded name lookup too), ends the transfer once Cancel has been
// called; no signals are used, so the worker never disturbs the game's threads.
#include <fmt/format.h>

#include <thread>

#include "CurlLibrary.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/RemoteConfigServiceHttp.h"

namespace eng {

// Shared between the owner and the worker thread, hence the atomic flag.
struct RemoteConfigServiceHttp::Transfer {
    std::thread worker;               // the request
    std::atomic<bool> cancel{false};  // set by Cancel
};

namespace {

struct Received {
    std::string body;
    bool tooLarge = false;
};

// libcurl hands over the body in pieces, already decoded, and takes any return value other than n
// as a failure. The limit is tested before appending, so body never exceeds kMaxBody.
size_t Write(char* data, size_t size, size_t count, void* out) {
    auto& received = *static_cast<Received*>(out);
    const size_t n = size * count;
    if (received.body.size() + n > RemoteConfigServiceHttp::kMaxBody) {
        received.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    received.body.append(data, n);
    return n;
}

// A non-zero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

RemoteConfigServiceHttp::RemoteConfigServiceHttp() : transfer_(std::make_unique<Transfer>()) {}

RemoteConfigServiceHttp::~RemoteConfigServiceHttp() {
    // Cancelled before the join, which could otherwise last until the timeout. The join is needed
    // because the worker uses this object. No worker exists if Start was not called or refused the
    // address.
    Cancel();
    if (transfer_->worker.joinable()) transfer_->worker.join();
}

void RemoteConfigServiceHttp::Cancel() { transfer_->cancel.store(true); }

void RemoteConfigServiceHttp::Start(const std::string& url, double timeoutSeconds) {
    // A refused address finishes at once on the calling thread, and no worker is started.
    if (std::string why = AddressOpener::Check(url); !why.empty()) return Finish(false, {}, why);
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    // Every way out of the worker goes through Finish, so done is always reached; url is copied
    // because the caller's string may be gone by then.
    transfer_->worker = std::thread([this, url, timeoutMs] {
        std::string why;
        const CurlLibrary* curl = CurlLibrary::Get(why);
        if (!curl) return Finish(false, {}, why);
        // Loading the library can take a while, so a cancel that came meanwhile is honoured before
        // anything is sent.
        if (transfer_->cancel.load()) return Finish(false, {}, "cancelled");
        CURL* easy = curl->easy_init();
        if (!easy) return Finish(false, {}, "libcurl could not start a transfer");
        // libcurl keeps pointers to received, detail and headers, so they must live until the
        // handle is cleaned up.
        Received received;
        char detail[CURL_ERROR_SIZE] = {};
        curl_slist* headers = curl->slist_append(nullptr, "Accept: application/json");
        curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed, so their targets are held to http and https as well.
        curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl->easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever this libcurl decodes
        // Refuses a body whose announced length is too large; Write catches one of unknown length
        // or one that grows past the limit when decoded.
        curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBody));
        curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, Write);
        curl->easy_setopt(easy, CURLOPT_WRITEDATA, &received);
        // Progress calls are off by default; without this, Cancel could not stop a running
        // transfer.
        curl->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
        curl->easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer_->cancel);
        curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, detail);
        const CURLcode code = curl->easy_perform(easy);
        long status = 0;
        // Read before the cleanup, which destroys the handle and its status.
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl->easy_cleanup(easy);
        curl->slist_free_all(headers);

        if (code == CURLE_ABORTED_BY_CALLBACK) return Finish(false, {}, "cancelled");
        // Tested before the general error, since a stop by Write would otherwise be reported as a
        // mere write error. The shift turns bytes into MiB: 1048576 gives 1.
        if (received.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return Finish(false, {}, fmt::format("the answer is larger than {} MiB", kMaxBody >> 20));
        if (code == CURLE_OPERATION_TIMEDOUT)
            return Finish(false, {}, fmt::format("timed out after {} s", static_cast<double>(timeoutMs) / 1000));
        if (code != CURLE_OK)
            return Finish(false, {}, detail[0] ? std::string(detail) : std::string(curl->easy_strerror(code)));
        // CURLE_OK only says that the exchange completed; a 404 page gets this far too. After
        // redirects, status is that of the last answer.
        if (status != 200) return Finish(false, {}, fmt::format("the server answered {}", status));
        Finish(true, std::move(received.body), {});
    });
}

}  // namespace eng
