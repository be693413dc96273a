// Level cards and starts: the lock walk of the basic and doodle lists (fresh progress, a
// threshold of 0, completed records below the threshold, counts reaching it, cards without
// array entries), doodle-mode done marks, premium cards and their item counters, SpItem, and
// the five starts with their choice, scene, sound order and the life a doodle start spends.
#include <gtest/gtest.h>

#include "game/lives/HourlyRewardSystem.h"
#include "game/menu/MenuFixture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Checks how HomeCanvesManager opens level cards and starts levels. The card tests write counts
// and completed records into the save data, hand cards and thresholds to a menu and run its unlock
// methods. They then read the lock icon, play button, slider and label of the cards. The start
// tests call a start method and look at the choice left in GameManager, the sound, the scene load
// and the stored lives. Counts, thresholds and records belong to the card with the same index, and
// the card after it opens on them.
class LevelCardsTest : public MenuTest {
protected:
    std::vector<LevelLocked> Cards(const std::string& kind, int n) {
        std::vector<LevelLocked> cards;
        for (int i = 0; i < n; ++i) cards.push_back(Card(kind + std::to_string(i)));
        return cards;
    }
    // Not the opposite of Locked. A card the menu has not touched still has its lock up but an
    // interactable button, so it is neither open nor locked by these two checks.
    static bool Open(const LevelLocked& c) { return !c.LockIcon->activeSelf() && c.PlayBTN->activeSelf(); }
    static bool Locked(const LevelLocked& c) {
        return c.LockIcon->activeSelf() && !c.PlayBTN->activeSelf() && !ButtonOf(c)->interactable;
    }
};

// Card 0 opens without any condition. Card 1 waits for level 0 to reach its threshold, here 0 of 5
// in the basic list and 0 of 8 in the doodle list, so the rest stay locked.
TEST_F(LevelCardsTest, FreshProgressOpensOnlyTheFirstCardOfEachList) {
    Progress();
    std::vector<LevelLocked> basic = Cards("Basic", 3);
    std::vector<LevelLocked> doodle = Cards("Doodle", 3);
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.mainLevels = basic;
        m.maxToUnlockNextLevel = {5, 6, 7};
        m.DoodleArtLevelsLocking = doodle;
        m.maxToUnlockNextDoodleArtLevel = {8, 9, 10};
    });
    menu->UnlockMainLevels();
    menu->UnlockDoodleArtLevels();
    // Walks over pointers to the two lists, so both are held to the same checks without being
    // copied.
    for (const auto* list : {&basic, &doodle}) {
        const auto& cards = *list;
        EXPECT_TRUE(Open(cards[0]));
        EXPECT_TRUE(Locked(cards[1]));
        EXPECT_TRUE(Locked(cards[2]));
        EXPECT_EQ(cards[0].slider->value, 0);
        for (const auto& c : cards) EXPECT_EQ(c.Text->text, "scene text");
    }
    EXPECT_EQ(basic[0].slider->maxValue, 5);
    EXPECT_EQ(doodle[0].slider->maxValue, 8);
    EXPECT_EQ(basic[1].slider->maxValue, 1);  // a locked card's slider is not touched
}

