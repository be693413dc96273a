// CollectablesManager: the move limit of doodle templates, the build of kinds, objects and strip
// entries from holders of placeholders (and the doodle variant that removes the placeholders
// afterwards), and the populate step of the hard challenge.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/challenges/SpecialItem.h"
#include "game/hud/JumpIcon.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/ClickAbleObject.h"
#include "game/play/CollectablesManager.h"
#include "game/state/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestProcess.h"

namespace {

// One tappable object: renderer, tappable component.
const char* const kObjectTemplate = R"({"name": "Piece", "layer": 6, "components": [
    {"type": "SpriteRenderer"}, {"type": "ClickAbleObject"}]})";
// One strip entry in the expected layout: icon, counter, jump icon with its picture, name holder with its label.
const char* const kEntryTemplate = R"({"name": "Entry", "components": [{"type": "ScrollViewItem"}], "children": [
    {"name": "Icon", "components": [{"type": "Image"}]},
    {"name": "Counter", "components": [{"type": "Text"}]},
    {"name": "Jump", "components": [{"type": "JumpIcon"}], "children": [{"name": "Pic", "components": [{"type": "Image"}]}]},
    {"name": "NameHolder", "children": [{"name": "Name", "components": [{"type": "Text"}]}]}]})";

// Apart from the move limit test, which instantiates a template of its own, the tests build their
// scene with MakeLevel(). It only hands over holders and templates; the test then calls
// NamedButton(), SetData() or setDoodleArtLevel() to turn placeholders into kinds. From there on a
// kind, its holder and its strip entry share one index.
class CollectablesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& assets = engine.Service<eng::Assets>();
        assets.SetGeneratedDir(HO_TEST_FIXTURES);
        cup = assets.LoadSprite("levels/fixture/cup.png");
        key = assets.LoadSprite("levels/fixture/key.png");
        bell = assets.LoadSprite("levels/fixture/bell.png");
        // A fatal failure in SetUp() keeps the test body from running. Without it a missing
        // picture would be null and equal to the null that is expected for the kind without
        // placeholders.
        ASSERT_TRUE(cup && key && bell);
    }

    // A level root with holders Cup (3 placeholders: cup, key, bell pictures), Empty (none) and Key (1).
    CollectablesManager* MakeLevel() {
        eng::GameObject* root = engine.CreateGameObject("Level");
        auto* m = root->AddComponent<CollectablesManager>();
        m->Collectableprefabtemplate = eng::Template::Parse(kObjectTemplate, "object");
        m->SvItemfabtemplate = eng::Template::Parse(kEntryTemplate, "entry");
        m->SvItemfabtemplateParent = engine.CreateGameObject("Strip", root);
        struct Holder {
            const char* name;
            std::vector<std::shared_ptr<eng::Sprite>> pictures;
        };
        // The order here fixes the indexes the tests rely on: Cup is kind 0, Empty is kind 1 and
        // Key is kind 2. Because Empty stands between the others, a build that skipped it would
        // shift Key to index 1 and fail the checks.
        for (const Holder& h : {Holder{"Cup", {cup, key, bell}}, Holder{"Empty", {}}, Holder{"Key", {key}}}) {
            eng::GameObject* holder = engine.CreateGameObject(h.name, root);
            for (size_t i = 0; i < h.pictures.size(); ++i) {
                eng::GameObject* p = engine.CreateGameObject("Placeholder", holder);
                p->AddComponent<eng::SpriteRenderer>()->sprite = h.pictures[i];
                // Position, scale and rotation are derived from i so that the placeholders of a
                // holder differ: number 2 sits at (2, 4, 0) with x scale 2.5 and a turn of 20
                // degrees. The build test works out the same values from the object's index.
                p->transform().localPosition = {float(i), 2.0f * float(i), 0};
                p->transform().localScale = {0.5f + float(i), 1, 1};
                p->transform().localRotation = eng::Quaternion::Euler(0, 0, 10.0f * float(i));
            }
            m->Collectableholder.emplace_back(holder);
        }
        return m;
    }

    testsupport::TestProcess process;  // a new process's state, made before the engine and gone after it
    eng::Engine engine;
    std::shared_ptr<eng::Sprite> cup, key, bell;
};

