// ContentRoot: the candidates in order (see the header); SDL names the executable's folder.
#include "platform/storage/ContentRoot.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/storage/Path.h"

namespace eng {

namespace fs = std::filesystem;

// A non-empty override is returned unchecked; otherwise the first candidate holding a "content"
// folder wins.
std::string ContentRoot::Find(const std::string& executableDir, const std::string& installedData,
                              const char* override) {
    if (override && override[0]) return override;
    const std::string dir = executableDir.empty() ? std::string(".") : executableDir;
    const std::string candidates[] = {
        fs::path(eng::Path::Combine(dir, installedData)).lexically_normal().string(),
        dir,
        fs::path(dir).parent_path().string(),
    };
    // With an error code, a candidate that cannot be examined counts as no match instead of
    // throwing. The empty test skips the parent of ".", which is "".
    std::error_code ec;
    for (const std::string& c : candidates) {
        if (!c.empty() && fs::is_directory(fs::path(c) / "content", ec)) return c;
    }
    return dir;
}

const std::string& ContentRoot::Path() {
    static const std::string root = [] {
        std::string exeDir;
        // SDL's string must be freed by the caller and ends in a separator. The loop strips it
        // because the parent of "/opt/game/bin/" would be "/opt/game/bin" again.
        if (char* base = SDL_GetBasePath()) {
            exeDir = base;
            SDL_free(base);
            while (exeDir.size() > 1 && exeDir.back() == '/') exeDir.pop_back();
        }
        return Find(exeDir, HO_INSTALLED_DATA, std::getenv(kEnvironment));
    }();
    return root;
}

}  // namespace eng