// Card i + 1 opens when level i has collected its threshold or has a completed record. The label
// of card i depends on its own level: "Complete" once the count is reached, "keep Playing" when it
// is completed below the threshold, and otherwise the scene's text. In the last case level 0 has 0
// of 4, so card 1 stays locked, yet level 1 has 3 of 3, so card 1 reads "Complete" and card 2
// opens.
TEST_F(LevelCardsTest, BasicLockWalk) {
    // Each case: collected counts, thresholds, completed records, then per card: open, label.
    struct Case {
        const char* name;
        std::vector<int> collected, thresholds;
        // May be shorter than the list of cards. A level without an entry counts as not completed.
        std::vector<bool> completed;  // BasicArtLevels entries
        std::vector<bool> open;
        std::vector<std::string> labels;
    };
    const std::string S = "scene text";
    const Case cases[] = {
        {"a threshold of 0 opens the next card from the start", {0, 0, 0}, {0, 4, 4}, {}, {true, true, false},
         {"Complete", S, S}},
        {"a completed level below its threshold", {2, 0, 0}, {4, 4, 4}, {true}, {true, true, false},
         {"keep Playing", S, S}},
        {"a completed level at its threshold", {4, 0, 0}, {4, 4, 4}, {true}, {true, true, false},
         {"Complete", S, S}},
        {"a count reaching its threshold without a record", {4, 1, 0}, {4, 4, 4}, {}, {true, true, false},
         {"Complete", S, S}},
        {"the last card is labelled once its own count is reached", {4, 5}, {4, 5}, {}, {true, true},
         {"Complete", "Complete"}},
        {"a card opens while the card before it is locked", {0, 3, 1}, {4, 3, 4}, {false, false},
         {true, false, true}, {S, "Complete", S}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are appended further down, so each case needs a fresh save to keep entry 0
        // belonging to card 0.
        Restart();
        SaveData& s = Progress();
        for (size_t i = 0; i < c.collected.size(); ++i) s.SimpleLevelTotalCollectedObj[i] = c.collected[i];
        for (bool done : c.completed) s.BasicArtLevels.push_back({{}, done, {}, {}});
        std::vector<LevelLocked> cards = Cards("Basic", static_cast<int>(c.open.size()));
        HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
            m.mainLevels = cards;
            m.maxToUnlockNextLevel = c.thresholds;
        });
        menu->UnlockMainLevels();
        menu->UnlockMainLevels();  // a refresh can run any number of times
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(Open(cards[i]), c.open[i]) << "card " << i;
            // Open does not look at the button, so it is compared here for the cards after the
            // first, which are the ones that can be locked.
            if (i > 0) {
                EXPECT_EQ(ButtonOf(cards[i])->interactable, c.open[i]) << "card " << i;
            }
            // Sliders are compared for open cards only. In the last case card 1 has 3 of 3 but is
            // locked, so its slider is left out.
            if (c.open[i]) {
                EXPECT_EQ(cards[i].slider->maxValue, c.thresholds[i]) << "card " << i;
                EXPECT_EQ(cards[i].slider->value, c.collected[i]) << "card " << i;
            }
            EXPECT_EQ(cards[i].Text->text, c.labels[i]) << "card " << i;
        }
    }
}

// Differs from the basic walk in the label: a completed level below its threshold reads "play
// Again" here and not "keep Playing". Cards 1 to 3 open from 9 of 9, 9 of 9 and the record of
// level 2. Card 3 is open but keeps its scene text, because its own level has neither count nor
// record.
TEST_F(LevelCardsTest, DoodleLockWalkSaysPlayAgainAndNeverLabelsTheNextCard) {
    SaveData& s = Progress();
    s.DoodleArtLevelTotalCollectedObj[0] = 9;  // reaches its threshold
    s.DoodleArtLevelTotalCollectedObj[1] = 9;  // reaches its own threshold too
    s.DoodleArtLevelTotalCollectedObj[2] = 1;  // below, but completed
    // The two empty entries only bring the completed one to index 2. The list ends there, so level
    // 3 is looked up past its end.
    s.DoodleArtLevels = {{}, {}, {{}, true, {}, {}}};
    std::vector<LevelLocked> cards = Cards("Doodle", 5);
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.DoodleArtLevelsLocking = cards;
        m.maxToUnlockNextDoodleArtLevel = {9, 9, 5, 5, 5};
    });
    menu->UnlockDoodleArtLevels();
    EXPECT_TRUE(Open(cards[1]));
    EXPECT_TRUE(Open(cards[2]));
    EXPECT_TRUE(Open(cards[3]));
    EXPECT_TRUE(Locked(cards[4]));  // level 3 has no record: not completed
    const std::vector<std::string> labels = {"play Again", "play Again", "play Again", "scene text", "scene text"};
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i].Text->text, labels[i]) << i;
    // The slider keeps the real count of 1 out of 5, even though the level is completed.
    EXPECT_EQ(cards[2].slider->value, 1);
    EXPECT_EQ(cards[2].slider->maxValue, 5);
}

// Level 1 has 10 against a threshold of 1, which would open card 2, but card 2 has no threshold of
// its own and is left alone.
TEST_F(LevelCardsTest, CardsWithoutThresholdEntriesKeepTheirSceneState) {
    SaveData& s = Progress();
    s.SimpleLevelTotalCollectedObj[0] = 10;
    s.SimpleLevelTotalCollectedObj[1] = 10;
    std::vector<LevelLocked> cards = Cards("Basic", 3);
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.mainLevels = cards;
        m.maxToUnlockNextLevel = {1, 1};  // none for card 2
    });
    menu->UnlockMainLevels();
    EXPECT_TRUE(Open(cards[1]));
    EXPECT_EQ(cards[1].Text->text, "Complete");
    EXPECT_TRUE(cards[2].LockIcon->activeSelf());
    EXPECT_FALSE(cards[2].PlayBTN->activeSelf());
    // Locking a card would switch its button off, so an interactable button shows that the card
    // was skipped and not locked again.
    EXPECT_TRUE(ButtonOf(cards[2])->interactable);
    EXPECT_EQ(cards[2].Text->text, "scene text");
}

