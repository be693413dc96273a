// The play-scene intro (clouds, zoom, tap-to-play) and the first-game tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/flow/GameStartManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "game/tutorial/HideGameObject.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestProcess.h"

// Runs the play-scene intro and the first-game tutorial on a small hand-built scene, stepped at a
// fixed 1/60 s per frame. SetUp makes the process state, a fresh record, the engine and a
// TutorialManager wired to a camera, two dialogs, the clouds and the tap-to-play screen. A test
// then calls StartGame to set the flags before the first frame, and steps the engine itself or
// lets PlayIntro go through the whole intro. Results are read from the scene objects, the shared
// GameManager and record, and the preference key.
class TutorialTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // A test may end and start again (TearDown, SetUp) to play a second process on new data.
    void SetUp() override {
        // Comes first because the record and GameManager set up below belong to this process
        // state; gm is fetched again on every SetUp for the same reason.
        process.emplace(testsupport::TestProcess::Store::InFolder);
        save = std::make_shared<SaveData>();  // a fresh record: the tutorial is due
        SaveData::Instance = save;
        gm = GameManager::Instance();
        engine = std::make_unique<eng::Engine>();

        eng::GameObject* camObj = engine->CreateGameObject("Main Camera");
        camera = camObj->AddComponent<eng::Camera>();
        camera->isMain = true;
        // Deliberately not 10: the intro test expects exactly 10 once the clouds are hidden, which
        // a camera left untouched would not show.
        camera->orthographicSize = 12;
        camObj->transform().SetPosition({0, 0, -10});
        pinch = camObj->AddComponent<eng::PinchZoomCamera>();

        tutorial = engine->CreateGameObject("Tutorial")->AddComponent<TutorialManager>();
        tutorial->pinchCamera = pinch;
        tutorial->camera = camera;
        tutorial->zoomFOV = 8;
        tutorial->tutorialPos = {5, 4, -10};
        tutorial->DefaultPos = {-3, 2, -10};
        // Starts visible, unlike the other panels, so finding it hidden after the first frame
        // shows that the tutorial hid it.
        tutorial->toturailDaillog1 = Panel("Dialog1", true);
        tutorial->toturailDaillog2 = Panel("Dialog2", false);
        tutorial->startupClouds = Panel("StartupClouds", false);
        tutorial->tapToPlayScreen = Panel("TapToPlay", false);
        hide = tutorial->startupClouds->AddComponent<HideGameObject>();
        hide->tutorialManager = tutorial;
    }

    void TearDown() override {
        // The engine goes first, while the process state its objects ran with still exists. The
        // raw pointers into the scene dangle from here until the next SetUp.
        engine.reset();
        process.reset();
    }

    // What the game start copies before the scene's first frame.
    void StartGame(bool tutorialDue, bool challenge) {
        save->isTutorial = tutorialDue;
        gm->isTutorial = tutorialDue;
        gm->isChallageMode = challenge;
    }
    eng::GameObject* Panel(const std::string& name, bool active) {
        eng::GameObject* go = engine->CreateGameObject(name);
        go->SetActive(active);
        return go;
    }
    void StepSeconds(double s) {
        // The 1e-9 absorbs rounding in the summed frame times: 0.15 s is nine frames, and a sum
        // falling just short of it would otherwise cost a tenth.
        const double end = engine->time().time + s;
        while (engine->time().time + 1e-9 < end) engine->Step(kFrame);
    }
    // Clouds done, zoom done, the tap-to-play control pressed, camera moves done.
    void PlayIntro() {
        // The waits outlast what they cover: 2.1 s passes the two-second mark of the tap-to-play
        // screen, 3.1 s the zoom that hiding the clouds starts, and 1.1 s the camera moves.
        StepSeconds(2.1);
        hide->HideStartUpClouds();
        StepSeconds(3.1);
        tutorial->ReadyForTutorial();
        tutorial->HideScreen();
        StepSeconds(1.1);
    }
    bool StoredTutorialFlag() const {
        // Parses the stored text into a separate record, so the answer comes from what was saved
        // and not from the record in memory.
        SaveData stored;
        EXPECT_TRUE(eng::JsonRecord::FromJsonOverwrite(eng::PlayerPrefs::GetString("Json", ""), stored));
        return stored.isTutorial;
    }

    // Declared before engine so that implicit destruction, which runs in reverse order, also ends
    // the engine first.
    std::optional<testsupport::TestProcess> process;  // a new process's state for each SetUp
    std::shared_ptr<SaveData> save;
    GameManager* gm = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::Camera* camera = nullptr;
    eng::PinchZoomCamera* pinch = nullptr;
    TutorialManager* tutorial = nullptr;
    HideGameObject* hide = nullptr;
};

