// Path: joining of file-system paths, the one rule every module uses to build a path in the
// data folder. Paths are plain UTF-8 strings with '/' separators (the desktop, the headless
// runs and the browser's virtual file system all use them).
#pragma once

#include <string>

namespace eng {

class Path {
public:
    // b appended to a with one separator between them; b alone when it is absolute or a is
    // empty, a alone when b is empty.
    static std::string Combine(const std::string& a, const std::string& b);
    // The folder part of path ("" when it has none): "/d/f.txt" -> "/d", "f.txt" -> "".
    static std::string GetDirectoryName(const std::string& path);
};

}  // namespace eng
