// Level manager: first visits create and save a level's record at its level number, later
// visits restore the finds without saving, doodle levels and restarts start from scratch
// (keeping completion and picked-up special items), a find updates the live kind, the display,
// the strip and the mode's record, and only records that fit the live level are applied.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/challenges/SpecialItem.h"
#include "game/play/CollectablesManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

namespace {

// The tests share one path: Start() or Build() lays out kinds by area, the first Step() starts the
// level manager, which matches the live kinds with the record at the current level number, and
// CollectThis() reports a find. Reload() ends the scene while `save` and the game manager stay, so
// a second Start() acts as a later visit. Pointers in a Level from before Reload() are dead
// afterwards.
class LevelManagerTest : public LevelFixture {};

TEST_F(LevelManagerTest, FirstVisitOfABasicLevelStoresAnUnfoundRecordAndShowsOnlyTheOpenArea) {
    gm->_LevelMode = LevelMode::BasicLevel;
    gm->currentLevelNo = 0;
    // Build() rather than Start(), because the objects are altered before the first Step(). Areas
    // decide what is shown: with area 0 open, kind 0 shows two of its three objects and kind 1
    // only its second.
    Level level = Build({{0, 0, 1}, {2, 0}});
    level.objects[1][1]->type = -1;  // the start sets kind and index from the live description
    level.objects[1][1]->ID = -1;
    Step();

    ASSERT_EQ(save->BasicArtLevels.size(), 1u);
    const LevelSaveData& record = save->BasicArtLevels[0];
    ASSERT_EQ(record.allObjs.size(), 2u);
    EXPECT_EQ(record.allObjs[1]._typeName, "Kind 1");
    EXPECT_EQ(record.allObjs[1].type, 1);
    EXPECT_EQ(Flags(record.allObjs[0]), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Flags(record.allObjs[1]), (std::vector<bool>{false, false}));

    SaveData stored;
    ASSERT_TRUE(Stored(stored));
    ASSERT_EQ(stored.BasicArtLevels.size(), 1u);
    EXPECT_EQ(stored.BasicArtLevels[0].allObjs.size(), 2u);

    EXPECT_TRUE(level.Obj(0, 0)->activeSelf());
    EXPECT_TRUE(level.Obj(0, 1)->activeSelf());
    EXPECT_FALSE(level.Obj(0, 2)->activeSelf());  // area 1
    EXPECT_FALSE(level.Obj(1, 0)->activeSelf());  // area 2
    EXPECT_TRUE(level.Obj(1, 1)->activeSelf());
    EXPECT_EQ(level.objects[1][1]->type, 1);
    EXPECT_EQ(level.objects[1][1]->ID, 1);
    // The strip counts the objects in closed areas too: 0 / 3 although only two of the kind are
    // visible.
    EXPECT_EQ(level.entries[0]->counterText->text, "0 / 3");
    EXPECT_EQ(level.entries[1]->counterText->text, "0 / 2");

    // An object shows while its area is not above the open one: at 1 the object of area 1 appears
    // and the one of area 2 stays hidden.
    gm->CurrentLvlUnloakedArea = 1;  // an area opens
    level.manager->PopulateObjs();
    EXPECT_TRUE(level.Obj(0, 2)->activeSelf());
    EXPECT_FALSE(level.Obj(1, 0)->activeSelf());
}

TEST_F(LevelManagerTest, SecondVisitRestoresTheFindsWithoutWritingToStorage) {
    Level first = Start(LevelMode::BasicLevel, 0, {{0, 0}, {0, 0, 0}});
    // Objects 0 and 2 are found and 1 is left out, so restoring by count instead of by flag would
    // hide the wrong objects.
    first.objects[1][0]->CollectThis();
    first.objects[1][2]->CollectThis();

    Reload();
    // The stored text is deleted while the record in `save` stays. If the second visit wrote the
    // progress, the key would be back and HasStored() would report it.
    ForgetStored();
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}, {0, 0, 0}});

    EXPECT_FALSE(level.Obj(1, 0)->activeSelf());
    EXPECT_TRUE(level.Obj(1, 1)->activeSelf());
    EXPECT_FALSE(level.Obj(1, 2)->activeSelf());
    EXPECT_TRUE(level.Obj(0, 0)->activeSelf());
    EXPECT_EQ(level.manager->collectableObjs[1].totalCollectedItems, 2);
    EXPECT_EQ(level.entries[1]->counterText->text, "2 / 3");
    EXPECT_EQ(level.entries[0]->counterText->text, "0 / 2");
    EXPECT_FALSE(HasStored());

    // The next find continues the stored count.
    level.objects[1][1]->CollectThis();
    // Two restored finds plus this one make 3; a visit that started its count anew would leave 1.
    EXPECT_EQ(save->BasicArtLevels[0].allObjs[1].totalCollectedItems, 3);
    EXPECT_EQ(Flags(save->BasicArtLevels[0].allObjs[1]), (std::vector<bool>{true, true, true}));
}

