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
    // Reads an input the user named (a script, a configuration): only a regular file, at
    // most maxBytes, and never waiting on a pipe or a device. False with error set ("is not
    // a regular file", "is larger than 1048576 bytes", the system's reason); logs nothing.
    static bool ReadInput(const std::string& path, std::string& out, size_t maxBytes, std::string& error);
    static bool WriteAllText(const std::string& path, const std::string& text);
    // Writes an output the user named (a screenshot, a state dump) in place, as it is (it may
    // be a device or a pipe); false with error set when any byte or the close fails. Logs nothing.
    static bool WriteOutput(const std::string& path, const std::string& bytes, std::string& error);
    static bool Delete(const std::string& path);  // false when there was nothing to delete
};

}  // namespace eng
