// ContentDownloads: the fetcher the platform set, or everything ready where none is set.
#include "platform/storage/ContentDownloads.h"

#include <utility>

namespace eng {

namespace {
ContentDownloads::Fetcher& Current() {
    static ContentDownloads::Fetcher fetcher;
    return fetcher;
}
}  // namespace

void ContentDownloads::SetFetcher(Fetcher fetcher) { Current() = std::move(fetcher); }

void ContentDownloads::Request(const std::string& folder) {
    if (Current().request) Current().request(folder);
}

bool ContentDownloads::Ready(const std::string& folder) { return !Current().ready || Current().ready(folder); }

}  // namespace eng