TEST_F(LevelManagerTest, AFindUpdatesTheDisplayTheStripAndTheRecordOfItsMode) {
    struct Case {
        LevelMode mode;
        int storedCount;  // the record's count of kind 0 after the find
        bool staysVisible;
    };
    // In a doodle level the record's count stays 0 although its flag is set, because the count
    // belongs to the record's own copy of the kind while the objects are shared. A doodle object
    // also stays in view after its find.
    const Case cases[] = {
        {LevelMode::BasicLevel, 1, false},
        {LevelMode::PremiumLevel, 1, false},
        {LevelMode::DoodleLevel, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Fresh progress for each mode keeps the records of earlier rounds out of the checks. The
        // handle and SaveData::Instance must change together, or the test would read a different
        // progress from the one the level writes.
        save = std::make_shared<SaveData>();
        SaveData::Instance = save;
        Reload();
        Level level = Start(c.mode, 0, {{0, 0, 0}, {0}});
        level.objects[0][1]->CollectThis();

        LevelManager& m = *level.manager;
        EXPECT_TRUE(m.collectableObjs[0].AllObjs[1].isCollected);
        EXPECT_EQ(m.collectableObjs[0].totalCollectedItems, 1);
        EXPECT_EQ(level.icon->sprite, level.Obj(0, 1)->GetComponent<eng::SpriteRenderer>()->sprite);
        EXPECT_EQ(level.name->text, "Kind 0");
        EXPECT_EQ(level.counter->text, "1 /  3");
        EXPECT_TRUE(level.counter->gameObject()->activeSelf());
        EXPECT_FALSE(level.tick->activeSelf());
        EXPECT_EQ(level.entries[0]->counterText->text, "1 / 3");

        std::vector<LevelSaveData>& records = c.mode == LevelMode::BasicLevel     ? save->BasicArtLevels
                                              : c.mode == LevelMode::PremiumLevel ? save->PremiumLevels
                                                                                  : save->DoodleArtLevels;
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].allObjs[0].totalCollectedItems, c.storedCount);
        // On a first visit the record shares the live objects, so the flag is set in every mode.
        EXPECT_EQ(Flags(records[0].allObjs[0]), (std::vector<bool>{false, true, false}));
        if (c.mode != LevelMode::BasicLevel) {
            EXPECT_TRUE(save->BasicArtLevels.empty());
        }

        EXPECT_EQ(level.Obj(0, 1)->activeSelf(), c.staysVisible);
        if (c.staysVisible) {
            // A doodle find is marked by its ColorItem and moved from the tap layer, 6, to layer
            // 0.
            EXPECT_TRUE(level.Color(0, 1)->activeSelf());
            EXPECT_EQ(level.Obj(0, 1)->layer, 0);
        }
    }
}

TEST_F(LevelManagerTest, TheLastObjectOfAKindSwapsTheCounterForTheTick) {
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}});
    level.objects[0][0]->CollectThis();
    EXPECT_TRUE(level.counter->gameObject()->activeSelf());
    level.objects[0][1]->CollectThis();
    EXPECT_EQ(level.counter->text, "2 /  2");
    EXPECT_FALSE(level.counter->gameObject()->activeSelf());
    EXPECT_TRUE(level.tick->activeSelf());
    EXPECT_TRUE(level.entries[0]->tick->activeSelf());
}

