// Gameplay start: which level a scene creates, what it copies and saves, the hand-over to
// the level manager and the strip, the doodle move counter with its out-of-moves panel and
// the rewarded video that adds moves.
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsTestFixture.h"
#include "game/ads/Tolm_AdsManager.h"
#include "game/challenges/BallonPopManager.h"
#include "game/flow/GameStartManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/play/CollectablesManager.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelsPrefab.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/scene/Template.h"
#include "platform/storage/JsonRecord.h"
#include "platform/services/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

// The fixture turns live objects into level templates on disk, builds a gameplay scene around a
// GameStartManager, and can store progress beforehand. A test sets stored progress first, then the
// GameManager fields, then calls Scene(), and the start runs in the first StepFrames().
class GameStartTest : public AdsTest {
public:
    // A template list of count levels named prefix + number; level i has i + 1 strip entries
    // scaled by 2, MaxToCollect = maxToCollect and AreaNumber 2.
    std::shared_ptr<LevelsPrefab> List(const std::string& prefix, int count, ArtMode art, int maxToCollect) {
        // The list is written by hand as an object with a "Levels" array of file paths. Paths go
        // in unescaped, so dataDir must not contain quotes or backslashes.
        std::string json = "{\"Levels\": [";
        for (int i = 0; i < count; ++i) {
            eng::GameObject* root = engine->CreateGameObject(prefix + std::to_string(i));
            // Kept inactive while its fields and entries are filled in, so its components do not
            // come alive half set up. It is made active again before the capture.
            root->SetActive(false);
            auto* cm = root->AddComponent<CollectablesManager>();
            cm->ArtMode_ = art;
            cm->MaxToCollect = maxToCollect;
            // A value that no test expects: the doodle level must start with 22 moves, so a start
            // that copied this field would be noticed.
            cm->MaxMoves = 99;
            cm->AreaNumber = 2;
            cm->TimerValue = 40 + i;
            cm->CrLevelName = prefix + " name " + std::to_string(i);
            cm->collectableObjs.resize(1);
            cm->collectableObjs[0]._typeName = "Cup";
            // The bound includes i, so level 0 has one entry and level 2 has three. The number of
            // children in the strip therefore also tells which level was created.
            for (int e = 0; e <= i; ++e) {
                eng::GameObject* entry = engine->CreateGameObject("Entry" + std::to_string(e), root);
                // Different from the scale of 1 that entries must have in the strip, so the test
                // can see that it is set during the move.
                entry->transform().localScale = {2, 2, 2};
                cm->SVitems.push_back(entry->AddComponent<ScrollViewItem>());
            }
            root->SetActive(true);
            const std::string path = dataDir + "/" + prefix + std::to_string(i) + ".json";
            EXPECT_TRUE(eng::Template::Capture(root)->Save(path));
            // The template is already saved, so the original can go. What the start creates later
            // then comes from the file and not from this object.
            engine->DestroyImmediate(root);
            json += (i ? ", \"" : "\"") + path + "\"";
        }
        return LevelsPrefab::Parse(json + "]}", prefix);
    }

    // A gameplay scene's start with its lists, strip, texts and panels; started by Step().
    GameStartManager* Scene(bool challenge = false, bool hard = false) {
        eng::GameObject* go = engine->CreateGameObject("GameStart");
        // Inactive until everything is wired, because the start needs its lists, texts and panels
        // in place.
        go->SetActive(false);
        auto* s = go->AddComponent<GameStartManager>();
        s->isChallagneLevel = challenge;
        s->isHardMode = hard;
        // Each list has its own name prefix, so the created level's name shows which list was
        // used. Doodle levels have 15 objects to collect and the others 30, and with only two or
        // three levels a high number easily falls outside.
        s->SimpleArtLevels = List("Basic", 3, ArtMode::BasicArt, 30);
        s->DoodleArtLevels = List("Doodle", 2, ArtMode::DoodleArt, 15);
        s->PremiumLevels = List("Premium", 3, ArtMode::BasicArt, 30);
        eng::GameObject* lm = engine->CreateGameObject("LevelManager");
        lm->SetActive(false);  // only its hand-over fields are looked at
        s->_Levelmanager = lm->AddComponent<LevelManager>();
        s->menuCanves = engine->CreateGameObject("Menu");
        s->ScrollViesContent = engine->CreateGameObject("Strip");
        s->MovesCounter = engine->CreateGameObject("Moves");
        s->MovesCounter->SetActive(false);
        s->MovesCounterText = engine->CreateGameObject("MovesText")->AddComponent<eng::Text>();
        s->BottombarlevelNametext = engine->CreateGameObject("Bottom")->AddComponent<eng::Text>();
        s->DoodleModeFailedpanel = engine->CreateGameObject("OutOfMoves");
        s->DoodleModeFailedpanel->SetActive(false);
        go->SetActive(true);
        return s;
    }

