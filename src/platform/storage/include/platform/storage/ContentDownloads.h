// ContentDownloads: folders of content that arrive when asked for. Where the whole content is
// on disk (the desktop, headless runs) every folder is ready at once and nothing is fetched;
// the browser build sets a fetcher that downloads a folder's package on request and answers
// whether its files are in place. Folders are named as under the content root
// ("levels/basic/03"); a file that comes in a package of its own kind (a menu card's picture)
// is asked for by its own path ("levels/basic/03/thumb.png").
#pragma once

#include <functional>
#include <string>

namespace eng {

class ContentDownloads {
public:
    struct Fetcher {
        std::function<void(const std::string& folder)> request;  // starts the download (repeats are ignored)
        std::function<bool(const std::string& folder)> ready;    // its files can be read
    };
    static void SetFetcher(Fetcher fetcher);  // an empty fetcher: everything on disk again

    static void Request(const std::string& folder);
    static bool Ready(const std::string& folder);
};

}  // namespace eng