TEST_F(LevelCardsTest, FinishedDoodleModeCardsTurnGreyWithATick) {
    SaveData& s = Progress();
    s.DoodleModeChalleneges[1].isCompleted = true;
    // Card 2 is tried but not completed and must look the same as card 0. Only completion turns a
    // card grey.
    s.DoodleModeChalleneges[2].isTried = true;
    const eng::Color grey{0.5f, 0.5f, 0.5f, 1};
    std::vector<DoodlelevelUi> cards;
    for (int i = 0; i < 3; ++i) {
        DoodlelevelUi c{With<eng::Image>("Bg"), With<eng::Image>("Bottom"), Obj("Tick", false), With<eng::Text>("St")};
        // Set by hand, so that an untouched label can be told from the "Play Again" of a finished
        // card.
        c.Status->text = "Play";
        cards.push_back(c);
    }
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.DoodleLevelBtns = cards;
        m.GrayColor = grey;
    });
    menu->UpdatedoodleModeLevels();
    for (int i = 0; i < 3; ++i) {
        const bool done = i == 1;
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i].CardBg->color, done ? grey : eng::Color::white());
        EXPECT_EQ(cards[i].CardBottom->color, done ? grey : eng::Color::white());
        EXPECT_EQ(cards[i].tick->activeSelf(), done);
        EXPECT_EQ(cards[i].Status->text, done ? "Play Again" : "Play");
    }
}

TEST_F(LevelCardsTest, PremiumCardsCountDownTo100Items) {
    struct Case {
        int count;
        bool open;
        std::string missing;  // the label, when still locked
    };
    // The label is 100 minus the count: 37 leaves "63" and 99 leaves "1". At 100 the card opens,
    // and 150 opens too instead of showing a negative number.
    const Case cases[] = {{37, false, "63"}, {0, false, "100"}, {99, false, "1"}, {100, true, ""}, {150, true, ""}};
    SaveData& s = Progress();
    std::vector<PremiumLevels> cards;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A card finds its counter through the item name, so every card gets a name of its own.
        const std::string item = "Item" + std::to_string(i);
        s.SpecialItemHolder.push_back({item, cases[i].count});
        PremiumLevels c{With<eng::Text>("Missing"), Obj("Container"), item, Obj("PlayNow")};
        c.TargetDiscription->text = "scene text";
        cards.push_back(c);
    }
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.PremiumlevelsUiBtns = cards; });
    menu->UnlockPremiumLevel();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].count);
        EXPECT_EQ(cards[i].PlayNowBtn->activeSelf(), cases[i].open);
        EXPECT_EQ(cards[i].DiscriptionContainer->activeSelf(), !cases[i].open);
        // An open card hides its description, and the text inside it is left as the scene had it.
        EXPECT_EQ(cards[i].TargetDiscription->text, cases[i].open ? "scene text" : cases[i].missing);
    }
    EXPECT_EQ(s.SpecialItemHolder.size(), std::size(cases));  // every item already had a counter
}

// The next-level check of the level-complete panel says what the cards show, in every list.
TEST_F(LevelCardsTest, LevelIsOpenAgreesWithTheCardsOfEveryList) {
    SaveData& s = Progress();
    // Against thresholds of 5, level 0 has 5 and opens card 1, level 1 has 1 and leaves card 2
    // locked, and the record of level 2 opens card 3.
    s.SimpleLevelTotalCollectedObj = {5, 1, 0, 0};  // passes, does not, ...
    s.BasicArtLevels = {{}, {}, {{}, true, {}, {}}};  // ... level 2 completed below its threshold
    // The record alone opens doodle card 1. Level 1 has neither count nor record, so card 2 stays
    // locked.
    s.DoodleArtLevels = {{{}, true, {}, {}}};          // doodle level 0 completed, its count back at 0
    s.SpecialItemHolder = {{"Star", 100}, {"Gem", 99}};
    std::vector<LevelLocked> basic = Cards("Basic", 4);
    std::vector<LevelLocked> doodle = Cards("Doodle", 3);
    std::vector<PremiumLevels> premium;
    // Star has 100 and is open, Gem is one short, and Moon has no counter yet.
    for (const char* item : {"Star", "Gem", "Moon"})
        premium.push_back({With<eng::Text>("Missing"), Obj("Container"), item, Obj("PlayNow")});
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.mainLevels = basic;
        m.maxToUnlockNextLevel = {5, 5, 5, 5};
        m.DoodleArtLevelsLocking = doodle;
        m.maxToUnlockNextDoodleArtLevel = {8, 8, 8};
        m.PremiumlevelsUiBtns = premium;
    });
    // The cards are brought up to date first, since LevelIsOpen is then compared with what they
    // show.
    menu->UnlockMainLevels();
    menu->UnlockDoodleArtLevels();
    menu->UnlockPremiumLevel();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menu->LevelIsOpen(LevelMode::BasicLevel, i), Open(basic[i])) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->LevelIsOpen(LevelMode::DoodleLevel, i), Open(doodle[i])) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(menu->LevelIsOpen(LevelMode::PremiumLevel, i), premium[i].PlayNowBtn->activeSelf()) << i;
    // Fixed answers for two cards opened by a record alone. The loops above only compare the two
    // sides, and would also pass if both were wrong in the same way.
    EXPECT_TRUE(menu->LevelIsOpen(LevelMode::BasicLevel, 3));
    EXPECT_TRUE(menu->LevelIsOpen(LevelMode::DoodleLevel, 1));
    // Past the last card there is no next level.
    EXPECT_FALSE(menu->LevelIsOpen(LevelMode::BasicLevel, 4));
    EXPECT_FALSE(menu->LevelIsOpen(LevelMode::PremiumLevel, 3));
}

