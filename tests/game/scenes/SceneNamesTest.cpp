// SceneNamesTest: the object names that players from outside the composers rely on are
// the scenes' own. Every name of the names header is an object of a composed scene (a
// family by its index 0), and every object name the browser test presses or looks for and
// every `click NAME` of the scripts is one of the header's, so a renamed object fails here
// rather than in a browser run or a screenshot run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/SceneNames.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRepo = fs::path(HO_TEST_FIXTURES) / ".." / "..";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A name of the header: one of its names, or a family followed by an index.
bool Known(const std::string& name) {
    for (const char* n : SceneNames::kNames)
        if (name == n) return true;
    for (const char* family : SceneNames::kFamilies) {
        const std::string f = family;
        if (name.size() > f.size() && name.compare(0, f.size(), f) == 0 &&
            name.find_first_not_of("0123456789", f.size()) == std::string::npos)
            return true;
    }
    return false;
}

// Every match of group 1 of pattern in text.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.insert((*it)[1].str());
    return out;
}

class SceneNameObjects : public GameSceneTest {};

TEST_F(SceneNameObjects, EveryNameIsAnObjectOfAComposedScene) {
    std::set<std::string> found;
    auto collect = [&] {
        for (const eng::GameObject* go : engine->AllObjects(true)) found.insert(go->name);
    };
    for (int scene = 0; scene <= 3; ++scene) {
        engine->Service<eng::SceneManager>().LoadScene(scene);
        collect();
    }
    for (const char* name : SceneNames::kNames) EXPECT_TRUE(found.count(name)) << name << " is in no composed scene";
    for (const char* family : SceneNames::kFamilies)
        EXPECT_TRUE(found.count(SceneNames::Indexed(family, 0))) << SceneNames::Indexed(family, 0)
                                                                  << " is in no composed scene";
}

// The browser test names objects in quoted literals ('TapToPlayScreen', "MainLevelCard_0");
// the few quoted words of that shape that are no scene object are the browser's and the
// remote settings' own.
TEST(SceneNamesUse, TheBrowserTestUsesOnlyTheHeadersNames) {
    const std::set<std::string> notObjects{"WebAssembly", "WebGL", "TaskDuration", "FAIL", "AdBreak"};
    const std::regex literal(R"(['"`]([A-Z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*)['"`])");
    int files = 0;
    std::set<std::string> used;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRepo / "tests" / "web")) {
        if (entry.path().extension() != ".mjs") continue;
        ++files;
        for (const std::string& name : Matches(ReadText(entry.path()), literal))
            if (!notObjects.count(name)) {
                used.insert(name);
                EXPECT_TRUE(Known(name)) << entry.path().filename().string() << " uses " << name
                                         << ", which src/game/scenes/SceneNames.h does not name";
            }
    }
    EXPECT_GT(files, 0) << "no browser test found under " << (kRepo / "tests" / "web").string();
    EXPECT_TRUE(used.count(SceneNames::kTapToPlayScreen)) << "the browser test's names were not read";
}

TEST(SceneNamesUse, TheScriptsClickOnlyTheHeadersNames) {
    const std::regex click(R"(\bclick ([A-Za-z0-9_]+))");
    std::set<std::string> used;
    for (const fs::directory_entry& entry : fs::directory_iterator(kRepo / "scripts")) {
        if (!entry.is_regular_file()) continue;
        for (const std::string& name : Matches(ReadText(entry.path()), click)) {
            used.insert(name);
            EXPECT_TRUE(Known(name)) << "scripts/" << entry.path().filename().string() << " clicks " << name
                                     << ", which src/game/scenes/SceneNames.h does not name";
        }
    }
    EXPECT_TRUE(used.count(SceneNames::kTapToPlayScreen)) << "the screenshot script's names were not read";
}

}  // namespace