TEST_F(TutorialTest, IntroIgnoresTouchesShowsTapToPlayAfterTwoSecondsAndZoomsAfterTheClouds) {
    StartGame(false, false);
    engine->Step(kFrame);
    EXPECT_TRUE(gm->isShowingUI);
    EXPECT_TRUE(tutorial->startupClouds->activeSelf());
    EXPECT_FALSE(tutorial->toturailDaillog1->activeSelf());
    // With the first frame this makes about 1.92 s, just under two seconds; the next 0.15 s brings
    // it to about 2.07 s, just over.
    StepSeconds(1.9);
    EXPECT_FALSE(tutorial->tapToPlayScreen->activeSelf());
    StepSeconds(0.15);
    EXPECT_TRUE(tutorial->tapToPlayScreen->activeSelf());

    // Capturing starts just before the clouds are hidden, so a "zoom Done" line can only come from
    // what follows.
    eng::LogCapture log;
    hide->HideStartUpClouds();
    EXPECT_FALSE(tutorial->startupClouds->activeSelf());
    EXPECT_FALSE(pinch->enabled());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10);  // the zoom starts from defaultFOV
    StepSeconds(1.5);
    EXPECT_LT(camera->orthographicSize, 10);
    EXPECT_GT(camera->orthographicSize, 8);
    EXPECT_FALSE(log.Contains("zoom Done"));
    StepSeconds(1.6);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    EXPECT_TRUE(log.Contains("zoom Done"));
    EXPECT_FALSE(pinch->enabled());  // back on only with the tap-to-play control
    EXPECT_TRUE(gm->isShowingUI);
}

TEST_F(TutorialTest, TapToPlayLeadsToTheTutorialOnlyOnAFirstGameOutsideChallenges) {
    struct Case {
        const char* name;
        bool tutorialDue;
        bool challenge;
        bool dialog;          // first dialog and tutorial spot
        bool adTimerAtStart;  // the reminder timer starts at the tap-to-play control
    };
    // The dialog needs the tutorial due and no challenge, while the timer depends only on the
    // tutorial not being due. The third case tells the two conditions apart: it expects neither.
    const Case cases[] = {
        {"fresh record", true, false, true, false},
        {"second game", false, false, false, true},
        {"challenge with the tutorial due", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the state left by the fixture's own SetUp or by the previous case, so no flag
        // or camera position carries over.
        TearDown();
        SetUp();
        StartGame(c.tutorialDue, c.challenge);
        PlayIntro();
        EXPECT_TRUE(pinch->enabled());
        EXPECT_FALSE(gm->isShowingUI);
        EXPECT_FALSE(tutorial->tapToPlayScreen->activeSelf());
        EXPECT_EQ(tutorial->toturailDaillog1->activeSelf(), c.dialog);
        // The camera starts at (0, 0, -10), which is neither spot, so both outcomes require a real
        // move.
        EXPECT_EQ(camera->transform().position(), c.dialog ? tutorial->tutorialPos : tutorial->DefaultPos);
        EXPECT_FLOAT_EQ(pinch->targetZoom(), c.dialog ? 6.38f : 10.0f);
        EXPECT_EQ(gm->startAdTimer, c.adTimerAtStart);
    }
}

TEST_F(TutorialTest, FirstFindEndsTheTutorialAndStoresIt) {
    StartGame(true, false);
    PlayIntro();
    // Makes the last check meaningful: the timer is off after the intro, so EndTutorial must be
    // what starts it.
    ASSERT_FALSE(gm->startAdTimer);

    tutorial->EndTutorial();
    EXPECT_FALSE(tutorial->toturailDaillog1->activeSelf());
    EXPECT_TRUE(tutorial->toturailDaillog2->activeSelf());
    EXPECT_FLOAT_EQ(pinch->targetZoom(), 10);
    // The flag lives in three places, GameManager, the record in memory and the stored text, and
    // all three have to be cleared.
    EXPECT_FALSE(gm->isTutorial);
    EXPECT_FALSE(save->isTutorial);
    EXPECT_FALSE(StoredTutorialFlag());
    EXPECT_TRUE(gm->startAdTimer);
}

TEST_F(TutorialTest, EndTutorialDoesNothingInAChallengeOrOnceDone) {
    // One value drives both flags: true gives a challenge with the tutorial due, false a later
    // game with neither. The expected flags below therefore equal challenge, meaning unchanged.
    for (bool challenge : {true, false}) {
        SCOPED_TRACE(challenge);
        TearDown();
        SetUp();
        StartGame(challenge, challenge);  // a challenge with the tutorial due, or a later game
        PlayIntro();
        // Compared with its earlier value and not a constant, because the intro leaves the timer
        // off in the first case and on in the second.
        const bool timerBefore = gm->startAdTimer;
        tutorial->EndTutorial();
        EXPECT_FALSE(tutorial->toturailDaillog2->activeSelf());
        EXPECT_EQ(gm->isTutorial, challenge);
        EXPECT_EQ(save->isTutorial, challenge);
        EXPECT_EQ(gm->startAdTimer, timerBefore);
        EXPECT_TRUE(eng::PlayerPrefs::GetString("Json", "").empty());  // nothing saved
    }
}

TEST_F(TutorialTest, ReadForGameLetsTapsCountAgain) {
    StartGame(false, false);
    // One frame is enough for the intro to raise isShowingUI; ReadForGame must then lower it
    // without the rest of the intro having run.
    engine->Step(kFrame);
    ASSERT_TRUE(gm->isShowingUI);
    tutorial->ReadForGame();
    EXPECT_FALSE(gm->isShowingUI);
}
