// The fixture level as the build leaves it (a map of three kinds in two areas with one special
// item, built by levelbuild during the build), and level lists loading their templates on demand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "game/challenges/SpecialItem.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/BackGround.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/CollectablesManager.h"
#include "game/play/LevelsPrefab.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/storage/File.h"
#include "support/TestProcess.h"

namespace {

// Loads the template that the build wrote under the binary folder, instantiates it in a fresh
// engine and compares the live objects with the values of the fixture map. The list tests then use
// the same template as the one good entry of a LevelsPrefab list, beside entries and lists that
// cannot be read. Failures come back as null pointers, with the reason in the log, so those tests
// open a LogCapture before the failing calls.
const std::string kBuilt = std::string(HO_BINARY_DIR) + "/fixtures/levels/fixture/level.template.json";

class BuiltLevel : public ::testing::Test {
protected:
    // Runs before any template is loaded, since the template names its pictures by relative names
    // such as levels/fixture/picture.png.
    void SetUp() override { engine.Service<eng::Assets>().SetGeneratedDir(HO_TEST_FIXTURES); }
    testsupport::TestProcess process;  // a new process's state, made before the engine and gone after it
    eng::Engine engine;
};

TEST_F(BuiltLevel, HoldsTheMapsKindsObjectsStripEntriesAndSettings) {
    std::string error;
    auto level = eng::Template::Load(kBuilt, &error);
    ASSERT_NE(level, nullptr) << error;
    eng::GameObject* root = level->Instantiate(engine);
    auto* m = root->GetComponent<CollectablesManager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->ArtMode_, ArtMode::BasicArt);
    EXPECT_EQ(m->CrLevelName, "Fixture Hall");
    EXPECT_EQ(m->NextLevelName, "Next Hall");
    // The sum over the three kinds: 3 cups, 2 keys and 1 bell. The special item is not counted.
    EXPECT_EQ(m->MaxToCollect, 6);
    EXPECT_EQ(m->TimerValue, 90);
    EXPECT_EQ(m->AreaNumber, 1);
    // Four areas are named although the map's objects lie only in areas 0 and 1, so the names do
    // not depend on where objects are.
    EXPECT_EQ(m->areaNames, (std::vector<std::string>{"Hall", "Garden", "Roof", "Sky"}));
    ASSERT_EQ(m->areaSprites.size(), 4u);
    EXPECT_EQ(m->areaSprites[2]->name(), "levels/fixture/area2.png");
    ASSERT_NE(m->NextLevelSprite, nullptr);
    EXPECT_EQ(m->ColoredSprit, nullptr);

