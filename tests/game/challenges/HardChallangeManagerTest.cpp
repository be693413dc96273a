// Hard challenge: the start (progress loaded once, hard-level records emptied), the display
// of each collected kind with its two-blank counter and tick, and the record operations.
#include <gtest/gtest.h>

#include <vector>

#include "ChallengeFixture.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/ClickAbleObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace {

// The fixture puts a level with two kinds, one strip entry per kind and a HUD object carrying the
// manager into the scene. Step() is left to the tests, so a test can still change stored progress
// or flags before the first frame runs the manager's start.
class HardChallengeTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        gm->isChallageMode = true;
        gm->isHardChallange = true;
        // Later tests build on number 3: the stored result sits in HardChallanges[3], and a
        // restore needs at least four HardLevels records so that index 3 exists.
        gm->currentLevelNo = 3;
        Hub();
        // Two kinds: "Cup" with five objects, "Key" with two.
        level->collectableObjs = {Kind("Cup", 0, 5), Kind("Key", 1, 2)};
        // Entry k belongs to kind k, with limits of 5 for "Cup" and 2 for "Key". The tests index
        // SVitems and collectableObjs with the same type number, so both lists must keep the same
        // order.
        for (int k = 0; k < 2; ++k) {
            ScrollViewItem* entry = engine->CreateGameObject("Entry")->AddComponent<ScrollViewItem>();
            entry->typeForStart = k;
            entry->maxToCollect = static_cast<int>(level->collectableObjs[k].AllObjs.size());
            level->SVitems.push_back(entry);
        }

        eng::GameObject* hud = engine->CreateGameObject("HardHud");
        manager = hud->AddComponent<HardChallangeManager>();
        manager->iconImage = engine->CreateGameObject("Icon")->AddComponent<eng::Image>();
        manager->nameText = Label("Name");
        manager->counterText = Label("Counter");
        manager->tickMark = engine->CreateGameObject("Tick");
        // Hidden from the beginning, so a tick seen later was switched on by the manager.
        manager->tickMark->SetActive(false);
    }

    // A kind whose objects are live scene objects with a picture and a tappable component.
    CollectableObjs Kind(const std::string& name, int type, int count) {
        // Position, record id and the tappable component's ID are all j, which is what lets
        // Record() use an id as an index. A copied kind has flags and totals of its own but still
        // points at the same scene objects.
        CollectableObjs kind;
        kind._typeName = name;
        kind.type = type;
        for (int j = 0; j < count; ++j) {
            eng::GameObject* go = engine->CreateGameObject(name + "_" + std::to_string(j));
            // Every object gets a different picture name, such as "Cup4", so the icon check can
            // tell which object of a kind was found and not just which kind.
            go->AddComponent<eng::SpriteRenderer>()->sprite = Picture(name + std::to_string(j));
            ClickAbleObject* click = go->AddComponent<ClickAbleObject>();
            click->type = type;
            click->ID = j;
            Obj record;
            record.id = j;
            record.obj = go;
            record.clickAbleObject = click;
            kind.AllObjs.push_back(record);
        }
        return kind;
    }

    // There is no range check: type 0 takes ids 0 to 4 and type 1 takes 0 and 1. The reference
    // points into the level's own vectors, so it holds only while these are not resized.
    Obj& Record(int type, int id) { return level->collectableObjs[type].AllObjs[id]; }

    HardChallangeManager* manager = nullptr;
};

