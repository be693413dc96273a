// DataFolder: the application's persistent data folder, where the preference store, the
// analytics log and any save file live. Chosen once at start-up: the --data-dir option
// (SetPath), else $XDG_DATA_HOME/hidden-objects, else ~/.local/share/hidden-objects.
// The folder is not created by asking for its path; EnsureExists does that.
#pragma once

#include <string>

namespace eng {

class DataFolder {
public:
    // The folder in use: the one set, else the one derived from the environment.
    static std::string Path();
    // Fixes the folder (the --data-dir option); an empty path returns to the default.
    static void SetPath(const std::string& path);
    // The folder derived from $XDG_DATA_HOME and $HOME, ignoring any set path.
    static std::string DefaultPath();
    // Creates the folder and its parents; false (with one error logged) when it cannot.
    static bool EnsureExists(const std::string& path);
    // Creates the folder and its parents like EnsureExists, logging nothing; why the path can
    // never be a data folder (a name too long, a loop of links, a file in the way, no
    // permission), or "" when it is one now or fails only for a reason that can pass (a full
    // or failing disk, a read-only one).
    static std::string Unusable(const std::string& path);
};

}  // namespace eng