TEST_F(LevelManagerTest, ReEnteringADoodleLevelStartsFromScratchAndKeepsItsCompletion) {
    Level first = Start(LevelMode::DoodleLevel, 2, {{0, 0}});
    ASSERT_EQ(save->DoodleArtLevels.size(), 3u);  // records sit at their level number
    EXPECT_TRUE(save->DoodleArtLevels[0].allObjs.empty());
    first.objects[0][0]->CollectThis();
    // Completion is set by hand, as no level end runs here. It must outlive the second visit,
    // while the find made above must not.
    save->DoodleArtLevels[2].isCompleted = true;

    Reload();
    ForgetStored();
    Level level = Start(LevelMode::DoodleLevel, 2, {{0, 0}});

    const LevelSaveData& record = save->DoodleArtLevels[2];
    EXPECT_TRUE(record.isCompleted);
    EXPECT_EQ(record.allObjs[0].totalCollectedItems, 0);
    EXPECT_EQ(Flags(record.allObjs[0]), (std::vector<bool>{false, false}));
    // Unlike a later visit to a basic level, re-entry writes the emptied record to storage.
    EXPECT_TRUE(HasStored());
    for (int j = 0; j < 2; ++j) {
        EXPECT_TRUE(level.Obj(0, j)->activeSelf());
        EXPECT_EQ(level.Obj(0, j)->layer, kTapLayer);
        EXPECT_FALSE(level.Color(0, j)->activeSelf());
    }
    // The re-entered record again follows the live finds.
    level.objects[0][1]->CollectThis();
    EXPECT_EQ(Flags(save->DoodleArtLevels[2].allObjs[0]), (std::vector<bool>{false, true}));
}

TEST_F(LevelManagerTest, RestartEmptiesTheFindsButKeepsPickedUpSpecialItemsAndCompletion) {
    Level first = Start(LevelMode::BasicLevel, 0, {{0, 0}});
    first.objects[0][0]->CollectThis();
    first.objects[0][1]->CollectThis();
    save->BasicArtLevels[0].SpecialItemIndex = {2};
    save->BasicArtLevels[0].isCompleted = true;
    // A find that landed after the restart was confirmed, before the scene came again, counted.
    save->SimpleLevelTotalCollectedObj[0] = 2;

    Reload();
    ForgetStored();
    // The restart flag must be set before Start(), which uses it up: it is expected to be false
    // afterwards, so the next visit isn't a restart as well.
    gm->IsResetLevl = true;
    // The game start's level description with its two special items.
    auto* start = engine->CreateGameObject("GameStart")->AddComponent<GameStartManager>();
    // Switched off so that neither the game start nor, below, the description runs its own start;
    // they are here just to be looked up through GameStartManager::instance.
    start->gameObject()->SetActive(false);
    GameStartManager::instance = start;
    eng::GameObject* content = engine->CreateGameObject("Content");
    content->SetActive(false);
    auto* description = content->AddComponent<CollectablesManager>();
    start->_CollectableManager = description;
    std::vector<SpecialItem*> items;
    // Item 2 is listed in the record's SpecialItemIndex and item 1 isn't, so after the restart the
    // first item is still on offer and the second stays hidden.
    for (int index : {1, 2}) {
        auto* item = engine->CreateGameObject("Item")->AddComponent<SpecialItem>();
        item->ItemIndex = index;
        description->SpecialItems.emplace_back(item);
        items.push_back(item);
    }
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}});

    EXPECT_FALSE(gm->IsResetLevl);
    const LevelSaveData& record = save->BasicArtLevels[0];
    EXPECT_EQ(Flags(record.allObjs[0]), (std::vector<bool>{false, false}));
    EXPECT_EQ(record.allObjs[0].totalCollectedItems, 0);
    EXPECT_EQ(save->SimpleLevelTotalCollectedObj[0], 0);  // the level's counter agrees with its record
    EXPECT_EQ(record.SpecialItemIndex, std::vector<int>{2});
    EXPECT_TRUE(record.isCompleted);
    EXPECT_TRUE(HasStored());
    EXPECT_TRUE(level.Obj(0, 0)->activeSelf());
    EXPECT_TRUE(level.Obj(0, 1)->activeSelf());
    EXPECT_EQ(level.entries[0]->counterText->text, "0 / 2");
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());
    EXPECT_FALSE(items[1]->gameObject()->activeSelf());
}