TEST_F(CollectablesManagerTest, DoodleTemplatesGetTheirMoveLimitWhenCreated) {
    struct Case {
        int artMode, maxToCollect, storedMoves, expectedMoves;
    };
    // In the doodle cases the limit is one and a half times MaxToCollect without the half: 15
    // gives 22.5 and so 22, 7 gives 10.5 and so 10, while 16 gives 24 exactly. With nothing to
    // collect the stored 9 still gives way to 0, and with ArtMode_ 0 the stored 7 is kept.
    const Case cases[] = {{1, 15, 0, 22}, {1, 16, 0, 24}, {1, 0, 9, 0}, {1, 7, 0, 10}, {0, 15, 7, 7}};
    for (const Case& c : cases) {
        // The values go in as template text because the limit must be in place as soon as
        // Instantiate() returns; no Step() runs before MaxMoves is read.
        std::string text = "{\"name\": \"Level\", \"components\": [{\"type\": \"CollectablesManager\", \"fields\": "
                           "{\"ArtMode_\": " + std::to_string(c.artMode) + ", \"MaxToCollect\": " +
                           std::to_string(c.maxToCollect) + ", \"MaxMoves\": " + std::to_string(c.storedMoves) + "}}]}";
        auto level = eng::Template::Parse(text, "level");
        ASSERT_NE(level, nullptr);
        eng::LogCapture log;
        eng::GameObject* go = level->Instantiate(engine);
        EXPECT_EQ(go->GetComponent<CollectablesManager>()->MaxMoves, c.expectedMoves) << c.maxToCollect;
        // The line is expected for doodle templates and must be absent otherwise; the number
        // follows the words without a space, as in Max Moves22.
        EXPECT_EQ(log.Contains(eng::LogLevel::Info, "Max Moves" + std::to_string(c.expectedMoves)), c.artMode == 1);
    }
}

TEST_F(CollectablesManagerTest, BuildReplacesPlaceholdersAndFillsKindsAndStripEntries) {
    CollectablesManager* m = MakeLevel();
    m->NamedButton();

    ASSERT_EQ(m->collectableObjs.size(), 3u);
    ASSERT_EQ(m->SVitems.size(), 3u);
    const int counts[] = {3, 0, 1};
    const char* names[] = {"Cup", "Empty", "Key"};
    const std::shared_ptr<eng::Sprite> pictures[] = {cup, nullptr, key};
    for (int i = 0; i < 3; ++i) {
        const CollectableObjs& kind = m->collectableObjs[static_cast<size_t>(i)];
        eng::GameObject* holder = m->Collectableholder[static_cast<size_t>(i)];
        EXPECT_EQ(kind._typeName, names[i]);
        EXPECT_EQ(kind.type, i);
        EXPECT_EQ(kind.totalCollectedItems, 0);
        ASSERT_EQ(static_cast<int>(kind.AllObjs.size()), counts[i]);
        // Exactly the new objects remain, in placeholder order, all showing the first placeholder's picture.
        ASSERT_EQ(holder->transform().childCount(), counts[i]);
        for (int j = 0; j < counts[i]; ++j) {
            const Obj& o = kind.AllObjs[static_cast<size_t>(j)];
            eng::GameObject* child = holder->transform().GetChild(j);
            EXPECT_EQ(o.id, j);
            EXPECT_FALSE(o.isCollected);
            EXPECT_EQ(o.obj.get(), child);
            ASSERT_NE(o.clickAbleObject.get(), nullptr);
            EXPECT_EQ(o.clickAbleObject.get(), child->GetComponent<ClickAbleObject>());
            EXPECT_EQ(o.clickAbleObject->scrollViewID, i);
            EXPECT_EQ(child->name, names[i]);
            // Layer 6 comes from kObjectTemplate, which shows that the child was made from the
            // template and isn't a placeholder kept under a new name.
            EXPECT_EQ(child->layer, 6);
            EXPECT_EQ(child->GetComponent<eng::SpriteRenderer>()->sprite, pictures[i]);
            EXPECT_FLOAT_EQ(child->transform().localPosition.y, 2.0f * float(j));
            EXPECT_FLOAT_EQ(child->transform().localScale.x, 0.5f + float(j));
            // The angle is read back out of a quaternion, so it is compared with a tolerance.
            EXPECT_NEAR(child->transform().localEulerAngles().z, 10.0f * float(j), 1e-3);
        }

        ScrollViewItem* item = m->SVitems[static_cast<size_t>(i)];
        ASSERT_NE(item, nullptr);
        eng::GameObject* entry = item->gameObject();
        EXPECT_EQ(entry->transform().parent(), m->SvItemfabtemplateParent.get());
        EXPECT_EQ(entry->transform().GetSiblingIndex(), i);
        EXPECT_EQ(entry->name, names[i]);
        EXPECT_EQ(item->typeForStart, i);
        EXPECT_EQ(item->maxToCollect, counts[i]);
        // Children are addressed by their place in kEntryTemplate: 0 is the icon, 1 the counter, 2
        // the jump icon and 3 the name holder. Reordering the template's children breaks these
        // checks.
        EXPECT_EQ(entry->transform().GetChild(0)->GetComponent<eng::Image>()->sprite, pictures[i]);
        eng::GameObject* jump = entry->transform().GetChild(2);
        EXPECT_EQ(jump->GetComponent<JumpIcon>()->scrollViewID, i);
        EXPECT_EQ(jump->transform().GetChild(0)->GetComponent<eng::Image>()->sprite, pictures[i]);
        EXPECT_EQ(entry->transform().GetChild(3)->transform().GetChild(0)->GetComponent<eng::Text>()->text, names[i]);
    }
}