TEST_F(LevelCardsTest, APremiumTargetWithoutACounterGetsOneSavedAtOnce) {
    SaveData& s = Progress();
    // 120 would be enough to open the card, so if upper and lower case were treated alike, "Crown"
    // would open at once.
    s.SpecialItemHolder.push_back({"crown", 120});
    PremiumLevels card{With<eng::Text>("Missing"), Obj("Container"), "Crown", Obj("PlayNow")};
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.PremiumlevelsUiBtns = {card}; });
    EXPECT_EQ(menu->SpItem("Crown"), -1);  // names are compared exactly
    // Finding no counter named "Crown", the refresh adds one at 0 and saves it. The label then
    // reads 100 minus 0.
    menu->UnlockPremiumLevel();
    ASSERT_EQ(s.SpecialItemHolder.size(), 2u);
    // SpItem gives the index of the counter, or -1 when there is none. The new one is added at the
    // end, so "crown" keeps index 0.
    EXPECT_EQ(menu->SpItem("Crown"), 1);
    EXPECT_EQ(menu->SpItem("crown"), 0);
    EXPECT_EQ(s.SpecialItemHolder[1].ItemCount, 0);
    EXPECT_EQ(card.TargetDiscription->text, "100");
    EXPECT_FALSE(card.PlayNowBtn->activeSelf());
    const SaveData stored = Stored();
    // Stops here if the counter was not saved, because the next line reads the second entry.
    ASSERT_EQ(stored.SpecialItemHolder.size(), 2u);
    EXPECT_EQ(stored.SpecialItemHolder[1].ItemName, "Crown");
    menu->UnlockPremiumLevel();  // a second refresh adds nothing
    EXPECT_EQ(s.SpecialItemHolder.size(), 2u);
}

