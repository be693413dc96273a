// Shared set-up of the save tests: a new process's state (no GameManager, no SaveData) and a
// private data folder with its own preference store, the log captured, and helpers to read what was stored.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"
#include "support/TestProcess.h"

class SaveFixture : public ::testing::Test {
public:
    SaveFixture() : process(testsupport::TestProcess::Store::InFolder), dir(process.dir()) {}

    // What a component's InitializeGame does: a fresh record, then the load.
    void Load() {
        SaveData::Instance = std::make_shared<SaveData>();
        Tolm_SaveLoad::LoadProgress();
    }

    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(HO_TEST_FIXTURES) + "/saves/" + name, std::ios::binary);
        EXPECT_TRUE(in) << "missing fixture " << name;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static SaveData Parse(const std::string& text) {
        SaveData record;
        std::string error;
        EXPECT_TRUE(eng::JsonRecord::FromJsonOverwrite(text, record, &error)) << error;
        return record;
    }
    std::string StoredKey() const { return eng::PlayerPrefs::GetString("Json", ""); }
    std::filesystem::path SavePath() const { return dir / "SavedGame.json"; }

    // True when text carries in hashOfSaveData the SHA-256 of itself with that member empty.
    static ::testing::AssertionResult StampedCorrectly(const std::string& text) {
        const std::string hash = Parse(text).hashOfSaveData;
        if (hash.size() != 64) return ::testing::AssertionFailure() << "hash '" << hash << "' is not 64 digits";
        std::string unstamped = text;
        const std::string member = "\"hashOfSaveData\": \"" + hash + "\"";
        size_t at = unstamped.find(member);
        if (at == std::string::npos) return ::testing::AssertionFailure() << "no hash member in the text";
        unstamped.replace(at, member.size(), "\"hashOfSaveData\": \"\"");
        if (eng::Sha256::Hex(unstamped) != hash) return ::testing::AssertionFailure() << "hash does not match the text";
        return ::testing::AssertionSuccess();
    }

    testsupport::TestProcess process;  // a new process's state, with the store on its folder
    std::filesystem::path dir;         // this test's data folder
    eng::LogCapture log;               // every line logged during the test
};
