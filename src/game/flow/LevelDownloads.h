// LevelDownloads: which level folder a scene about to load will read, so that where content
// arrives on request (the browser) it is fetched before the scene is composed. The main scene
// plays the level chosen in the menu, or else the last one played as GameStartManager resumes
// it; a challenge scene plays its list's entry at the chosen number. Install() makes the scene
// manager hold a load until that folder is ready; Prefetch() starts a folder's download early,
// or where it is on disk has its pictures decoded and its level template read on worker
// threads (the consent screen asks for the main scene's level while it counts down), with the
// tiles of the level picture that the main scene's camera first shows.
#pragma once

#include <string>

namespace eng {
class Engine;
}

class LevelDownloads {
public:
    static constexpr const char* kTemplateFile = "level.template.json";  // a level folder's template, as the level lists name it

    // "levels/basic/03" for the scene of that name, "" when it reads no level folder.
    static std::string FolderFor(const std::string& sceneName);

    static void Install(eng::Engine& engine);
    static void Prefetch(eng::Engine& engine, const std::string& sceneName);
};
