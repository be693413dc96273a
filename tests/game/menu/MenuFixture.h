// Shared fixture of the menu and lives tests: the ads fixture (a new process's state: fresh
// engine, no game state or progress record, in-memory preference store, private data folder;
// a quick online ad service) with the local clock fixed, and a game start whose sound
// source and four menu clips are real (silent) WAV files, so the headless audio recorder
// tells which clip played, in which order and at what group volume.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsTestFixture.h"
#include "game/flow/GameStartManager.h"
#include "game/menu/HomeCanvesManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DateTime.h"
#include "platform/core/LocalClock.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/Haptics.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "support/SilentWav.h"

class MenuTest : public AdsTest {
protected:
    // 2026-05-04 12:00:00 local time: every test starts from this clock reading.
    static eng::DateTime StartTime() { return eng::DateTime::FromParts(2026, 5, 4, 12, 0, 0); }

    void SetUp() override {
        AdsTest::SetUp();
        eng::LocalClock::SetOverride(StartTime());
        StartEngine();
    }

    // A new process: a fresh engine, GameManager and no record; the preference store is kept.
    void Restart() {
        engine.reset();
        ResetGameStatics();
        engine = std::make_unique<eng::Engine>();
        StartEngine();
    }

    // A record already loaded in this process, for tests that set the progress directly.
    SaveData& Progress() {
        if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
        GameManager::Instance()->Initialized = true;
        return *SaveData::Instance;
    }

    // The record as last saved under "Json".
    static SaveData Stored() {
        SaveData record;
        std::string error;
        EXPECT_TRUE(eng::JsonRecord::FromJsonOverwrite(eng::PlayerPrefs::GetString("Json"), record, &error)) << error;
        return record;
    }

    eng::GameObject* Obj(const std::string& name, bool active = true, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = engine->CreateGameObject(name, parent);
        go->SetActive(active);
        return go;
    }
    template <class T>
    T* With(const std::string& name, bool active = true) {
        return Obj(name, active)->AddComponent<T>();
    }

    // A menu composed by configure on an inactive object, then shown (creation, then enable).
    HomeCanvesManager* AddMenu(const std::function<void(HomeCanvesManager&)>& configure = {}) {
        eng::GameObject* go = Obj("HomeCanves", false);
        auto* menu = go->AddComponent<HomeCanvesManager>();
        if (configure) configure(*menu);
        go->SetActive(true);
        return menu;
    }

    // A level card: a button object holding the lock picture, a play button, a slider, a label.
    LevelLocked Card(const std::string& name) {
        eng::GameObject* root = Obj(name);
        root->AddComponent<eng::Button>();
        LevelLocked card;
        card.LockIcon = Obj(name + "Lock", true, root);
        card.PlayBTN = Obj(name + "Play", false, root);
        card.slider = Obj(name + "Slider", true, root)->AddComponent<eng::Slider>();
        card.Text = Obj(name + "Text", true, root)->AddComponent<eng::Text>();
        card.Text->text = "scene text";
        return card;
    }
    static eng::Button* ButtonOf(const LevelLocked& card) {
        return card.LockIcon->transform().parent()->GetComponent<eng::Button>();
    }

    // Clip names the recorder heard since the last ClearPlayed, oldest first.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& r : recorder().played()) names.push_back(r.clip);
        return names;
    }
    void ClearPlayed() { recorder().ClearRecords(); }
    eng::HeadlessAudioDevice& recorder() { return *engine->Service<eng::Audio>().headless(); }
    float Db(const std::string& group) { return engine->Service<eng::Audio>().mixer().GroupDb(group); }

    // Registers scenes 0 to 3 (empty) so the starts can load them.
    void RegisterScenes() {
        auto& scenes = engine->Service<eng::SceneManager>();
        for (const char* name : {"Consent", "Main", "EasyChallenge", "HardChallenge"})
            scenes.AddScene(name, [](eng::Engine&) {});
    }

    GameStartManager* start = nullptr;  // the scene's game start (inactive: its level sequence never runs)
    eng::AudioSource* sounds = nullptr;  // its shared sound source, in the "Sound" group

private:
    void StartEngine() {
        eng::GameObject* holder = Obj("GameStart", false);
        start = holder->AddComponent<GameStartManager>();
        GameStartManager::instance = start;  // what its creation does; the object stays inactive
        sounds = With<eng::AudioSource>("Sounds");
        sounds->outputAudioMixerGroup = "Sound";
        start->Sounds = sounds;
        start->OtherBtn = Clip("OtherBtn");
        start->mainMenuBarBtn = Clip("mainMenuBarBtn");
        start->BackorResum = Clip("BackorResum");
        start->SelectionBtn = Clip("SelectionBtn");
    }

    // A silent clip file named after the clip.
    std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
        auto clip = engine->Service<eng::Audio>().LoadClip(testsupport::WriteSilentWav(dataDir + "/" + name + ".wav"));
        EXPECT_TRUE(clip) << name;
        return clip;
    }
};
