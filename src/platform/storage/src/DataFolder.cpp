#include "platform/storage/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Path.h"

namespace eng {
namespace {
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

namespace {
// Creates path; the reason it is not a folder afterwards ("" when it is).
std::string Create(const std::string& path, std::error_code& ec) {
    std::filesystem::create_directories(path, ec);
    std::error_code statError;
    if (std::filesystem::is_directory(path, statError)) return "";
    if (!ec) ec = statError;
    return ec ? ec.message() : std::string("a file of that name is in the way");
}
}  // namespace

bool DataFolder::EnsureExists(const std::string& path) {
    std::error_code ec;
    const std::string why = Create(path, ec);
    if (why.empty()) return true;
    Log::Error("cannot create the data folder \"" + path + "\": " + why);
    return false;
}

std::string DataFolder::Unusable(const std::string& path) {
    std::error_code ec;
    const std::string why = Create(path, ec);
    if (why.empty()) return "";
    // A full or failing disk, or a read-only one, can change while the game runs; these cannot.
    switch (ec ? ec.value() : ENOTDIR) {
        case ENAMETOOLONG:
        case ELOOP:
        case ENOTDIR:
        case EEXIST:
        case EACCES:
        case EPERM:
        case EINVAL:
        case ENOENT: return why;
        default: return "";
    }
}

}  // namespace eng