TEST_F(CollectablesManagerTest, DoodleBuildKeepsPlaceholdersUntilTheyAreRemoved) {
    CollectablesManager* m = MakeLevel();
    m->setDoodleArtLevel();
    EXPECT_EQ(m->Tempvalue, 1);  // the child count of the last holder built
    eng::GameObject* cups = m->Collectableholder[0];
    // Three placeholders plus three built objects. The new ones are appended, so the placeholders
    // keep 0 to 2 and the first built object is child 3.
    ASSERT_EQ(cups->transform().childCount(), 6);
    EXPECT_EQ(cups->transform().GetChild(0)->name, "Placeholder");
    EXPECT_EQ(cups->transform().GetChild(3), m->collectableObjs[0].AllObjs[0].obj.get());
    EXPECT_EQ(m->SVitems[0]->gameObject()->transform().GetChild(2)->transform().GetChild(0)->GetComponent<eng::Image>()->sprite,
              cup);

    m->Removeveextras();
    const int counts[] = {3, 0, 1};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* holder = m->Collectableholder[static_cast<size_t>(i)];
        ASSERT_EQ(holder->transform().childCount(), counts[i]);
        for (int j = 0; j < counts[i]; ++j)
            EXPECT_EQ(holder->transform().GetChild(j), m->collectableObjs[static_cast<size_t>(i)].AllObjs[static_cast<size_t>(j)].obj.get());
    }
}

TEST_F(CollectablesManagerTest, BuildWithoutItsTemplatesDoesNothing) {
    CollectablesManager* m = MakeLevel();
    // Taking away just one of the two templates must stop the whole build, before a kind is added
    // or a placeholder is removed.
    m->SvItemfabtemplate.reset();
    eng::LogCapture log;
    m->SetData();
    EXPECT_TRUE(m->collectableObjs.empty());
    EXPECT_EQ(m->Collectableholder[0]->transform().childCount(), 3);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

TEST_F(CollectablesManagerTest, PopulateShowsExactlyTheUncollectedObjects) {
    CollectablesManager* m = MakeLevel();
    m->SetData();
    // A reference into the live list, so the changes below are what PopulateObjs() reads. The type
    // becomes 4 while the index stays 0, which lets the checks tell the two apart.
    CollectableObjs& cups = m->collectableObjs[0];
    cups.type = 4;  // as restored from a record
    cups.totalCollectedItems = 2;
    cups.AllObjs[0].isCollected = true;
    cups.AllObjs[2].isCollected = true;
    cups.AllObjs[2].clickAbleObject->Area = 3;  // the area plays no part here
    // An uncollected object that is switched off beforehand: populating must switch objects on as
    // well as off.
    cups.AllObjs[1].obj->SetActive(false);

    m->PopulateObjs();
    EXPECT_FALSE(cups.AllObjs[0].obj->activeSelf());
    EXPECT_TRUE(cups.AllObjs[1].obj->activeSelf());
    EXPECT_FALSE(cups.AllObjs[2].obj->activeSelf());
    EXPECT_TRUE(m->collectableObjs[2].AllObjs[0].obj->activeSelf());
    for (int j = 0; j < 3; ++j) {
        // type takes the kind's own number, ID the object's place in its list, and scrollViewID
        // stays the index of the strip entry.
        EXPECT_EQ(cups.AllObjs[static_cast<size_t>(j)].clickAbleObject->type, 4);
        EXPECT_EQ(cups.AllObjs[static_cast<size_t>(j)].clickAbleObject->ID, j);
        EXPECT_EQ(cups.AllObjs[static_cast<size_t>(j)].clickAbleObject->scrollViewID, 0);
    }
    EXPECT_EQ(m->SVitems[0]->typeForStart, 4);
    EXPECT_EQ(m->SVitems[0]->maxToCollect, 3);
    EXPECT_EQ(m->SVitems[0]->totalCollectedItems, 2);
}

TEST_F(CollectablesManagerTest, TheTemplateStartPopulatesOnlyInTheHardChallenge) {
    for (bool hard : {true, false}) {
        CollectablesManager* m = MakeLevel();
        m->SetData();
        // The find and the mode must be set before the first Step(), because the manager's start
        // runs in that frame. Outside the hard challenge the start leaves the objects as built, so
        // even the collected one stays shown.
        m->collectableObjs[0].AllObjs[0].isCollected = true;
        GameManager::Instance()->isHardChallange = hard;
        engine.Step(1.0 / 60);
        EXPECT_EQ(m->collectableObjs[0].AllObjs[0].obj->activeSelf(), !hard);
        // Both rounds share one engine, so the first level has to go before MakeLevel() creates
        // the next one.
        engine.DestroyImmediate(m->gameObject());
    }
}

}  // namespace
