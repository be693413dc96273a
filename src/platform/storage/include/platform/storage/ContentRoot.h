// ContentRoot: the folder the game's read-only content comes from, holding `content/` (the
// authored files) and `generated/` (what the build's tools made). It is found at run time,
// never compiled in, so an installed program and a build tree both run wherever they are:
//   1. $HIDDEN_OBJECTS_DATA when set (a packager's or a player's choice);
//   2. the installed data folder, at its place relative to the executable
//      (bin/../share/hidden-objects in the usual layout);
//   3. the executable's own folder, then its parent: a build tree, where the game sits at
//      the top beside `content` (a link to the clone's) and `generated`, and the tests and
//      benchmarks one folder down. In the browser the executable's folder is the root of the
//      page's file system, which holds both.
// The first candidate holding a `content` folder wins; with none, the executable's folder
// (so a missing file is reported under a path that says where it was looked for).
#pragma once

#include <string>

namespace eng {

class ContentRoot {
public:
    static constexpr const char* kEnvironment = "HIDDEN_OBJECTS_DATA";

    // The folder, found once per process.
    static const std::string& Path();
    // The rule itself: executableDir is the executable's folder, installedData the data
    // folder relative to it, override the environment's value (null or empty when unset).
    static std::string Find(const std::string& executableDir, const std::string& installedData,
                            const char* override);
};

}  // namespace eng
