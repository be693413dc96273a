// Area opening, level, doodle and challenge completion, the replay panel, the level reset and
// the play-time reminder of the area manager.
#include <gtest/gtest.h>

#include "AreaFixture.h"
#include "game/play/ColoredPiece.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Assets.h"
#include "platform/render/TiledPicture.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/JsonRecord.h"

namespace {

// The progress record as it was last written to the preference store.
SaveData Stored() {
    // Reads the JSON text back from the preference store into a new record, so a check on the
    // result proves that a save took place and not merely that memory changed. The checks are
    // EXPECT because the ASSERT forms cannot be used in a function that returns a value. With no
    // saved text the test is marked failed, but the record is still returned.
    SaveData record;
    std::string text = eng::PlayerPrefs::GetString("Json", "");
    EXPECT_FALSE(text.empty()) << "nothing was saved";
    EXPECT_TRUE(eng::JsonRecord::FromJsonOverwrite(text, record));
    return record;
}

}  // namespace

// Gives the per-level lists their full length, so a test can write an entry such as index 4
// directly. Tests that call TearDown and SetUp inside a loop come back through this override and
// get the same lists again.
class AreaUnlockTest : public AreaFixture {
protected:
    void SetUp() override {
        // Must run first, because it creates the record that the lines below fill.
        AreaFixture::SetUp();
        save->PadIndexedArrays();
        // The level manager creates the object records of the levels played.
        save->BasicArtLevels.resize(SaveData::LevelsPerMode);
        // The list of doodle level records is not sized here; the doodle test does that itself
        // before it completes a level.
        save->PremiumLevels.resize(SaveData::LevelsPerMode);
    }
};

TEST_F(AreaUnlockTest, ThresholdsOpenAreasOneByOneAndTheLastCompletesTheLevel) {
    PlayRegular(2, 0, 0);
    AddAreaManager();
    StepFrames(1);
    EXPECT_EQ(Counter(), "0 / 10");
    EXPECT_FALSE(hub->areaUnlockedNotificaion->activeSelf());

    // The counter shows the level's running total over the next threshold, not a count within the
    // area: the tenth object opens area 1 and the text turns from 9 / 10 to 10 / 25.
    struct Step {
        int total;            // objects collected once this step is done
        int area;             // open area afterwards
        const char* counter;  // counter text afterwards
    };
    // 9 and 10, then 24 and 25, stand on either side of a threshold, and 59 stops one object short
    // of completion.
    const Step steps[] = {{9, 0, "9 / 10"}, {10, 1, "10 / 25"}, {24, 1, "24 / 25"},
                          {25, 2, "25 / 40"}, {40, 3, "40 / 60"}, {59, 3, "59 / 60"}};
    int total = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        // The notice stays up once shown, so it is hidden before each step; otherwise an earlier
        // opening would pass for a new one.
        hub->areaUnlockedNotificaion->SetActive(false);
        const int before = gm->CurrentLvlUnloakedArea;
        // Raises the event only for the difference, for example 24 - 10 = 14 times, since the
        // totals in the table are cumulative.
        Collect(s.total - total);
        total = s.total;
        EXPECT_EQ(gm->CurrentLvlUnloakedArea, s.area);
        EXPECT_EQ(save->SimpleLevelUnlockArea[2], s.area);
        EXPECT_EQ(save->SimpleLevelTotalCollectedObj[2], s.total);
        EXPECT_EQ(gm->CurrentLvlTotalObjCollected, s.total);
        EXPECT_EQ(Counter(), s.counter);
        EXPECT_EQ(area->cricleSlider->value, static_cast<float>(s.total));
        EXPECT_EQ(hub->areaUnlockedNotificaion->activeSelf(), s.area != before);
        if (s.area != before) {
            // Picture and name are taken at the index of the area just opened, so the step to 10
            // objects uses entry 1 and entry 0 is never announced.
            EXPECT_EQ(hub->areaImage->sprite, level->areaSprites[s.area]);
            EXPECT_EQ(hub->areNameText->text, "Area " + std::to_string(s.area));
        }
        EXPECT_FALSE(hub->LevelClearPanel->activeSelf());
    }
    // Opening areas never moves the camera by itself.
    EXPECT_EQ(camera->transform().position().x, 0);
    // Progress is saved when areas open, not only at completion: area 3 is in the store before the
    // sixtieth object.
    EXPECT_EQ(Stored().SimpleLevelUnlockArea[2], 3);

    // The sixtieth object stores area 4, one past the last index 3. That value is how a finished
    // level is recorded.
    Collect(1);
    EXPECT_EQ(save->SimpleLevelUnlockArea[2], 4);
    EXPECT_TRUE(save->BasicArtLevels[2].isCompleted);
    EXPECT_EQ(save->SimpleLevelTotalCollectedObj[2], 60);
    EXPECT_TRUE(hub->LevelClearPanel->activeSelf());
    // Level numbers count from 0 and are shown from 1, so level 2 reads as Level 3.
    EXPECT_EQ(area->LevelComplete_num->text, "Level 3 Complete");
    EXPECT_EQ(area->NextLevelUnlockedName->text, "Harbour");
    EXPECT_EQ(area->NextLevelUnlockedSprite->sprite, level->NextLevelSprite);
    EXPECT_EQ(area->NewWorldUnlockText->text, "New world unlocked");  // kept for regular levels
    EXPECT_EQ(Counter(), "60 / 60");
    SaveData stored = Stored();
    EXPECT_EQ(stored.SimpleLevelUnlockArea[2], 4);
    EXPECT_TRUE(stored.BasicArtLevels[2].isCompleted);
}

TEST_F(AreaUnlockTest, PremiumLevelCompletesIntoItsOwnRecordsAndEmptiesTheExtraLine) {
    gm->_LevelMode = LevelMode::PremiumLevel;
    gm->currentLevelNo = 1;
    save->PremiumLevelUnlockArea[1] = 3;
    save->PremiumLevelTotalCollectedObj[1] = 59;
    // The running values repeat the saved ones, and with 59 of 60 objects in the last area a
    // single object completes the level.
    gm->CurrentLvlUnloakedArea = 3;
    gm->CurrentLvlTotalObjCollected = 59;
    AddAreaManager();
    StepFrames(1);
    EXPECT_EQ(Counter(), "59 / 60");

    Collect(1);
    EXPECT_EQ(save->PremiumLevelUnlockArea[1], 4);
    EXPECT_TRUE(save->PremiumLevels[1].isCompleted);
    EXPECT_EQ(save->PremiumLevelTotalCollectedObj[1], 60);
    // Modes share level numbers, so the basic level with the same number 1 must stay as it was.
    EXPECT_EQ(save->SimpleLevelUnlockArea[1], 0);
    EXPECT_FALSE(save->BasicArtLevels[1].isCompleted);
    EXPECT_EQ(area->NewWorldUnlockText->text, "");
    EXPECT_EQ(area->LevelComplete_num->text, "Level 2 Complete");
    EXPECT_TRUE(hub->LevelClearPanel->activeSelf());
}

TEST_F(AreaUnlockTest, CompletedLevelsOfferAReplayUnlessStartedAsAChallenge) {
    struct Case {
        const char* name;
        LevelMode mode;
        bool challengeScene;
        bool replay;
        const char* label;
        const char* counter;
    };
    const Case cases[] = {
        {"regular", LevelMode::BasicLevel, false, true, "Regular Level", "60 / 60"},
        {"regular as challenge", LevelMode::BasicLevel, true, false, "", "0 / 15"},
        {"premium", LevelMode::PremiumLevel, false, true, "Premium Level", "60 / 60"},
        {"doodle", LevelMode::DoodleLevel, false, true, "Doodle Mode", "15 / 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        gm->_LevelMode = c.mode;
        gm->currentLevelNo = 4;
        // Switched on beforehand so that the replay offer can be seen switching it off; the
        // challenge case must leave it on.
        gm->startAdTimer = true;
        gm->isChallageMode = c.challengeScene;
        hub->isChallagneLevel = c.challengeScene;
        // All three modes are marked as finished at once, so the outcome depends on which record
        // the mode and the challenge flag select.
        save->SimpleLevelUnlockArea[4] = 4;
        save->PremiumLevelUnlockArea[4] = 4;
        save->DoodleArtLevelTotalCollectedObj[4] = 15;
        // The doodle case starts with area 0 and a running total of 0, so the stored 15, equal to
        // the level's MaxToCollect, is what marks it as finished. The challenge also starts at 0
        // and ignores the finished level of the same number.
        gm->CurrentLvlUnloakedArea = c.mode == LevelMode::DoodleLevel || c.challengeScene ? 0 : 4;
        // Finished levels still show a full counter such as 60 / 60, so that text does not depend
        // on this running total.
        gm->CurrentLvlTotalObjCollected = 0;
        AddAreaManager();
        StepFrames(1);

        EXPECT_EQ(hub->RetryCompletedLevel->activeSelf(), c.replay);
        EXPECT_EQ(hub->ResetLvlPenalModeText->text, c.label);
        EXPECT_EQ(hub->ResetLvlPenalLvlNameText->text, c.replay ? "Farm" : "");
        EXPECT_EQ(gm->startAdTimer, !c.replay);
        EXPECT_EQ(Counter(), c.counter);
    }
}

TEST_F(AreaUnlockTest, DoodleLevelEndsAtItsTargetWhateverAreaIsOpen) {
    for (int openArea : {0, 3}) {
        SCOPED_TRACE(openArea);
        TearDown();
        SetUp();
        // The level at area 3 shows its picture from tiles, and its coloured twin's tiles at the end.
        eng::TiledPicture* tiles = nullptr;
        // The two passes cover both ways to show the picture: one sprite whose reference is
        // swapped, or tiles whose folder name is swapped while the renderer's sprite stays null.
        if (openArea == 3) {
            tiles = pictureRenderer->gameObject()->AddComponent<eng::TiledPicture>();
            tiles->folder = "levels/doodle/06/picture";
            pictureRenderer->sprite = nullptr;
            level->ColoredTiles = "levels/doodle/06/colored";
        }
        // A scenery piece in line art, and one hidden in a folder of the level, colour in with it;
        // their line art is let go of then.
        std::vector<eng::SpriteRenderer*> pieces;
        // Held weakly on purpose. A shared pointer kept by the test would keep the line art alive
        // and the check at the end, that it was released, could not succeed.
        std::weak_ptr<eng::Sprite> lines = engine->Service<eng::Assets>().LoadSprite("ui/sparkles.png");
        ASSERT_FALSE(lines.expired());
        eng::GameObject* folder = engine->CreateGameObject("Scenery", level->gameObject());
        for (eng::GameObject* parent : {level->gameObject(), folder}) {
            eng::GameObject* piece = engine->CreateGameObject("Piece", parent);
            pieces.push_back(piece->AddComponent<eng::SpriteRenderer>());
            pieces.back()->sprite = lines.lock();
            piece->AddComponent<ColoredPiece>()->colored = "ui/check.png";
        }
        // Active in the first pass and hidden in the second, so the piece inside it must be found
        // and coloured even when its folder is inactive.
        folder->SetActive(openArea == 0);
        gm->_LevelMode = LevelMode::DoodleLevel;
        gm->IsDoodleArt = true;
        gm->currentLevelNo = 6;
        gm->CurrentLvlUnloakedArea = openArea;
        gm->CurrentLvlTotalObjCollected = 0;
        auto* pinch = camera->gameObject()->AddComponent<eng::PinchZoomCamera>();
        AddAreaManager();
        area->Camerapinch = pinch;
        StepFrames(1);
        EXPECT_EQ(Counter(), "0 / 15");

        // One short of the target of 15, yet past the threshold of 10 that would open area 1 in a
        // regular level that starts at area 0.
        Collect(14);
        EXPECT_EQ(gm->CurrentLvlUnloakedArea, openArea);  // doodle levels open no areas
        EXPECT_TRUE(rayCast->CanInput);
        EXPECT_FALSE(save->DoodleModeChalleneges[6].isCompleted);
        for (eng::SpriteRenderer* piece : pieces) EXPECT_EQ(piece->sprite, lines.lock());

        // A total other than 0 is stored first, so that its reset at completion can be seen.
        save->DoodleArtLevelTotalCollectedObj[6] = 9;
        // Seven entries make index 6 valid, which the completion of this level writes to.
        save->DoodleArtLevels.resize(7);
        Collect(1);
        EXPECT_TRUE(save->DoodleModeChalleneges[6].isCompleted);
        EXPECT_TRUE(Stored().DoodleArtLevels[6].isCompleted);  // what the doodle list's lock rule reads
        EXPECT_EQ(save->DoodleArtLevelTotalCollectedObj[6], 0);
        EXPECT_TRUE(Stored().DoodleModeChalleneges[6].isCompleted);
        EXPECT_FALSE(rayCast->CanInput);
        if (tiles) {
            EXPECT_EQ(tiles->folder, "levels/doodle/06/colored");
            EXPECT_EQ(pictureRenderer->sprite, nullptr);
        } else {
            EXPECT_EQ(pictureRenderer->sprite, level->ColoredSprit);
        }
        for (eng::SpriteRenderer* piece : pieces) {
            ASSERT_NE(piece->sprite, nullptr);
            EXPECT_EQ(piece->sprite->name(), "ui/check.png");
        }
        EXPECT_TRUE(lines.expired()) << "the line art is still held";
        EXPECT_EQ(area->LevelTypeName->text, "Doodle Mode");
        EXPECT_EQ(area->LevelComplete_num->text, "Level 7 Complete");
        EXPECT_EQ(area->NewWorldUnlockText->text, "");
        EXPECT_EQ(pinch->targetZoom(), 10);
        EXPECT_EQ(Counter(), "15 / 15");

        EXPECT_FALSE(hub->LevelClearPanel->activeSelf());
        // The clear panel comes with a delay. In steps of a sixtieth of a second this is 147
        // frames with the panel still hidden, and the 6 frames after it must bring it up, so the
        // delay lies between 2.45 and 2.55 seconds.
        StepSeconds(2.45);
        EXPECT_FALSE(hub->LevelClearPanel->activeSelf());
        StepSeconds(0.1);
        EXPECT_TRUE(hub->LevelClearPanel->activeSelf());
    }
}

TEST_F(AreaUnlockTest, HardChallengeTargetPausesTheTimerAndStoresOnlyTheResult) {
    gm->isChallageMode = true;
    gm->isHardChallange = true;
    hub->isChallagneLevel = true;
    hub->isHardMode = true;
    gm->currentLevelNo = 3;
    gm->CurrentLvlUnloakedArea = 2;
    gm->CurrentLvlTotalObjCollected = 0;
    auto* help = holder->AddComponent<HelpManager>();
    help->timerManager = holder->AddComponent<TimerManager>();
    // Set to running, so that the pause on the fifteenth object is a visible change.
    help->timerManager->isTimerPause = false;
    // Assigned by hand because the holder is inactive and the component's own start does not run.
    HelpManager::instance = help;
    AddAreaManager();
    StepFrames(1);
    EXPECT_FALSE(hub->chllangeCompleteMenu->activeSelf());  // hidden at start
    EXPECT_EQ(Counter(), "0 / 15");

    Collect(14);
    EXPECT_FALSE(help->timerManager->isTimerPause);
    Collect(1);
    EXPECT_TRUE(help->timerManager->isTimerPause);
    EXPECT_TRUE(hub->chllangeCompleteMenu->activeSelf());
    EXPECT_EQ(hub->ChallenegeComArea->sprite, level->NextLevelSprite);
    EXPECT_TRUE(save->HardChallanges[3].isCompleted);
    EXPECT_TRUE(Stored().HardChallanges[3].isCompleted);
    // The challenge shares number 3 with a basic level, whose stored total must not take over the
    // 15 objects.
    EXPECT_EQ(save->SimpleLevelTotalCollectedObj[3], 0);
    EXPECT_EQ(gm->CurrentLvlUnloakedArea, 2);
    EXPECT_EQ(Counter(), "15 / 15");
}

TEST_F(AreaUnlockTest, AStaleCompletedAreaCountsAsTheLastOne) {
    // The easy challenge starts without overwriting the 4 a replayed level left behind.
    gm->isChallageMode = true;
    hub->isChallagneLevel = true;
    // The area lists have four entries, 0 to 3, so a 4 used as an index would run past their end.
    // After the first object the value has been brought down to 3, and the counter uses the
    // challenge target of 15 and not a threshold.
    gm->CurrentLvlUnloakedArea = 4;
    gm->CurrentLvlTotalObjCollected = 0;
    AddAreaManager();
    StepFrames(1);
    EXPECT_EQ(Counter(), "0 / 15");
    Collect(1);
    EXPECT_EQ(gm->CurrentLvlUnloakedArea, 3);
    EXPECT_EQ(Counter(), "1 / 15");
    EXPECT_EQ(save->SimpleLevelTotalCollectedObj[0], 0);  // challenges store no level total
}

TEST_F(AreaUnlockTest, CameraTravelsToTheNewAreaAndClearsItsCloudsOnArrival) {
    // Nine objects are one short of the first threshold, so the single Collect below opens area 1.
    PlayRegular(0, 0, 9);
    auto* pinch = camera->gameObject()->AddComponent<eng::PinchZoomCamera>();
    AddAreaManager();
    auto clip = std::make_shared<eng::AnimationClip>();
    // Longer than the time left in the test, so a cloud animation that has started still counts as
    // playing at the last check.
    clip->length = 5;
    std::vector<eng::AnimationPlayer*> clouds(4, nullptr);
    // Starts at 1 because area 0 is open from the beginning; its entry stays null and the manager
    // has to cope with that.
    for (int k = 1; k < 4; ++k) {
        eng::GameObject* go = engine->CreateGameObject("Clouds" + std::to_string(k));
        clouds[k] = go->AddComponent<eng::AnimationPlayer>();
        // With automatic play off, a playing clip means that the manager started it.
        clouds[k]->playAutomatically = false;
        clouds[k]->clip = clip;
        area->lockCoulds[k] = go->AddComponent<LockCloudsManager>();
    }
    StepFrames(1);
    EXPECT_FALSE(clouds[1]->isPlaying());

    Collect(1);
    // Opening an area and travelling there are separate steps: the object above only raises the
    // area number, and this call moves the camera. Area 1 uses the first entry of cameraNextPos,
    // so the goal of area n is at index n - 1.
    area->NextAreaUnlocked();
    EXPECT_EQ(pinch->targetZoom(), 14);
    StepSeconds(0.5);
    EXPECT_GT(camera->transform().position().x, 0);
    EXPECT_LT(camera->transform().position().x, 10);
    EXPECT_FALSE(clouds[1]->isPlaying());
    // Halfway checks at 0.5 seconds find the camera between 0 and 10 with the clouds still at
    // rest. By 1.05 seconds it has arrived, and only the group of area 1 plays.
    StepSeconds(0.55);
    EXPECT_EQ(camera->transform().position(), eng::Vector3(10, 0, -10));
    EXPECT_TRUE(clouds[1]->isPlaying());
    EXPECT_FALSE(clouds[2]->isPlaying());

    // A completed level's 4 is read as area 3: the last goal and every cloud group.
    gm->CurrentLvlUnloakedArea = 4;
    area->NextAreaUnlocked();
    StepSeconds(1.05);
    EXPECT_EQ(camera->transform().position(), eng::Vector3(30, 0, -10));
    for (int k = 1; k < 4; ++k) EXPECT_TRUE(clouds[k]->isPlaying()) << k;
}

TEST_F(AreaUnlockTest, PicturesOpenAsAWholeStartWithoutClouds) {
    struct Case {
        const char* name;
        LevelMode mode;
        bool challenge, hard;
        bool cloudsStay;  // over areas 1 to 3, with area 0 open
    };
    // Being a challenge does not decide this alone: the hard one keeps its clouds, while the one
    // without the hard flag starts with the whole picture open, as a doodle does.
    const Case cases[] = {
        {"basic", LevelMode::BasicLevel, false, false, true},
        {"hard challenge", LevelMode::BasicLevel, true, true, true},
        {"doodle", LevelMode::DoodleLevel, false, false, false},
        {"balloon pop", LevelMode::BasicLevel, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        PlayRegular(0, 0, 0);
        // Has to follow PlayRegular, which sets the mode back to BasicLevel.
        gm->_LevelMode = c.mode;
        gm->isChallageMode = c.challenge;
        gm->isHardChallange = c.hard;
        AddAreaManager();
        std::vector<eng::GameObject*> groups;
        for (int k = 1; k < 4; ++k) {
            groups.push_back(engine->CreateGameObject("Clouds" + std::to_string(k)));
            // Filled in before the first step, because the manager's start is what hides the
            // groups.
            area->lockCoulds[k] = groups.back()->AddComponent<LockCloudsManager>();
        }
        StepFrames(1);
        for (eng::GameObject* g : groups) EXPECT_EQ(g->activeSelf(), c.cloudsStay) << g->name;
    }
}

TEST_F(AreaUnlockTest, ResetLevelRestartsACompletedLevelFromScratch) {
    auto& scenes = engine->Service<eng::SceneManager>();
    int loads = 0;
    scenes.AddScene("Play", [&loads](eng::Engine&) { ++loads; });
    // After this load the fixture's pointers to scene objects, such as hub and camera, must not be
    // used. The test therefore creates its own manager.
    scenes.LoadScene(0);  // an empty play scene replaces the fixture's objects
    ASSERT_EQ(loads, 1);

    PlayRegular(5, 4, 60);
    save->BasicArtLevels[5].isCompleted = true;
    auto* manager = engine->CreateGameObject("AreaManager")->AddComponent<AreaUnloackManager>();
    // Only the thresholds are set. Texts, slider and camera goals stay unset, and both start and
    // reset must work without them.
    manager->toUnlockAera = {10, 25, 40, 60};
    StepFrames(1);

    manager->ResetLevel();
    EXPECT_TRUE(gm->IsResetLevl);
    EXPECT_EQ(gm->CurrentLvlUnloakedArea, 0);
    SaveData stored = Stored();
    EXPECT_EQ(stored.SimpleLevelUnlockArea[5], 0);
    EXPECT_EQ(stored.SimpleLevelTotalCollectedObj[5], 0);
    // The reset clears the area and the total but keeps the completed mark, so a level that is
    // replayed still counts as finished.
    EXPECT_TRUE(stored.BasicArtLevels[5].isCompleted);
    StepFrames(6);
    EXPECT_EQ(loads, 2);
}

TEST_F(AreaUnlockTest, ResetLevelClearsOnlyTheRecordsOfTheLevelsMode) {
    save->SimpleLevelUnlockArea[1] = 2;
    save->SimpleLevelTotalCollectedObj[1] = 30;
    save->PremiumLevelUnlockArea[1] = 3;
    save->PremiumLevelTotalCollectedObj[1] = 45;
    save->DoodleArtLevelTotalCollectedObj[1] = 7;
    gm->currentLevelNo = 1;
    gm->_LevelMode = LevelMode::DoodleLevel;
    // Called before any step, so the manager's start has not run and the reset must rely on the
    // mode and level number alone.
    AddAreaManager()->ResetLevel();
    EXPECT_EQ(save->DoodleArtLevelTotalCollectedObj[1], 0);
    EXPECT_EQ(save->SimpleLevelTotalCollectedObj[1], 30);
    gm->_LevelMode = LevelMode::PremiumLevel;
    area->ResetLevel();
    EXPECT_EQ(save->PremiumLevelUnlockArea[1], 0);
    EXPECT_EQ(save->PremiumLevelTotalCollectedObj[1], 0);
    // Checked after both resets: the basic level with the same number has kept its area through
    // the doodle and the premium reset.
    EXPECT_EQ(save->SimpleLevelUnlockArea[1], 2);
}

// Either challenge's restart: challenge 2 played in a run where basic level 2 has progress.
TEST_F(AreaUnlockTest, ChallengeRestartReloadsItsSceneAndTouchesNoLevel) {
    auto& scenes = engine->Service<eng::SceneManager>();
    int loads = 0;
    scenes.AddScene("Challenge", [&loads](eng::Engine&) { ++loads; });
    scenes.LoadScene(0);
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard challenge" : "balloon-pop challenge");
        PlayRegular(2, 1, 15);
        gm->isChallageMode = true;
        gm->isHardChallange = hard;
        // Each pass needs a new manager, since the scene reload at the end of the previous pass
        // removed the old one.
        auto* manager = engine->CreateGameObject("AreaManager")->AddComponent<AreaUnloackManager>();
        manager->toUnlockAera = {10, 25, 40, 60};
        StepFrames(1);
        manager->ResetLevel();
        // Unlike the reset of a regular level, a challenge restart leaves this flag unset and the
        // progress of basic level 2 at area 1 with 15 objects.
        EXPECT_FALSE(gm->IsResetLevl);
        EXPECT_EQ(save->SimpleLevelTotalCollectedObj[2], 15);
        EXPECT_EQ(save->SimpleLevelUnlockArea[2], 1);
        // Counted after ResetLevel has returned, so the one further load must happen during the
        // stepped frames and not inside the call.
        const int before = loads;
        StepFrames(6);
        EXPECT_EQ(loads, before + 1);
    }
}