// Progress is written to storage and then dropped from memory, so what the checks find after
// Step() must have come through the load.
TEST_F(HardChallengeTest, StartLoadsProgressOnceAndEmptiesTheHardLevels) {
    // A stored record from an earlier hard challenge, not yet loaded in this run.
    SaveData earlier;
    // Two records are stored so that an empty list after the start proves they were removed.
    earlier.HardLevels.resize(2);
    earlier.HardChallanges[3].isCompleted = true;
    SaveData::Instance = std::make_shared<SaveData>(earlier);
    Tolm_SaveLoad::SaveProgress();
    SaveData::Instance.reset();
    gm->Initialized = false;
    // SetUp() had already switched this flag on. It is cleared here so that the true value checked
    // below has to be set during the start.
    gm->isHardChallange = false;

    Step();

    ASSERT_TRUE(SaveData::Instance);
    EXPECT_TRUE(gm->Initialized);
    EXPECT_TRUE(SaveData::Instance->HardChallanges[3].isCompleted);  // the load happened
    EXPECT_TRUE(SaveData::Instance->HardLevels.empty());
    EXPECT_TRUE(gm->isHardChallange);
    EXPECT_EQ(manager->CurrentLevelNo, 3);
    EXPECT_EQ(manager->Collectablesmanager.get(), level);

    // The next save of any kind writes the empty list.
    Tolm_SaveLoad::SaveProgress();
    // Reading into a fresh record shows what storage holds: the two old hard-level records are
    // gone, while the completed mark of challenge 3 survives the same save.
    SaveData stored;
    ASSERT_TRUE(Stored(stored));
    EXPECT_TRUE(stored.HardLevels.empty());
    EXPECT_TRUE(stored.HardChallanges[3].isCompleted);
}

// The finds come in mixed id order and switch between kinds. After three cups a key shows "1 /
// 2", and the next cup shows "4 /  5", so each kind keeps its own count while sharing one display.
TEST_F(HardChallengeTest, EachFindShowsItsKindWithTwoBlanksAfterTheSlashAndATickWhenComplete) {
    Step();
    struct Case {
        int type, id;
        const char* name;
        const char* counter;
        bool tick;
    };
    const Case cases[] = {
        {0, 4, "Cup", "1 /  5", false}, {0, 0, "Cup", "2 /  5", false}, {0, 2, "Cup", "3 /  5", false},
        {1, 1, "Key", "1 /  2", false}, {0, 1, "Cup", "4 /  5", false}, {0, 3, "Cup", "5 /  5", true},
        {1, 0, "Key", "2 /  2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // Taken before the event is raised, so the checks look at the level's own record as the
        // manager changed it, not at a copy.
        Obj& record = Record(c.type, c.id);
        HardChallangeManager::OnObjCollected.Raise(c.type, c.id);

        EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "value for Type is " + std::to_string(c.type) + " and ID " +
                                                          std::to_string(c.id)));
        EXPECT_TRUE(record.isCollected);
        EXPECT_FALSE(record.obj->activeSelf());  // the found look hides it
        EXPECT_EQ(manager->iconImage->sprite, record.obj->GetComponent<eng::SpriteRenderer>()->sprite);
        EXPECT_EQ(manager->nameText->text, c.name);
        EXPECT_EQ(manager->counterText->text, c.counter);
        // Counter and tick exclude each other. On the fifth cup the text still becomes "5 /  5",
        // but its object is hidden and the tick takes its place.
        EXPECT_EQ(manager->counterText->gameObject()->activeSelf(), !c.tick);
        EXPECT_EQ(manager->tickMark->activeSelf(), c.tick);
        // The count is held twice, in the level's kind and in its strip entry, and both must move
        // together on every find.
        EXPECT_EQ(level->SVitems[c.type]->totalCollectedItems, level->collectableObjs[c.type].totalCollectedItems);
    }
    EXPECT_EQ(level->collectableObjs[0].totalCollectedItems, 5);
    EXPECT_EQ(level->SVitems[1]->totalCollectedItems, 2);
    EXPECT_FALSE(HasStored());  // nothing of the challenge is saved
}

