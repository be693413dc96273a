// Shared set-up of the challenge tests: a new process's state (a private data folder, an
// in-memory preference store), a headless engine, a fresh GameManager and a fresh progress
// record marked as loaded, the log captured; helpers for labels, panels and the stored progress.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "game/challenges/BallonPopManager.h"
#include "game/challenges/HardChallangeManager.h"
#include "game/flow/GameStartManager.h"
#include "game/play/CollectablesManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "support/SilentWav.h"
#include "support/TestProcess.h"

class ChallengeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        dataDir = process.dir();
        gm = GameManager::Instance();
        gm->Initialized = true;
        save = std::make_shared<SaveData>();
        save->BasicArtLevels.resize(SaveData::LevelsPerMode);
        SaveData::Instance = save;
        engine = std::make_unique<eng::Engine>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }

    // A label on its own object, so tests can see whether the label's object is shown.
    eng::Text* Label(const std::string& name) { return engine->CreateGameObject(name)->AddComponent<eng::Text>(); }

    static std::shared_ptr<eng::Sprite> Picture(const std::string& name) {
        return std::make_shared<eng::Sprite>(nullptr, eng::TextureRect{0, 0, 10, 10}, 100.0f, eng::Vector2{0.5f, 0.5f},
                                             name);
    }

    // The scene hub as the challenge components read it: its own start never runs here, so
    // the test decides what it set up. It holds the sound source, the win clip and the level.
    GameStartManager* Hub() {
        eng::GameObject* hub = engine->CreateGameObject("GameStart");
        GameStartManager* start = hub->AddComponent<GameStartManager>();
        start->SetEnabled(false);
        GameStartManager::instance = start;
        start->Sounds = hub->AddComponent<eng::AudioSource>();
        start->Sounds->playOnAwake = false;
        start->LevelWinSound = MakeClip("win");
        level = engine->CreateGameObject("Level")->AddComponent<CollectablesManager>();
        level->NextLevelSprite = Picture("next");
        start->_CollectableManager = level;
        return start;
    }

    // A clip the headless audio device can read: a short silent mono WAV named after name.
    std::shared_ptr<eng::AudioClip> MakeClip(const std::string& name) {
        return eng::AudioClip::Load(testsupport::WriteSilentWav(dataDir + "/" + name + ".wav"));
    }
    int Played(const std::string& clip) { return engine->Service<eng::Audio>().headless()->CountPlayed(clip); }

    // The progress as last saved, read back from the preference store.
    bool Stored(SaveData& out) const {
        const std::string text = eng::PlayerPrefs::GetString(Tolm_SaveLoad::PrefsKey, "");
        return !text.empty() && eng::JsonRecord::FromJsonOverwrite(text, out);
    }
    static bool HasStored() { return eng::PlayerPrefs::HasKey(Tolm_SaveLoad::PrefsKey); }

    testsupport::TestProcess process;  // a new process's state, first made and last gone
    std::string dataDir;
    GameManager* gm = nullptr;
    std::shared_ptr<SaveData> save;
    std::unique_ptr<eng::Engine> engine;
    CollectablesManager* level = nullptr;  // the placed level content of Hub()
    eng::LogCapture log;
};
