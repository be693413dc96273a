// SceneFlagsTest: gameplay scene settings whose flags make no scene the game has (a hard
// challenge or a balloon pop outside a challenge, a challenge that is both or neither, a menu
// in a challenge, a level scene without its menu or a menu without its record, more
// challenge cards than the progress record keeps) are refused by name before anything is
// composed, and the settings the game ships are composed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/scenes/PlayScene.h"
#include "game/scenes/SceneSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TestProcess.h"

namespace {

TEST(SceneFlags, CombinationsThatMakeNoSceneAreRefusedNamingFileAndMember) {
    const std::string file = "scenes/main.json";
    struct Case {
        const char* what;
        std::function<void(SceneSettings::Play&)> set;
        const char* member;
    };
    const Case cases[] = {
        {"hard mode in the main scene", [](auto& p) { p.isHardMode = true; }, "isHardMode"},
        {"balloon pop in the main scene", [](auto& p) { p.balloonPop = true; }, "balloonPop"},
        {"a challenge of neither kind", [](auto& p) { p.isChallagneLevel = true; p.hasMenu = false; },
         "isChallagneLevel"},
        {"a challenge of both kinds",
         [](auto& p) { p.isChallagneLevel = p.isHardMode = p.balloonPop = true; p.hasMenu = false; }, "balloonPop"},
        {"a menu in a challenge", [](auto& p) { p.isChallagneLevel = p.isHardMode = true; }, "hasMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TestProcess process;
        eng::Engine engine;
        SceneSettings::Main main;
        std::string error;
        ASSERT_TRUE(SceneSettings::Load(file, main, error)) << error;
        c.set(main.play);
        eng::LogCapture log;
        PlayScene::Build(engine, file, main.play, &main.menu);
        engine.Step(1.0 / 60);
        EXPECT_TRUE(engine.Find("Refusal")) << "the scene was composed";
        EXPECT_FALSE(engine.Find("GameStart"));
        ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
        const std::string& line = log.Lines()[0].text;
        EXPECT_EQ(line.rfind(file + ": " + c.member + " ", 0), 0u) << line;
    }
}

// The main scene's file with one change, composed as the game would (menu null: the file
// read as a gameplay record alone).
struct Refusal {
    bool refused = false;
    std::vector<std::string> lines;  // the errors naming the settings file
};
Refusal Compose(const std::function<void(SceneSettings::Main&)>& change, bool withMenu) {
    const std::string file = "scenes/main.json";
    eng::Log::SetStderr(false);
    eng::Engine engine;
    SceneSettings::Main main;
    std::string error;
    EXPECT_TRUE(SceneSettings::Load(file, main, error)) << error;
    change(main);
    eng::LogCapture log;
    PlayScene::Build(engine, file, main.play, withMenu ? &main.menu : nullptr);
    engine.Step(1.0 / 60);
    eng::Log::SetStderr(true);
    Refusal out;
    out.refused = engine.Find("Refusal") && !engine.Find("GameStart");
    for (const auto& l : log.Lines())
        if (l.level == eng::LogLevel::Error && l.text.rfind(file + ": ", 0) == 0) out.lines.push_back(l.text);
    return out;
}

TEST(SceneFlags, ALevelSceneNeedsItsMenuAndTheMenuNoMoreCardsThanTheRecordKeeps) {
    struct Case {
        const char* what;
        std::function<void(SceneSettings::Main&)> change;
        bool withMenu;
        const char* member;  // "" where the scene is composed
    };
    const Case cases[] = {
        {"the main scene as shipped", [](auto&) {}, true, ""},
        {"a level scene without its menu", [](auto& m) { m.play.hasMenu = false; }, true, "hasMenu"},
        {"a menu without its record", [](auto&) {}, false, "hasMenu"},
        {"ten challenge cards of each kind", [](auto& m) { m.menu.easyChallenges = m.menu.hardChallenges = 10; },
         true, ""},
        {"eleven easy challenge cards", [](auto& m) { m.menu.easyChallenges = 11; }, true, "menu.easyChallenges"},
        {"eleven hard challenge cards", [](auto& m) { m.menu.hardChallenges = 11; }, true, "menu.hardChallenges"},
        {"negative challenge cards", [](auto& m) { m.menu.hardChallenges = -1; }, true, "menu.hardChallenges"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Refusal r = Compose(c.change, c.withMenu);
        const std::string member = c.member;
        EXPECT_EQ(r.refused, !member.empty());
        if (member.empty()) {
            EXPECT_TRUE(r.lines.empty()) << r.lines[0];
        } else {
            ASSERT_EQ(r.lines.size(), 1u);
            EXPECT_EQ(r.lines[0].rfind("scenes/main.json: " + member + " ", 0), 0u) << r.lines[0];
        }
    }
}

}  // namespace