// CollectThis() gets no arguments, so the type and ID that Kind() put on the component have to
// lead to the right record. The second half shows that a disabled manager no longer reacts to
// taps.
TEST_F(HardChallengeTest, ATapOnAnObjectReachesTheManager) {
    Step();
    Record(0, 2).clickAbleObject->CollectThis();
    EXPECT_EQ(manager->counterText->text, "1 /  5");
    EXPECT_TRUE(Record(0, 2).isCollected);

    manager->SetEnabled(false);
    Record(0, 3).clickAbleObject->CollectThis();
    EXPECT_FALSE(Record(0, 3).isCollected);
}

TEST_F(HardChallengeTest, AFindOutsideTheLevelChangesNothing) {
    Step();
    // A marker text: any write to the counter, even of an unchanged count, would replace it.
    manager->counterText->text = "before";
    // Each pair breaks one bound: type 2 is one past the two kinds, type -1 is below them, id 5 is
    // one past the five cups, and id -1 is below the keys. The log line still appears for each, so
    // the event arrives and only its effect is dropped.
    const std::pair<int, int> outside[] = {{2, 0}, {-1, 0}, {0, 5}, {1, -1}};
    for (auto [type, id] : outside) {
        HardChallangeManager::OnObjCollected.Raise(type, id);
        EXPECT_TRUE(log.Contains("value for Type is " + std::to_string(type) + " and ID " + std::to_string(id)));
    }
    EXPECT_EQ(manager->counterText->text, "before");
    for (const CollectableObjs& kind : level->collectableObjs) {
        EXPECT_EQ(kind.totalCollectedItems, 0);
        for (const Obj& o : kind.AllObjs) EXPECT_FALSE(o.isCollected);
    }

    // The pair (0, 0) is valid for the level, so here only the null reference can stop the find.
    manager->Collectablesmanager = nullptr;  // no level placed
    HardChallangeManager::OnObjCollected.Raise(0, 0);
    EXPECT_FALSE(Record(0, 0).isCollected);
}

// For the record operations the manager also needs groups and strip entries of its own. They are
// filled in after Step(), when the start has already emptied the hard-level list, so each test
// begins without records.
class HardRecordTest : public HardChallengeTest {
protected:
    void SetUp() override {
        HardChallengeTest::SetUp();
        Step();
        manager->collectableObjs = level->collectableObjs;  // the scene's groups share the live objects
        for (const eng::Ref<ScrollViewItem>& e : level->SVitems) manager->simpleLvlSViewItems.push_back(e);
    }
};

// Challenge 3 would need index 3, which an empty list lacks, so a record is built from the scene's
// groups. It is appended at index 0, not placed at 3, and a second call grows the list from one to
// two.
TEST_F(HardRecordTest, BuildAppendsOneRecordAtTheEndAndSavesIt) {
    manager->collectableObjs[0].totalCollectedItems = 2;
    manager->collectableObjs[0].AllObjs[1].isCollected = true;
    // A deliberately wrong kind. Finding 0 afterwards shows that the entry was refilled from its
    // group.
    manager->simpleLvlSViewItems[0]->typeForStart = 9;
    ASSERT_TRUE(save->HardLevels.empty());

    manager->InitializeAllObjs();  // challenge number 3

    ASSERT_EQ(save->HardLevels.size(), 1u);
    const LevelSaveData& r = save->HardLevels[0];
    ASSERT_EQ(r.allObjs.size(), 2u);
    EXPECT_EQ(r.allObjs[0]._typeName, "Cup");
    EXPECT_EQ(r.allObjs[0].totalCollectedItems, 2);
    ASSERT_EQ(r.allObjs[1].AllObjs.size(), 2u);
    EXPECT_TRUE(r.allObjs[0].AllObjs[1].isCollected);
    EXPECT_EQ(r.allObjs[0].AllObjs[4].obj, Record(0, 4).obj);  // same scene objects
    EXPECT_EQ(manager->simpleLvlSViewItems[0]->typeForStart, 0);
    EXPECT_EQ(manager->simpleLvlSViewItems[0]->totalCollectedItems, 2);
    SaveData stored;
    ASSERT_TRUE(Stored(stored));
    ASSERT_EQ(stored.HardLevels.size(), 1u);
    EXPECT_TRUE(stored.HardLevels[0].allObjs[0].AllObjs[1].isCollected);

    manager->InitializeAllObjs();  // still fewer than four records: one more at the end
    EXPECT_EQ(save->HardLevels.size(), 2u);
}

