// SceneFlagsTest: gameplay scene settings whose flags make no scene the game has (a hard
// challenge or a balloon pop outside a challenge, a challenge that is both or neither, a menu
// in a challenge) are refused by name before anything is composed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace
