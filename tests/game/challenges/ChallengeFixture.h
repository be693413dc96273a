// Shared set-up of the challenge tests: a headless engine, a private data folder with an
// in-memory preference store, a fresh GameManager and a fresh progress record marked as
// loaded, the log captured; helpers for labels, panels and the stored progress.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

class ChallengeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        eng::Log::SetStderr(false);
        char tmpl[] = "/tmp/challenges-test-XXXXXX";
        dataDir = mkdtemp(tmpl);
        eng::DataFolder::SetPath(dataDir);
        eng::PlayerPrefs::DeleteAll();
        GameManager::instance.reset();
        gm = GameManager::Instance();
        gm->Initialized = true;
        save = std::make_shared<SaveData>();
        save->BasicArtLevels.resize(SaveData::LevelsPerMode);
        SaveData::Instance = save;
        engine = std::make_unique<eng::Engine>();
    }

    void TearDown() override {
        engine.reset();
        BallonPopManager::OnBallonPop.Clear();
        HardChallangeManager::OnObjCollected.Clear();
        SaveData::Instance.reset();
        GameManager::instance.reset();
        eng::PlayerPrefs::DeleteAll();
        eng::DataFolder::SetPath("");
        std::filesystem::remove_all(dataDir);
        eng::Log::SetStderr(true);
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
        const std::string path = dataDir + "/" + name + ".wav";
        const uint32_t rate = 8000, samples = 800;
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVE", 4);
        out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        out.write("data", 4), u32(samples * 2);
        std::vector<char> silence(samples * 2, 0);
        out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
        out.close();
        return eng::AudioClip::Load(path);
    }
    int Played(const std::string& clip) { return engine->Service<eng::Audio>().headless()->CountPlayed(clip); }

    // The progress as last saved, read back from the preference store.
    bool Stored(SaveData& out) const {
        const std::string text = eng::PlayerPrefs::GetString(Tolm_SaveLoad::PrefsKey, "");
        return !text.empty() && eng::JsonRecord::FromJsonOverwrite(text, out);
    }
    static bool HasStored() { return eng::PlayerPrefs::HasKey(Tolm_SaveLoad::PrefsKey); }

    std::string dataDir;
    GameManager* gm = nullptr;
    std::shared_ptr<SaveData> save;
    std::unique_ptr<eng::Engine> engine;
    CollectablesManager* level = nullptr;  // the placed level content of Hub()
    eng::LogCapture log;
};
