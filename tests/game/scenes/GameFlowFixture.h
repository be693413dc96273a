// Fixture of the tests that walk the game's real scenes in this process: the ads fixture's
// fresh engine and private data folder with the preference store on it, offline, with the game's
// scene list and content. A test stores the progress an earlier process left, starts a scene
// and plays it the way a player does, by presses on the named controls, then reads the
// progress record and the game state.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdsTestFixture.h"
#include "game/flow/GameStartManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/ControlPress.h"

class GameFlowTest : public AdsTest {
protected:
    // Seconds the intro of a play scene (clouds, camera zoom) keeps presses from the picture.
    static constexpr double kIntro = 8;

    GameFlowTest() : AdsTest(Store::InFolder) {}  // the progress is stored as a process stores it

    void SetUp() override {
        AdsTest::SetUp();
        eng::AppSettings::Get().offline = true;
        GameScenes::Register(*engine);
    }
    void TearDown() override {
        engine->Service<eng::SceneManager>().LoadScene(0);  // the play scenes end before the statics go
        AdsTest::TearDown();
    }

    // Progress stored by an earlier process (edit applied to a fresh record), then scene
    // `scene` started as a new process starts it, its intro played out.
    void Begin(int scene, const std::function<void(SaveData&)>& edit) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->isTutorial = false;
        edit(*SaveData::Instance);
        Tolm_SaveLoad::SaveProgress();
        ResetGameStatics();
        engine->Service<eng::SceneManager>().LoadScene(scene);
        Settle();
    }

    // The intro of the play scene that is starting, up to the tap that starts play (which a
    // menu shown over the scene covers).
    void Settle() {
        StepFor(kIntro);
        if (Shown("TapToPlayScreen") && !Shown("MenuCanvas")) Press("TapToPlayScreen");
        StepFor(1);
    }

    bool Shown(const std::string& name) const {
        eng::GameObject* go = engine->Find(name);
        return go && go->activeInHierarchy();
    }

    // A press and release at the centre of the named control; false when it is not shown.
    bool Press(const std::string& name) {
        eng::GameObject* go = engine->Find(name);
        if (!go) return false;
        testsupport::PressControl(*engine, *go, [this] { StepFrames(1); });
        return true;
    }
    // Press, then wait for what it starts: a moment, or with settle a scene load and the
    // next scene's intro.
    void PressAndSettle(const std::string& name, bool settle = false) {
        EXPECT_TRUE(Press(name)) << name << " is not shown";
        if (settle) Settle();
        else StepFor(1);
    }

    // From a level: home, the doodle list, the first doodle card (a life spent).
    void StartDoodleZeroFromTheMenu() {
        PressAndSettle("Home");
        PressAndSettle("ModeTab_Doodle");
        PressAndSettle("DoodleCard_0", true);
    }

    int ActiveScene() { return engine->Service<eng::SceneManager>().GetActiveSceneBuildIndex(); }
    SaveData& Save() const { return *SaveData::Instance; }
    GameManager& Game() const { return *GameManager::Instance(); }

    // A record of basic level 0 with `finds` objects found, as its earlier play left it.
    static void PlayedBasicZero(SaveData& d, int finds, int area) {
        d.SimpleLevelTotalCollectedObj[0] = finds;
        d.SimpleLevelUnlockArea[0] = area;
        d.LastplayedLevelnum = 0;
        d.levelMode_ = LevelMode::BasicLevel;
    }
};