    // Progress stored by an earlier process: edit is applied to a fresh record before it is saved.
    template <class Edit>
    void StoredProgress(Edit edit) {
        // The edited record is saved before ResetGameStatics(), so a scene built afterwards has to
        // get its values from storage. Call this before taking GameManager::Instance(), as the
        // tests do.
        SaveData::Instance = std::make_shared<SaveData>();
        edit(*SaveData::Instance);
        Tolm_SaveLoad::SaveProgress();
        ResetGameStatics();
    }

    std::string CreatedLevel(GameStartManager* s) const {
        // An empty name means that no level was created, so tests can compare names without
        // checking for null first.
        return s->_CollectableManager ? s->_CollectableManager->gameObject()->name : "";
    }
    int StripChildren(GameStartManager* s) const {
        return static_cast<int>(s->ScrollViesContent->transform().children().size());
    }
    SaveData Stored() const {
        // The parse result is not checked: with nothing stored the record keeps its defaults. That
        // is why a LastplayedLevelnum of -1 is read in the tests as no level recorded.
        SaveData record;
        eng::JsonRecord::FromJsonOverwrite(eng::PlayerPrefs::GetString("Json", ""), record);
        return record;
    }
};

// With neither a stored level nor a menu choice, the start falls back to basic level 0. It then
// saves that number, so the stored value changes from -1 to 0.
TEST_F(GameStartTest, FreshInstallCreatesBasicLevelZeroAndRecordsIt) {
    GameStartManager* s = Scene();
    StepFrames(1);
    EXPECT_EQ(GameStartManager::instance.get(), s);
    EXPECT_EQ(CreatedLevel(s), "Basic0");
    EXPECT_EQ(s->TimerValue, 40);
    EXPECT_FALSE(s->menuCanves->activeSelf());
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_EQ(s->BottombarlevelNametext->text, "Basic name 0");
    EXPECT_FALSE(s->MovesCounter->activeSelf());
    const SaveData stored = Stored();
    EXPECT_EQ(stored.LastplayedLevelnum, 0);
    EXPECT_EQ(stored.levelMode_, LevelMode::BasicLevel);
    // Kinds and strip entries go to the level manager; the entries move into the strip at scale 1.
    ASSERT_EQ(s->_Levelmanager->collectableObjs.size(), 1u);
    EXPECT_EQ(s->_Levelmanager->collectableObjs[0]._typeName, "Cup");
    ASSERT_EQ(s->_Levelmanager->simpleLvlSViewItems.size(), 1u);
    EXPECT_EQ(StripChildren(s), 1);
    const eng::Vector3 scale = s->_Levelmanager->simpleLvlSViewItems[0]->transform().localScale;
    EXPECT_EQ(scale, (eng::Vector3{1, 1, 1}));
}

// PlayUserChoiseLevel is not set, so the stored number and mode decide. The totals and open areas
// are read from the premium arrays at index 2, the level's own number.
TEST_F(GameStartTest, ProcessStartAfterPremiumTwoCreatesItAgainWithItsCounters) {
    StoredProgress([](SaveData& d) {
        d.LastplayedLevelnum = 2;
        d.levelMode_ = LevelMode::PremiumLevel;
        d.PremiumLevelTotalCollectedObj[2] = 17;
        d.PremiumLevelUnlockArea[2] = 1;
        d.MGlassHelpCount = 4;
        d.isTutorial = false;
    });
    GameStartManager* s = Scene();
    StepFrames(1);
    GameManager& gm = *GameManager::Instance();
    EXPECT_EQ(CreatedLevel(s), "Premium2");
    EXPECT_EQ(gm.currentLevelNo, 2);
    EXPECT_EQ(s->currentLevelNumber, 2);
    EXPECT_EQ(gm._LevelMode, LevelMode::PremiumLevel);
    EXPECT_EQ(gm.CurrentLvlTotalObjCollected, 17);
    EXPECT_EQ(gm.CurrentLvlUnloakedArea, 1);
    EXPECT_EQ(gm.TotalMagnifiGlassCounter, 4);
    EXPECT_FALSE(gm.isTutorial);
    EXPECT_EQ(StripChildren(s), 3);
}

// Storage says premium 2 and the menu says basic 1. The menu flag decides the level, the counter
// of 9 comes from the basic array at index 1, and the save replaces the old last-played entry.
TEST_F(GameStartTest, AMenuChoiceWinsOverTheLastPlayedLevel) {
    StoredProgress([](SaveData& d) {
        d.LastplayedLevelnum = 2;
        d.levelMode_ = LevelMode::PremiumLevel;
        d.SimpleLevelTotalCollectedObj[1] = 9;
    });
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm.currentLevelNo = 1;
    gm._LevelMode = LevelMode::BasicLevel;
    GameStartManager* s = Scene();
    StepFrames(1);
    EXPECT_EQ(CreatedLevel(s), "Basic1");
    EXPECT_EQ(gm.CurrentLvlTotalObjCollected, 9);
    EXPECT_EQ(Stored().LastplayedLevelnum, 1);
    EXPECT_EQ(Stored().levelMode_, LevelMode::BasicLevel);
}

// The basic list has only levels 0 to 2. Number 9 is neither clamped nor replaced by another
// level, and it is not recorded, so a later start is not sent to a level that does not exist.
TEST_F(GameStartTest, LevelNumberOutsideTheListCreatesNothing) {
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm.currentLevelNo = 9;
    GameStartManager* s = Scene();
    StepFrames(1);
    EXPECT_EQ(s->_CollectableManager.get(), nullptr);
    EXPECT_TRUE(s->_Levelmanager->collectableObjs.empty());
    EXPECT_EQ(Stored().LastplayedLevelnum, -1);
}

TEST_F(GameStartTest, DoodleMoveCounterAndOutOfMovesPanel) {
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm.currentLevelNo = 1;
    gm._LevelMode = LevelMode::DoodleLevel;
    // A leftover count from an earlier level, which the start must set back to 0 for a doodle
    // level.
    gm.CurrentLvlTotalObjCollected = 5;
    GameStartManager* s = Scene();
    StepFrames(1);
    EXPECT_EQ(CreatedLevel(s), "Doodle1");
    EXPECT_TRUE(s->MovesCounter->activeSelf());
    EXPECT_EQ(gm.CurrentLvlTotalObjCollected, 0);
    EXPECT_EQ(s->TotalMoves, 22);  // 15 objects
    EXPECT_EQ(s->MovesCounterText->text, "22");
    EXPECT_EQ(Stored().LastplayedLevelnum, -1);  // doodle levels are never recorded

    // The caller takes the move off; UpdateMaxMoves() only shows the total and checks for failure.
    // The label has three forms here: "22" after the start, "21 Moves" after an update and a bare
    // "0" at the end.
    s->TotalMoves -= 1;
    s->UpdateMaxMoves();
    EXPECT_EQ(s->MovesCounterText->text, "21 Moves");

    gm.startAdTimer = true;
    // One short of the 15 objects, so running out of moves counts as a failure: the panel opens
    // and the ad timer stops. rewardMoves() undoes both and brings the total from 0 to 10.
    gm.CurrentLvlTotalObjCollected = 14;
    s->TotalMoves = 0;
    s->UpdateMaxMoves();
    EXPECT_EQ(s->MovesCounterText->text, "0");
    EXPECT_TRUE(s->DoodleModeFailedpanel->activeSelf());
    EXPECT_FALSE(gm.startAdTimer);

    s->rewardMoves();
    EXPECT_EQ(s->TotalMoves, 10);
    EXPECT_EQ(s->MovesCounterText->text, "10 Moves");
    EXPECT_FALSE(s->DoodleModeFailedpanel->activeSelf());
    EXPECT_TRUE(gm.startAdTimer);
}

