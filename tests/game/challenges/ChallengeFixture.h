// Shared set-up of the challenge tests: a headless engine, a private data folder with an
// in-memory preference store, a fresh GameManager and a fresh progress record marked as
// loaded, the log captured; helpers for labels, panels and the stored progress.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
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
    eng::LogCapture log;
};
