// RemoteConfigServiceHttp: what both transports share, the hand-over of the result. Starting,
// cancelling and the transfer itself are the transport's (libcurl on the desktop,
// the page's fetch in the browser: RemoteConfigServiceHttpCurl.cpp, RemoteConfigServiceHttpFetch.cpp).
#include "platform/services/RemoteConfigServiceHttp.h"

#include <utility>

namespace eng {

void RemoteConfigServiceHttp::Finish(bool ok, std::string body, std::string error) {
    ok_ = ok;
    body_ = std::move(body);
    error_ = std::move(error);
    done_.store(true, std::memory_order_release);
}

}  // namespace eng
