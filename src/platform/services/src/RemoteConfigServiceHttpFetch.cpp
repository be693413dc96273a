// RemoteConfigServiceHttp in the browser: the page's own fetch, through Emscripten's fetch
// API. The browser follows redirects, decodes chunked and compressed bodies and checks
// certificates itself; its callbacks run on the page's main loop, between frames, so the
// result is in place before the service's next poll. The time-out is the fetch's own; the
// size cap is checked as the body arrives and once more at the end.
// This Emscripten's fetch cannot be stopped safely while it runs (closing it frees what the
// browser's request still writes to), so Cancel and the size cap abandon it instead: the
// request's record outlives the transport, and the fetch is closed and the record freed
// when the browser ends it (at the latest at its time-out).
#include <emscripten/fetch.h>

#include <fmt/format.h>

#include <cstring>

#include "platform/services/AddressOpener.h"
#include "platform/services/RemoteConfigServiceHttp.h"

namespace eng {

// One fetch under way; owner is null once the transport has let go of it.
struct RemoteConfigServiceHttpPending {
    RemoteConfigServiceHttp* owner = nullptr;
};

struct RemoteConfigServiceHttp::Transfer {
    RemoteConfigServiceHttpPending* pending = nullptr;  // null once ended or let go
};

RemoteConfigServiceHttp::RemoteConfigServiceHttp() : transfer_(std::make_unique<Transfer>()) {}

RemoteConfigServiceHttp::~RemoteConfigServiceHttp() { Cancel(); }

void RemoteConfigServiceHttp::Cancel() {
    if (!transfer_->pending) return;
    transfer_->pending->owner = nullptr;
    transfer_->pending = nullptr;
    if (!done()) Finish(false, {}, "cancelled");
}

void RemoteConfigServiceHttp::Start(const std::string& url, double timeoutSeconds) {
    if (std::string why = AddressOpener::Check(url); !why.empty()) return Finish(false, {}, why);
    // The owner of a fetch still held, told the result and let go of it.
    static constexpr auto end = [](emscripten_fetch_t* fetch, bool ok, std::string body, std::string error) {
        auto* pending = static_cast<RemoteConfigServiceHttpPending*>(fetch->userData);
        if (RemoteConfigServiceHttp* owner = pending->owner) {
            owner->transfer_->pending = nullptr;
            pending->owner = nullptr;
            owner->Finish(ok, std::move(body), std::move(error));
        }
    };
    static constexpr auto tooLarge = [] { return fmt::format("the answer is larger than {} MiB", kMaxBody >> 20); };

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000);
    static const char* const headers[] = {"Accept", "application/json", nullptr};
    attr.requestHeaders = headers;
    auto* pending = new RemoteConfigServiceHttpPending{this};
    attr.userData = pending;
    attr.onsuccess = [](emscripten_fetch_t* fetch) {
        if (fetch->status != 200) end(fetch, false, {}, fmt::format("the server answered {}", fetch->status));
        else if (fetch->numBytes > kMaxBody) end(fetch, false, {}, tooLarge());
        else end(fetch, true, std::string(fetch->data, static_cast<size_t>(fetch->numBytes)), {});
        delete static_cast<RemoteConfigServiceHttpPending*>(fetch->userData);
        emscripten_fetch_close(fetch);
    };
    attr.onerror = [](emscripten_fetch_t* fetch) {
        // A status of 0 is the browser's refusal (no connection, a bad certificate, a
        // time-out, the page's cross-origin rules), which it does not explain to the page.
        if (fetch->status != 0) end(fetch, false, {}, fmt::format("the server answered {}", fetch->status));
        else end(fetch, false, {}, fetch->statusText[0] ? fetch->statusText : "the browser could not fetch it");
        delete static_cast<RemoteConfigServiceHttpPending*>(fetch->userData);
        emscripten_fetch_close(fetch);
    };
    attr.onprogress = [](emscripten_fetch_t* fetch) {
        if (fetch->totalBytes > kMaxBody || fetch->dataOffset + fetch->numBytes > kMaxBody)
            end(fetch, false, {}, tooLarge());
    };
    transfer_->pending = pending;
    if (!emscripten_fetch(&attr, url.c_str())) {
        transfer_->pending = nullptr;
        delete pending;
        Finish(false, {}, "the browser could not start the fetch");
    }
}

}  // namespace eng