TEST_F(LevelManagerTest, PremiumLevelsVisitedOutOfOrderKeepTheirRecordsAtTheirNumbers) {
    Level third = Start(LevelMode::PremiumLevel, 3, {{0, 0}});
    third.objects[0][1]->CollectThis();
    ASSERT_EQ(save->PremiumLevels.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(save->PremiumLevels[i].allObjs.empty()) << i;

    Reload();
    // The entry at 1 exists but is empty, so this counts as a first visit. Its kinds differ from
    // those of level 3, and a mixed-up index would change the record checked below.
    Level first = Start(LevelMode::PremiumLevel, 1, {{0}, {0, 0, 0}});
    EXPECT_TRUE(first.Obj(0, 0)->activeSelf());
    ASSERT_EQ(save->PremiumLevels[1].allObjs.size(), 2u);
    EXPECT_EQ(Flags(save->PremiumLevels[3].allObjs[0]), (std::vector<bool>{false, true}));

    Reload();
    ForgetStored();
    Level again = Start(LevelMode::PremiumLevel, 3, {{0, 0}});
    EXPECT_TRUE(again.Obj(0, 0)->activeSelf());
    EXPECT_FALSE(again.Obj(0, 1)->activeSelf());
    EXPECT_FALSE(HasStored());
}

TEST_F(LevelManagerTest, AStoredRecordThatDoesNotFitTheLiveLevelIsReplacedNotApplied) {
    // Builds a record with counts[k] objects in kind k, each marked as found. If such a record
    // were applied, objects would vanish and the counts would rise above 0, which the checks below
    // would catch.
    auto recordOf = [](const std::vector<int>& counts) {
        LevelSaveData r;
        for (size_t k = 0; k < counts.size(); ++k) {
            CollectableObjs kind;
            kind.type = static_cast<int>(k);
            kind.totalCollectedItems = counts[k];
            for (int j = 0; j < counts[k]; ++j) kind.AllObjs.push_back(Obj{j, true, {}, {}});
            r.allObjs.push_back(kind);
        }
        return r;
    };
    LevelSaveData otherType = recordOf({2, 1});
    otherType.allObjs[1].type = 5;
    LevelSaveData otherIds = recordOf({2, 1});
    otherIds.allObjs[0].AllObjs[0].id = 1;
    // The live level has kinds of two and one objects, and each record breaks one rule of the fit:
    // {1, 1, 1} has a third kind, {3, 1} a third object in kind 0, otherType says 5 where the live
    // kind is 1, and otherIds begins with id 1 instead of 0.
    const std::pair<const char*, LevelSaveData> cases[] = {
        {"more kinds", recordOf({1, 1, 1})},
        {"more objects", recordOf({3, 1})},
        {"another kind index", otherType},
        {"other object ids", otherIds},
    };
    for (const auto& [what, record] : cases) {
        SCOPED_TRACE(what);
        save = std::make_shared<SaveData>();
        save->BasicArtLevels = {record};
        SaveData::Instance = save;
        Reload();
        ForgetStored();
        Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}, {0}});

        EXPECT_TRUE(level.Obj(0, 0)->activeSelf());
        EXPECT_TRUE(level.Obj(1, 0)->activeSelf());
        EXPECT_EQ(level.manager->collectableObjs[1].type, 1);
        EXPECT_EQ(level.manager->collectableObjs[0].totalCollectedItems, 0);
        const LevelSaveData& now = save->BasicArtLevels[0];
        ASSERT_EQ(now.allObjs.size(), 2u);
        EXPECT_EQ(Flags(now.allObjs[0]), (std::vector<bool>{false, false}));
        EXPECT_TRUE(HasStored());
    }
}