TEST_F(LevelCardsTest, EveryStartWritesTheChoiceAndLoadsItsScene) {
    struct Case {
        const char* name;
        // All five starts take just the level number, so one member pointer type fits them all.
        void (HomeCanvesManager::*start)(int);
        bool doodle;
        LevelMode mode;
        int scene;
    };
    const Case cases[] = {
        {"main", &HomeCanvesManager::StartMainLevel, false, LevelMode::BasicLevel, 1},
        {"premium", &HomeCanvesManager::StartPremiumLevel, false, LevelMode::PremiumLevel, 1},
        {"doodle", &HomeCanvesManager::StartDoodleArtLevel, true, LevelMode::DoodleLevel, 1},
        {"easy", &HomeCanvesManager::StartEasyChallanges, false, LevelMode::BasicLevel, 2},
        {"hard", &HomeCanvesManager::StartHardChallanges, false, LevelMode::BasicLevel, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        RegisterScenes();
        Progress();
        GameManager* gm = GameManager::Instance();
        // Set to the opposite of what the start should leave, and the mode to a value that no case
        // expects, so a start that fails to write them is noticed.
        gm->IsDoodleArt = !c.doodle;
        gm->_LevelMode = static_cast<LevelMode>(9);
        gm->isChallageMode = true;
        HomeCanvesManager* menu = AddMenu();
        (menu->*c.start)(7);
        EXPECT_EQ(gm->IsDoodleArt, c.doodle);
        EXPECT_TRUE(gm->PlayUserChoiseLevel);
        EXPECT_EQ(gm->currentLevelNo, 7);
        EXPECT_EQ(gm->_LevelMode, c.mode);
        EXPECT_TRUE(gm->isChallageMode);  // challenge flags are left to the challenge scenes
        EXPECT_EQ(Played(), std::vector<std::string>{"mainMenuBarBtn"});
        auto& scenes = engine->Service<eng::SceneManager>();
        // The start only begins the load. The new scene becomes active some frames later, which
        // the six steps leave time for.
        EXPECT_TRUE(scenes.IsLoading());
        StepFrames(6);
        EXPECT_EQ(scenes.GetActiveSceneBuildIndex(), c.scene);
        EXPECT_FALSE(engine->Find("HomeCanves"));  // the menu went with its scene
    }
}

TEST_F(LevelCardsTest, LevelStartsSoundBeforeTheLoadAndChallengeStartsAfter) {
    // With a silent source and no scenes, both the click and the load write a line, in order.
    struct Case {
        void (HomeCanvesManager::*start)(int);
        bool soundFirst;
    };
    const Case cases[] = {{&HomeCanvesManager::StartMainLevel, true},
                          {&HomeCanvesManager::StartPremiumLevel, true},
                          {&HomeCanvesManager::StartDoodleArtLevel, true},
                          {&HomeCanvesManager::StartEasyChallanges, false},
                          {&HomeCanvesManager::StartHardChallanges, false}};
    for (const Case& c : cases) {
        Restart();
        Progress();
        HomeCanvesManager* menu = AddMenu();
        // A disabled source makes the click leave a log line, and the load fails with an error
        // because no scenes are registered after the restart.
        sounds->SetEnabled(false);
        // Drops the lines written while the menu was set up, so just the click and the load are
        // counted.
        log.Clear();
        (menu->*c.start)(0);
        // The store of this fixture is never opened; the spent life of a doodle start may
        // report that once per process, which says nothing about the order.
        std::vector<eng::LogLine> lines;
        for (const auto& l : log.Lines())
            if (l.text.find("preference store") == std::string::npos) lines.push_back(l);
        // Exactly one line from the click and one from the load are expected. The level of the
        // first then gives the order, as only the failed load logs an error.
        ASSERT_EQ(lines.size(), 2u);
        const bool loadFirst = lines[0].level == eng::LogLevel::Error;
        EXPECT_EQ(!loadFirst, c.soundFirst);
    }
}

TEST_F(LevelCardsTest, DoodleStartSpendsALifeAndSavesItBeforeLoading) {
    RegisterScenes();
    SaveData& s = Progress();
    // One life is just enough: the start is allowed and leaves 0, both in memory and in the stored
    // text.
    s.LifeCount = 1;
    HomeCanvesManager* menu = AddMenu();
    menu->StartDoodleArtLevel(4);
    EXPECT_EQ(s.LifeCount, 0);
    EXPECT_EQ(Stored().LifeCount, 0);
    // No scene is active yet although the stored count is already down, so the life is saved
    // without waiting for the load to finish.
    EXPECT_EQ(engine->Service<eng::SceneManager>().GetActiveSceneBuildIndex(), -1);  // still loading
}

TEST_F(LevelCardsTest, DoodleStartWithoutLivesShowsTheOutOfLivesPanelOnly) {
    RegisterScenes();
    SaveData& s = Progress();
    s.LifeCount = 0;
    // Saves the empty life count first, so the stored text can be compared as a whole afterwards.
    // An equal text shows that the refused start did not change it.
    Tolm_SaveLoad::SaveProgress();
    const std::string before = eng::PlayerPrefs::GetString("Json");
    eng::GameObject* panel = Obj("OutOfLives", false);
    auto* lives = With<HourlyRewardSystem>("Lives", false);
    lives->OutOfLivespanel = panel;
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.RewardSystem = lives; });
    // A copy and not a reference, so it keeps the choice as it was before the start.
    GameManager before_gm = *GameManager::Instance();

    menu->StartDoodleArtLevel(4);
    EXPECT_TRUE(panel->activeSelf());
    // The refusal has its own sound, and the one a successful start plays must be missing.
    EXPECT_EQ(Played(), std::vector<std::string>{"BackorResum"});
    EXPECT_EQ(s.LifeCount, 0);
    EXPECT_EQ(eng::PlayerPrefs::GetString("Json"), before);
    EXPECT_FALSE(engine->Service<eng::SceneManager>().IsLoading());
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->currentLevelNo, before_gm.currentLevelNo);
    EXPECT_EQ(gm->IsDoodleArt, before_gm.IsDoodleArt);
    EXPECT_EQ(gm->PlayUserChoiseLevel, before_gm.PlayUserChoiseLevel);
    EXPECT_EQ(gm->_LevelMode, before_gm._LevelMode);
}

}  // namespace