    // Child 0: the picture over the whole 16 x 48 map, its collider marking the background.
    eng::GameObject* picture = root->transform().GetChild(0);
    auto* renderer = picture->GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite->name(), "levels/fixture/picture.png");
    EXPECT_NEAR(renderer->bounds().size.x, 16, 1e-4);
    EXPECT_NEAR(renderer->bounds().size.y, 48, 1e-4);
    EXPECT_NE(picture->GetComponent<BackGround>(), nullptr);
    EXPECT_NE(picture->GetComponent<eng::BoxCollider2D>(), nullptr);
    EXPECT_EQ(picture->layer, 8);

    struct Kind {
        const char* name;
        const char* picture;
        // The area of each object in map order; the length is also the expected number of objects
        // of the kind.
        std::vector<int> areas;
    };
    const Kind kinds[] = {{"Cup", "levels/fixture/cup.png", {0, 0, 1}},
                          {"Key", "levels/fixture/key.png", {0, 1}},
                          {"Bell", "levels/fixture/bell.png", {1}}};
    // These sizes are asserted, not just expected, because the loop below indexes both lists up to
    // 2.
    ASSERT_EQ(m->collectableObjs.size(), 3u);
    ASSERT_EQ(m->SVitems.size(), 3u);
    // One index ties a kind together: its place in collectableObjs, its holder, its strip entry,
    // and the scrollViewID and typeForStart stored on them.
    for (size_t i = 0; i < 3; ++i) {
        const CollectableObjs& kind = m->collectableObjs[i];
        EXPECT_EQ(kind._typeName, kinds[i].name);
        ASSERT_EQ(kind.AllObjs.size(), kinds[i].areas.size());
        eng::GameObject* holder = m->Collectableholder[i];
        EXPECT_EQ(holder->transform().childCount(), static_cast<int>(kinds[i].areas.size()));  // no placeholder left
        for (size_t j = 0; j < kind.AllObjs.size(); ++j) {
            const Obj& o = kind.AllObjs[j];
            ASSERT_NE(o.obj.get(), nullptr);
            EXPECT_EQ(o.obj->transform().parent(), holder);
            EXPECT_EQ(o.obj->layer, 6);
            ASSERT_NE(o.clickAbleObject.get(), nullptr);
            EXPECT_EQ(o.clickAbleObject->Area, kinds[i].areas[j]);
            EXPECT_EQ(o.clickAbleObject->scrollViewID, static_cast<int>(i));
            EXPECT_EQ(o.clickAbleObject->ColorItem.get(), nullptr);  // basic levels do not colour in
            EXPECT_NE(o.clickAbleObject->notification.get(), nullptr);
            auto* r = o.obj->GetComponent<eng::SpriteRenderer>();
            // One shared sprite per kind, sized to one tile.
            EXPECT_EQ(r->sprite, kind.AllObjs[0].obj->GetComponent<eng::SpriteRenderer>()->sprite);
            EXPECT_EQ(r->sprite->name(), kinds[i].picture);
            // The second cup is turned by 0.5236 radians, or 30 degrees. The upright box around a
            // turned unit square has sides of cos + sin, about 0.866 + 0.5 = 1.366; the others
            // stay at 1.
            EXPECT_NEAR(r->bounds().size.x, j == 1 && i == 0 ? std::cos(0.5236) + std::sin(0.5236) : 1.0, 1e-3);
        }
        EXPECT_EQ(m->SVitems[i]->maxToCollect, static_cast<int>(kinds[i].areas.size()));
        EXPECT_EQ(m->SVitems[i]->typeForStart, static_cast<int>(i));
        EXPECT_EQ(m->SVitems[i]->gameObject()->name, kinds[i].name);
    }
    // Map details the build does not copy: tint, flip and placement in world units.
    auto* tinted = m->collectableObjs[0].AllObjs[1].obj->GetComponent<eng::SpriteRenderer>();
    EXPECT_FLOAT_EQ(tinted->color.g, 0);
    // An alpha byte of 128 becomes about 0.502 as a fraction.
    EXPECT_NEAR(tinted->color.a, 128 / 255.0, 1e-6);
    EXPECT_TRUE(m->collectableObjs[1].AllObjs[0].obj->GetComponent<eng::SpriteRenderer>()->flipX);
    eng::Vector3 first = m->collectableObjs[0].AllObjs[0].obj->transform().position();
    // Map pixels become world units at 64 to the unit, with the 16 x 48 map centred on the origin.
    // For x, 132 / 64 = 2.0625, less half the width, gives -5.9375.
    EXPECT_NEAR(first.x, 132.0 / 64 - 8, 1e-4);
    // Map y grows downwards and world y upwards, so the value is taken from half the height: 24 -
    // 44.8125 = -20.8125.
    EXPECT_NEAR(first.y, 24 - 2868.0 / 64, 1e-4);

    ASSERT_EQ(m->SpecialItems.size(), 1u);
    SpecialItem* star = m->SpecialItems[0];
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->ItemName, "Star");
    EXPECT_EQ(star->ItemIndex, 0);
    // Special items have a layer of their own, apart from layer 6 of the ordinary objects and 8 of
    // the picture.
    EXPECT_EQ(star->gameObject()->layer, 7);
}

TEST_F(BuiltLevel, ListsLoadTheirTemplatesOnlyWhenAsked) {
    std::string dir = std::string(HO_BINARY_DIR) + "/fixtures/levels";
    std::string listPath = dir + "/fixture-list.json";
    // The second entry names a template that cannot be read. The list must still load with a count
    // of 2, since an entry is read only when At asks for it.
    ASSERT_TRUE(eng::File::WriteAllText(listPath, "{\"Levels\": [\"" + kBuilt + "\", \"levels/none.json\"]}"));
    auto list = LevelsPrefab::Load(listPath);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    auto first = list->At(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list->At(0), first);  // kept once loaded

    // Opened after the good entry has loaded, so it holds only what the failing calls below
    // report.
    eng::LogCapture log;
    EXPECT_EQ(list->At(1), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "levels/none.json: cannot read the file"));
    // Index 2 is one past the end of a list of 2, and -1 lies before its start. Both give null, as
    // an unreadable template does.
    EXPECT_EQ(list->At(2), nullptr);
    EXPECT_EQ(list->At(-1), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Level 2 is not in the level list of 2 levels"));
}

TEST_F(BuiltLevel, ListsThatAreNotListsAreRefused) {
    eng::LogCapture log;
    EXPECT_EQ(LevelsPrefab::Parse("[\"a.json\"]", "bare.json"), nullptr);
    EXPECT_EQ(LevelsPrefab::Parse("{\"Levels\": 3}", "number.json"), nullptr);
    EXPECT_EQ(LevelsPrefab::Load("/nonexistent/list.json"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "/nonexistent/list.json: cannot read the level list"));
    // One error for each refused list: a bare array, a "Levels" that is a number, and a file that
    // cannot be read.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 3);
    auto ok = LevelsPrefab::Parse("{\"Levels\": [\"a.json\", \"b.json\"]}", "ok.json");
    ASSERT_NE(ok, nullptr);
    // Parsing keeps the paths as written and in order, without needing the templates themselves.
    EXPECT_EQ(ok->Levels[1].path, "b.json");
}

}  // namespace