TEST_F(LevelManagerTest, ARecordOfAnEarlierSmallerLevelIsAppliedAndGrowsToTheLiveLevel) {
    // The record knows one kind with one object; the live level has two kinds with two and one.
    // Being smaller isn't a misfit, as the part that is there agrees with the live level.
    LevelSaveData record;
    CollectableObjs kind;
    kind._typeName = "Stored name";
    kind.totalCollectedItems = 1;
    kind.AllObjs = {Obj{0, true, {}, {}}};
    record.allObjs = {kind};
    save->BasicArtLevels = {record};
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}, {0}});

    EXPECT_FALSE(level.Obj(0, 0)->activeSelf());
    EXPECT_TRUE(level.Obj(0, 1)->activeSelf());
    // The odd name comes from the record, which proves it was applied and not replaced.
    EXPECT_EQ(level.manager->collectableObjs[0]._typeName, "Stored name");
    EXPECT_EQ(level.entries[0]->counterText->text, "1 / 2");

    // Neither of these finds had a place in the original record. They can be stored because it has
    // grown to the live level: kind 0 goes from one stored find to 2, and kind 1 now has an entry.
    level.objects[0][1]->CollectThis();
    level.objects[1][0]->CollectThis();
    const LevelSaveData& now = save->BasicArtLevels[0];
    ASSERT_EQ(now.allObjs.size(), 2u);
    EXPECT_EQ(Flags(now.allObjs[0]), (std::vector<bool>{true, true}));
    EXPECT_EQ(now.allObjs[0].totalCollectedItems, 2);
    EXPECT_EQ(Flags(now.allObjs[1]), (std::vector<bool>{true}));
    EXPECT_EQ(now.allObjs[1].totalCollectedItems, 1);
}

TEST_F(LevelManagerTest, AFindOutsideTheLiveKindsChangesNothing) {
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}});
    // Each pair lies one step outside: kind -1 and kind 1 where only kind 0 exists, and object 2
    // and object -1 where the ids are 0 and 1.
    const std::pair<int, int> cases[] = {{-1, 0}, {1, 0}, {0, 2}, {0, -1}};
    for (const auto& [type, id] : cases) {
        LevelManager::OnObjCollected.Raise(type, id);
        EXPECT_EQ(level.manager->collectableObjs[0].totalCollectedItems, 0) << type << "," << id;
        EXPECT_EQ(save->BasicArtLevels[0].allObjs[0].totalCollectedItems, 0) << type << "," << id;
    }
    EXPECT_EQ(level.counter->text, "");
}

TEST_F(LevelManagerTest, WithoutProgressTheLevelIsShownAsTheTemplateHasIt) {
    // Both references let go, so there is no progress at all. The start must cope with that and
    // still hide the object of area 1, and a find must still count in the live kind.
    SaveData::Instance.reset();
    save.reset();
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 1}});
    EXPECT_TRUE(level.Obj(0, 0)->activeSelf());
    EXPECT_FALSE(level.Obj(0, 1)->activeSelf());
    EXPECT_FALSE(HasStored());
    level.objects[0][0]->CollectThis();
    EXPECT_EQ(level.manager->collectableObjs[0].totalCollectedItems, 1);
}

TEST_F(LevelManagerTest, WithNoKindsHandedOverTheStoredRecordsAreLeftAlone) {
    Level first = Start(LevelMode::BasicLevel, 0, {{0, 0}});
    first.objects[0][0]->CollectThis();
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart);
        Reload();
        ForgetStored();
        gm->IsResetLevl = restart;
        // No areas means a manager without kinds. Saving that as the level's description would
        // wipe the find made above, so neither a normal start nor a restart may touch the record.
        Start(LevelMode::BasicLevel, 0, {});  // a challenge scene's level manager
        ASSERT_EQ(save->BasicArtLevels.size(), 1u);
        EXPECT_EQ(Flags(save->BasicArtLevels[0].allObjs[0]), (std::vector<bool>{true, false}));
        EXPECT_FALSE(HasStored());
    }
}

