// CurlLibrary: libcurl, loaded on first use rather than linked. libcurl and what it brings
// (TLS, HTTP/2, IDN, Kerberos, LDAP, SSH...) are a score of shared libraries that every start
// would otherwise load and bind before the first frame, for a fetch that runs later on a
// worker. The first Get loads it (once per process, from any thread) and sets it up; the
// functions are those of libcurl's easy interface that the fetch uses.
#pragma once

#include <curl/curl.h>

#include <string>

namespace eng {

class CurlLibrary {
public:
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

    // The loaded library, or null with why set when it cannot be loaded or set up.
    static const CurlLibrary* Get(std::string& why);

private:
    CURLcode (*global_init_)(long) = nullptr;
};

}  // namespace eng