// With four records index 3 exists, so the call copies from the record into the scene's groups and
// adds nothing to the list.
TEST_F(HardRecordTest, RestoreCopiesTheRecordOfTheChallengeNumber) {
    LevelSaveData r;
    CollectableObjs cups;
    cups._typeName = "Stored cups";
    cups.type = 0;
    cups.totalCollectedItems = 1;
    cups.AllObjs.resize(7);  // more objects than the scene's group has
    cups.AllObjs[3].isCollected = true;
    // The same group is stored three times, while the scene has two. Both scene groups take its
    // name and total, and the third has no counterpart. The key group has only two objects against
    // seven stored, so the copy must stop at the shorter list on both levels.
    r.allObjs = {cups, cups, cups};  // and more groups
    save->HardLevels.assign(4, LevelSaveData{});
    save->HardLevels[3] = r;

    manager->InitializeAllObjs();

    EXPECT_EQ(save->HardLevels.size(), 4u);
    EXPECT_EQ(manager->collectableObjs[0]._typeName, "Stored cups");
    EXPECT_EQ(manager->collectableObjs[1].totalCollectedItems, 1);
    EXPECT_TRUE(manager->collectableObjs[0].AllObjs[3].isCollected);
    EXPECT_FALSE(manager->collectableObjs[0].AllObjs[2].isCollected);
    // The group keeps its five objects although seven are stored. The stored ones were never given
    // a scene object, so copying their references would cut the group off from the scene.
    EXPECT_EQ(manager->collectableObjs[0].AllObjs.size(), 5u);
    EXPECT_EQ(manager->collectableObjs[0].AllObjs[4].obj, Record(0, 4).obj);  // references stay
}

// The fixture's own pointer keeps the record alive after Instance is reset, so the list can still
// be checked for being untouched.
TEST_F(HardRecordTest, WithoutProgressTheRecordIsNotBuilt) {
    SaveData::Instance.reset();
    manager->InitializeAllObjs();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SaveData not Initialized"));
    EXPECT_TRUE(save->HardLevels.empty());
}

// Object 2 is collected but visible, and object 0 is uncollected but hidden. Both start in the
// wrong state, so populating has to switch objects off as well as on.
TEST_F(HardRecordTest, PopulateShowsExactlyTheObjectsNotCollected) {
    CollectableObjs& cups = manager->collectableObjs[0];
    cups.totalCollectedItems = 1;
    cups.AllObjs[2].isCollected = true;
    cups.AllObjs[2].obj->SetActive(true);
    cups.AllObjs[0].obj->SetActive(false);
    cups.AllObjs[0].clickAbleObject->ID = 42;
    // Type 7 at position 1 shows that groups and strip entries are paired by position: used as an
    // index, 7 would lie outside the two entries.
    manager->collectableObjs[1].type = 7;  // the group decides the kind of its objects
    manager->simpleLvlSViewItems[1]->typeForStart = 0;

    manager->PopulateObjs();

    for (int j = 0; j < 5; ++j) EXPECT_EQ(cups.AllObjs[j].obj->activeSelf(), j != 2) << j;
    EXPECT_EQ(cups.AllObjs[0].clickAbleObject->ID, 0);
    EXPECT_EQ(manager->collectableObjs[1].AllObjs[1].clickAbleObject->type, 7);
    EXPECT_EQ(manager->simpleLvlSViewItems[0]->totalCollectedItems, 1);
    EXPECT_EQ(manager->simpleLvlSViewItems[1]->typeForStart, 7);
}

}  // namespace