TEST_F(LevelManagerTest, HelpButtonPiecesGoToTheHelpManagerAfterTwoSeconds) {
    auto* help = engine->CreateGameObject("Help")->AddComponent<HelpManager>();
    gm->TotalMagnifiGlassCounter = 3;
    gm->_LevelMode = LevelMode::BasicLevel;
    Level level = Build({{0}});
    LevelManager& m = *level.manager;
    auto piece = [&](const char* name) { return engine->CreateGameObject(name); };
    auto label = [&](const char* name) { return piece(name)->AddComponent<eng::Text>(); };
    m.MGlassCounter = piece("mg");
    m.MGlassCounterText = label("mgText");
    m.MGlassCounterAdbtn = piece("mgAd");
    m.CompassCounter = piece("cp");
    m.CompassCounterText = label("cpText");
    m.CompassCounterAdbtn = piece("cpAd");
    m.TimerCounter = piece("tm");
    m.TimerCounterText = label("tmText");
    m.TimerCounterAdbtn = piece("tmAd");
    Step();

    // About 114 frames, still short of two seconds; the next step adds about 12, which makes
    // roughly 2.1 seconds. The casts drop fractions, but a frame more or less doesn't cross the
    // limit.
    Step(static_cast<int>(1.9 / kFrame));
    EXPECT_EQ(help->mgCouterBG, nullptr);
    Step(static_cast<int>(0.2 / kFrame));
    EXPECT_EQ(help->mgCouterBG, m.MGlassCounter);
    EXPECT_EQ(help->mgCountText, m.MGlassCounterText);
    EXPECT_EQ(help->mgAdBTN, m.MGlassCounterAdbtn);
    EXPECT_EQ(help->camCouterBG, m.CompassCounter);
    EXPECT_EQ(help->campasCountText, m.CompassCounterText);
    EXPECT_EQ(help->campssAdBTN, m.CompassCounterAdbtn);
    EXPECT_EQ(help->timerCouterBG, m.TimerCounter);
    EXPECT_EQ(help->timerCountText, m.TimerCounterText);
    EXPECT_EQ(help->timerAdBTN, m.TimerCounterAdbtn);
    EXPECT_EQ(m.MGlassCounterText->text, "3");  // the help manager refreshed its display
}

TEST_F(LevelManagerTest, HelpButtonsAskTheHelpManagerAndPlayTheButtonSound) {
    SoundsOnly();
    Level level = Start(LevelMode::BasicLevel, 0, {{0}});
    level.manager->MGlassHelp();  // no help manager in the scene: only the sound
    EXPECT_EQ(Played("OtherBtn"), 1);

    auto* help = engine->CreateGameObject("Help")->AddComponent<HelpManager>();
    help->showAdForMGlass = engine->CreateGameObject("GlassOffer");
    help->showAdForCampass = engine->CreateGameObject("CompassOffer");
    Step();
    // Closed by hand after the help manager's first frame, so that an open offer can only come
    // from the calls below.
    help->showAdForMGlass->SetActive(false);
    help->showAdForCampass->SetActive(false);
    gm->TotalMagnifiGlassCounter = 0;  // with none left, each help opens its offer
    gm->TotalCampassCounter = 0;
    level.manager->MGlassHelp();
    EXPECT_TRUE(help->showAdForMGlass->activeSelf());
    EXPECT_FALSE(help->showAdForCampass->activeSelf());
    level.manager->CompasHelp();
    EXPECT_TRUE(help->showAdForCampass->activeSelf());
    // Three presses have been made by now, the first without a help manager. The lower bound
    // allows the same clip to be played more often.
    EXPECT_GE(Played("OtherBtn"), 3);
}

}  // namespace

