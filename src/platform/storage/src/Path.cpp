/*
 * Joins and splits paths purely as text, with '/' the one separator.
 */
#include "platform/storage/Path.h"

namespace eng {

std::string Path::Combine(const std::string& a, const std::string& b) {
    if (b.empty()) return a;
    if (a.empty() || b.front() == '/') return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

std::string Path::GetDirectoryName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    // Keeps the root: "/a" gives "/", whereas "a" gives an empty string.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace eng
