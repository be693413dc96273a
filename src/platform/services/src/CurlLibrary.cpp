// CurlLibrary: dlopen of the library's run-time name and dlsym of each function, once.
#include "CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace eng {

namespace {
// Stores the symbol's address in function and tells whether it was found; F is deduced from the
// member, so each pointer gets its declared type.
template <typename F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}
}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& why) {
    // All three are static, so the outcome of the first call holds for the process: a failed load
    // is not tried again, and later callers get the same reason.
    static CurlLibrary curl;
    static std::string failure;
    static std::once_flag once;
    // Concurrent first callers wait here until one has finished, so none reads failure or a
    // pointer half set.
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* e = dlerror();
            failure = std::string("cannot load libcurl: ") + (e ? e : "unknown error");
            return;
        }
        // The chain stops at the first missing function; global_init_ is called only once all are
        // bound.
        const bool bound = Bind(library, "curl_global_init", curl.global_init_) &&
                           Bind(library, "curl_easy_init", curl.easy_init) &&
                           Bind(library, "curl_easy_setopt", curl.easy_setopt) &&
                           Bind(library, "curl_easy_perform", curl.easy_perform) &&
                           Bind(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                           Bind(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                           Bind(library, "curl_easy_strerror", curl.easy_strerror) &&
                           Bind(library, "curl_slist_append", curl.slist_append) &&
                           Bind(library, "curl_slist_free_all", curl.slist_free_all);
        if (!bound) failure = "the loaded libcurl lacks a function the fetch needs";
        else if (curl.global_init_(CURL_GLOBAL_DEFAULT) != CURLE_OK) failure = "libcurl could not be set up";
        // The library stays loaded for the process: its set-up is never undone.
    });
    if (!failure.empty()) {
        why = failure;
        return nullptr;
    }
    return &curl;
}

}  // namespace eng
