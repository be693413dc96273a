// BrokenLevelTest: level files broken on disk, read through a level list the way the game
// reads them. A missing picture costs that picture only; a template naming a component the
// game does not have is refused whole, with a message naming the object, and neither touches
// the other levels of the list nor the objects already in the scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/play/CollectablesManager.h"
#include "game/play/LevelsPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "reliability/GameProcess.h"
#include "support/TestProcess.h"

namespace reliability {
namespace {

const fs::path kBuilt = fs::path(HO_BINARY_DIR) / "fixtures/levels/fixture/level.template.json";

class BrokenLevel : public ::testing::Test {
protected:
    void SetUp() override {
        content = process.dir();
        // The pictures the fixture level names, in a generated folder of the test's own.
        fs::copy(fs::path(HO_TEST_FIXTURES) / "levels", content / "levels", fs::copy_options::recursive);
        fs::copy(fs::path(HO_TEST_FIXTURES) / "ui", content / "ui", fs::copy_options::recursive);
        engine.Service<eng::Assets>().SetGeneratedDir(content.string());
        ASSERT_TRUE(fs::exists(kBuilt)) << "the build writes the fixture level";
    }

    // A list of two levels: the one given and the intact fixture level.
    std::shared_ptr<LevelsPrefab> ListWith(const std::string& levelText) {
        Put(content / "broken.template.json", levelText);
        Put(content / "list.json", "{\"Levels\": [\"" + (content / "broken.template.json").string() + "\", \"" +
                                       kBuilt.string() + "\"]}");
        return LevelsPrefab::Load((content / "list.json").string());
    }
    static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    // The intact level still loads in full after the broken one (but for the pictures of
    // kind pictureless, a file it shares with the broken level).
    void ExpectIntactLevel(LevelsPrefab& list, const std::string& pictureless = "") {
        auto level = list.At(1);
        ASSERT_NE(level, nullptr);
        auto* m = level->Instantiate(engine)->GetComponent<CollectablesManager>();
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->collectableObjs.size(), 3u);
        for (const CollectableObjs& kind : m->collectableObjs)
            for (const Obj& o : kind.AllObjs) {
                ASSERT_NE(o.obj.get(), nullptr);
                EXPECT_EQ(o.obj->GetComponent<eng::SpriteRenderer>()->sprite == nullptr, kind._typeName == pictureless)
                    << kind._typeName;
            }
    }

    testsupport::TestProcess process;  // a new process's state, made before the engine and gone after it
    eng::Engine engine;
    fs::path content;
};

TEST_F(BrokenLevel, MissingPictureCostsOnlyThatPicture) {
    fs::remove(content / "levels/fixture/bell.png");
    auto list = ListWith(ReadText(kBuilt));
    ASSERT_NE(list, nullptr);
    eng::LogCapture log;
    auto level = list->At(0);
    ASSERT_NE(level, nullptr) << "a missing picture must not refuse the level";
    auto* m = level->Instantiate(engine)->GetComponent<CollectablesManager>();
    ASSERT_NE(m, nullptr);

    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Missing asset levels/fixture/bell.png (looked in " +
                                                       engine.Service<eng::Assets>().contentDir() + " and " +
                                                       content.string() + ")"));
    for (const eng::LogLine& line : log.Lines())
        if (line.level == eng::LogLevel::Error) {
            EXPECT_NE(line.text.find("bell.png"), std::string::npos) << line.text;
        }
    // Every kind and object is there and can be found; only the bells have no picture.
    ASSERT_EQ(m->collectableObjs.size(), 3u);
    EXPECT_EQ(m->MaxToCollect, 6);
    for (const CollectableObjs& kind : m->collectableObjs) {
        ASSERT_FALSE(kind.AllObjs.empty());
        for (const Obj& o : kind.AllObjs) {
            ASSERT_NE(o.obj.get(), nullptr);
            ASSERT_NE(o.clickAbleObject.get(), nullptr);
            const bool bell = kind._typeName == "Bell";
            EXPECT_EQ(o.obj->GetComponent<eng::SpriteRenderer>()->sprite == nullptr, bell) << kind._typeName;
        }
    }
    ExpectIntactLevel(*list, "Bell");
}

TEST_F(BrokenLevel, UnknownComponentRefusesThatLevelWholeAndNothingElse) {
    auto list = ListWith(Replaced(ReadText(kBuilt), "\"type\": \"ClickAbleObject\"", "\"type\": \"ClickableObjekt\""));
    ASSERT_NE(list, nullptr);
    eng::GameObject* bystander = engine.CreateGameObject("Bystander");
    const size_t objectsBefore = engine.FindObjectsOfType<eng::Transform>(true).size();

    eng::LogCapture log;
    EXPECT_EQ(list->At(0), nullptr);
    bool named = false;
    for (const eng::LogLine& line : log.Lines())
        named = named || (line.level == eng::LogLevel::Error &&
                          line.text.find("broken.template.json") != std::string::npos &&
                          line.text.find("unknown component type \"ClickableObjekt\"") != std::string::npos &&
                          line.text.find("Level/") != std::string::npos);
    EXPECT_TRUE(named) << "the refusal names the file, the object and the type";
    EXPECT_EQ(engine.FindObjectsOfType<eng::Transform>(true).size(), objectsBefore) << "nothing half-built";
    EXPECT_TRUE(bystander->activeSelf());
    EXPECT_EQ(list->At(0), nullptr) << "asked again, still refused";
    ExpectIntactLevel(*list);
}

}  // namespace
}  // namespace reliability
