/*
 * Resolves the data folder's path and creates the folder on request. A path stored through SetPath
 * wins; otherwise each Path call derives the default from the environment again, so a later change
 * of HOME shows in the next answer.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Path.h"

namespace eng {
namespace {
// Built on first use, so it works during static initialisation too; no lock guards it.
std::string& SetFolder() {
    static std::string folder;  // from --data-dir; empty = default
    return folder;
}
}  // namespace

std::string DataFolder::Path() {
    const std::string& set = SetFolder();
    return set.empty() ? DefaultPath() : set;
}

void DataFolder::SetPath(const std::string& path) { SetFolder() = path; }

std::string DataFolder::DefaultPath() {
    // XDG: a relative $XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return eng::Path::Combine(xdg, "hidden-objects");
    const char* home = std::getenv("HOME");
    if (home && home[0]) return eng::Path::Combine(home, ".local/share/hidden-objects");
    return "hidden-objects";  // no home at all: the working folder
}

bool DataFolder::EnsureExists(const std::string& path) {
    std::error_code ec;
    // The return value is no test of success, being false for a folder that already exists; the
    // is_directory check decides.
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) return true;
    Log::Error("cannot create the data folder \"" + path + "\": " +
               (ec ? ec.message() : std::string("a file of that name is in the way")));
    return false;
}

}  // namespace eng