TEST_F(GameStartTest, TheLastFindWithTheLastMoveIsNoFailure) {
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm._LevelMode = LevelMode::DoodleLevel;
    GameStartManager* s = Scene();
    StepFrames(1);
    // Set after the first frame, because the start puts the count back to 0. With 15 of 15 found
    // the level is complete, so zero moves must neither open the panel nor stop the ad timer.
    gm.CurrentLvlTotalObjCollected = 15;
    gm.startAdTimer = true;
    s->TotalMoves = 0;
    s->UpdateMaxMoves();
    EXPECT_EQ(s->MovesCounterText->text, "0");
    EXPECT_FALSE(s->DoodleModeFailedpanel->activeSelf());
    EXPECT_TRUE(gm.startAdTimer);
}

TEST_F(GameStartTest, RewardedVideoThroughTheAdFacadeAddsTenMoves) {
    // The ad manager and its loaded ads have to be there before the button is pressed, or no
    // rewarded video could be showing.
    AddManager();
    LoadAll();
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm._LevelMode = LevelMode::DoodleLevel;
    GameStartManager* s = Scene();
    StepFrames(1);
    s->TotalMoves = 0;
    s->UpdateMaxMoves();
    ASSERT_TRUE(s->DoodleModeFailedpanel->activeSelf());

    s->OnclickWatchVidGetMoves();
    ASSERT_EQ(ads().showing(), eng::AdService::FullScreen::RewardedVideo);
    ads().Skip();
    // The reward is looked for after half a second of frames, not directly after the video ends,
    // which leaves the ad facade time to pass it on.
    StepFor(0.5);
    EXPECT_EQ(s->TotalMoves, 10);
    EXPECT_FALSE(s->DoodleModeFailedpanel->activeSelf());
    EXPECT_TRUE(gm.startAdTimer);
}

// Basic2 has three strip entries and one kind, yet the strip and the level manager stay empty,
// because this challenge takes only the target of 30 from the level.
TEST_F(GameStartTest, BalloonPopSceneSetsTheTargetStartsItsCountAtZeroAndSavesNothing) {
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm.currentLevelNo = 2;
    gm.CurrentLvlTotalObjCollected = 6;
    GameStartManager* s = Scene(true, false);
    eng::GameObject* popGo = engine->CreateGameObject("BalloonPop");
    // Left inactive because only the target handed to it is checked, not its own run.
    popGo->SetActive(false);
    s->SpecialChalleneg = popGo->AddComponent<BallonPopManager>();
    StepFrames(1);
    EXPECT_EQ(CreatedLevel(s), "Basic2");
    EXPECT_TRUE(gm.isChallageMode);
    EXPECT_FALSE(gm.isHardChallange);
    EXPECT_EQ(s->SpecialChalleneg->maxToCollect, 30);
    // The finds of the scene before (6) are not this challenge's: its bar starts empty.
    EXPECT_EQ(gm.CurrentLvlTotalObjCollected, 0);
    EXPECT_EQ(Stored().LastplayedLevelnum, -1);
    EXPECT_EQ(StripChildren(s), 0);
    EXPECT_TRUE(s->_Levelmanager->collectableObjs.empty());
}

// Unlike the balloon challenge, this one fills the strip, with two entries for level 1, and saves.
// The tried mark goes to the played number alone, so HardChallanges[0] stays false.
TEST_F(GameStartTest, HardChallengeIsMarkedTriedAndSavedWithItsAreasOpen) {
    GameManager& gm = *GameManager::Instance();
    gm.PlayUserChoiseLevel = true;
    gm.currentLevelNo = 1;
    gm.CurrentLvlTotalObjCollected = 6;
    GameStartManager* s = Scene(true, true);
    StepFrames(1);
    EXPECT_EQ(CreatedLevel(s), "Basic1");
    EXPECT_TRUE(gm.isHardChallange);
    // The value is the AreaNumber that List() gives every level, so all areas count as open from
    // the start and not as stored progress has them.
    EXPECT_EQ(gm.CurrentLvlUnloakedArea, 2);
    EXPECT_EQ(gm.CurrentLvlTotalObjCollected, 0);
    EXPECT_TRUE(Stored().HardChallanges[1].isTried);
    EXPECT_FALSE(Stored().HardChallanges[0].isTried);
    EXPECT_EQ(StripChildren(s), 2);
}
