// File: whole-file text access in the data folder. A write goes to a temporary file next to
// the target, is flushed to disk (fsync) and renamed over the target, and the folder is
// synced, so a crash at any moment leaves either the old or the new content, never a torn
// file. Failures return false and log one error line naming the path and the reason;
// reading or deleting a file that does not exist is not an error and logs nothing.
#pragma once

#include <string>

namespace eng {

class File {
public:
    static bool Exists(const std::string& path);  // a regular file (not a folder)
    static bool ReadAllText(const std::string& path, std::string& out);
    static bool WriteAllText(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);  // false when there was nothing to delete
};

}  // namespace eng