// The content path by which the game start names the level it created.
namespace {
// After a start under this name the record's contentId is expected to hold the same text, which
// ties a record to its content and not just to its number.
constexpr const char* kLiveLevel = "levels/basic/00/level.template.json";

// A game start (not started) that created kLiveLevel.
void NameTheLiveLevel(eng::Engine& engine) {
    // Call this after Reload(), as the object belongs to the current engine, and before Start(),
    // where the name is compared with the record's.
    auto* start = engine.CreateGameObject("GameStart")->AddComponent<GameStartManager>();
    start->gameObject()->SetActive(false);
    start->CurrentLevelContent = kLiveLevel;
    GameStartManager::instance = start;
}
}  // namespace

TEST_F(LevelManagerTest, ARecordOfAnotherLevelIsReplacedKeepingWhatCanBeKeptAndTheCountersFollow) {
    struct Case {
        const char* what;
        const char* id;  // the level the stored record names
        int objects;     // its objects of kind 0, all found
    };
    // The first record fits the live kind exactly and is turned down by its name alone. The second
    // has no name and is turned down by its size, three objects against two.
    for (const Case c : {Case{"another level's", "levels/basic/07/level.template.json", 2},
                         Case{"unnamed, more objects than the level has", "", 3}}) {
        SCOPED_TRACE(c.what);
        save = std::make_shared<SaveData>();
        LevelSaveData record;
        CollectableObjs kind;
        for (int j = 0; j < c.objects; ++j) kind.AllObjs.push_back(Obj{j, true, {}, {}});
        kind.totalCollectedItems = c.objects;
        record.allObjs = {kind};
        record.isCompleted = true;
        record.SpecialItemIndex = {2};
        record.contentId = c.id;
        save->BasicArtLevels = {record};
        // These counters agree with the stored finds. When the record is replaced they must fall
        // to 0 along with it, in the progress and in the game manager, or the level would count
        // finds it no longer has.
        save->SimpleLevelTotalCollectedObj[0] = c.objects;
        save->SimpleLevelUnlockArea[0] = 1;
        SaveData::Instance = save;
        Reload();
        gm->CurrentLvlTotalObjCollected = c.objects;
        gm->CurrentLvlUnloakedArea = 1;
        NameTheLiveLevel(*engine);
        // Hides the fixture's capture of the same name, so the single warning expected below is
        // counted from here on.
        eng::LogCapture log;
        Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}});

        EXPECT_TRUE(level.Obj(0, 0)->activeSelf());
        EXPECT_EQ(level.entries[0]->counterText->text, "0 / 2");
        SaveData stored;
        ASSERT_TRUE(Stored(stored));
        const LevelSaveData& now = stored.BasicArtLevels[0];
        EXPECT_EQ(Flags(now.allObjs[0]), (std::vector<bool>{false, false}));
        EXPECT_EQ(now.contentId, kLiveLevel);
        EXPECT_TRUE(now.isCompleted);
        EXPECT_EQ(now.SpecialItemIndex, std::vector<int>{2});
        // The top bar and the menu card count what the record holds.
        EXPECT_EQ(stored.SimpleLevelTotalCollectedObj[0], 0);
        EXPECT_EQ(stored.SimpleLevelUnlockArea[0], 0);
        EXPECT_EQ(gm->CurrentLvlTotalObjCollected, 0);
        EXPECT_EQ(gm->CurrentLvlUnloakedArea, 0);
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    }
}

TEST_F(LevelManagerTest, AnUnnamedRecordOfAnOlderSaveIsAppliedAndNamedFromThenOn) {
    // contentId is left unset and the shape fits, so the record is accepted for the level at its
    // number.
    LevelSaveData record;
    CollectableObjs kind;
    kind.totalCollectedItems = 1;
    kind.AllObjs = {Obj{0, true, {}, {}}, Obj{1, false, {}, {}}};
    record.allObjs = {kind};
    save->BasicArtLevels = {record};
    NameTheLiveLevel(*engine);
    eng::LogCapture log;
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}});
    EXPECT_FALSE(level.Obj(0, 0)->activeSelf());
    // From here on the record carries the name, so a different level at the same number can be
    // told apart from it.
    EXPECT_EQ(save->BasicArtLevels[0].contentId, kLiveLevel);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}
