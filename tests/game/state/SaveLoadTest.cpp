// Loading and saving the progress: first run, the legacy file, the preference key, the
// testing switch, hand-edited and unreadable texts, short arrays and an unusable store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include "SaveFixture.h"
#include "game/state/SaveBounds.h"
#include "game/play/ClickAbleObject.h"
#include "game/state/GameInitializer.h"
#include "platform/core/BackgroundWriter.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/File.h"

namespace fs = std::filesystem;

namespace {

const std::string kCreated = "New Game Creation Successful --> ";
const std::string kLoaded = "Game Load Successful --> ";

std::vector<fs::path> UnreadableCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("SavedGame.unreadable-", 0) == 0) out.push_back(e.path());
    return out;
}

}  // namespace

using SaveLoad = SaveFixture;

TEST_F(SaveLoad, FirstRunSavesAFreshStampedRecordTwice) {
    Load();
    const std::string path = SavePath().string();
    EXPECT_EQ(log.Count(kCreated + path), 2);
    EXPECT_FALSE(fs::exists(SavePath()));

    const std::string stored = StoredKey();
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(StampedCorrectly(stored));
    // The hash is that of the text SaveObjectJSON gives for the same record.
    EXPECT_EQ(Parse(stored).hashOfSaveData, Tolm_SaveLoad::HashGenerator(Tolm_SaveLoad::SaveObjectJSON()));

    const SaveData& s = *SaveData::Instance;
    EXPECT_EQ(s.hashOfSaveData, Parse(stored).hashOfSaveData);
    EXPECT_EQ(s.MGlassHelpCount, 1);
    EXPECT_EQ(s.LifeCount, 3);
    EXPECT_EQ(s.LastplayedLevelnum, -1);
    EXPECT_EQ(s.DoodleModeChalleneges.size(), 30u);

    // The stored text reads back into the same defaults.
    SaveData back = Parse(stored);
    EXPECT_EQ(back.EasyChallanges.size(), 10u);
    EXPECT_EQ(back.HardChallanges.size(), 10u);
    EXPECT_EQ(back.DoodleModeChalleneges.size(), 30u);
    for (const Challanges& c : back.DoodleModeChalleneges) EXPECT_FALSE(c.isTried || c.isCompleted);
    EXPECT_EQ(back.SimpleLevelUnlockArea, std::vector<int>(20, 0));
}

TEST_F(SaveLoad, LegacyFileMovesIntoThePreferenceStoreAndWinsOverTheKey) {
    WriteFile(SavePath(), Fixture("legacy.json"));
    eng::PlayerPrefs::SetString("Json", Fixture("edited.json"));
    eng::PlayerPrefs::Save();

    Load();
    const std::string path = SavePath().string();
    EXPECT_TRUE(log.Contains("Old User Get data From Json"));
    EXPECT_TRUE(log.Contains(kLoaded + path));
    EXPECT_FALSE(fs::exists(SavePath()));

    const SaveData& s = *SaveData::Instance;
    EXPECT_EQ(s.MGlassHelpCount, 4);  // from the file, not the key's 99
    EXPECT_FALSE(s.isTutorial);
    EXPECT_FALSE(s.Music);
    EXPECT_EQ(s.LastplayedLevelnum, 1);
    EXPECT_EQ(s.LifeCount, 3);  // absent from the older file: the default stays
    ASSERT_EQ(s.BasicArtLevels.size(), 1u);
    ASSERT_EQ(s.BasicArtLevels[0].allObjs.size(), 1u);
    EXPECT_EQ(s.BasicArtLevels[0].allObjs[0]._typeName, "Cup");
    EXPECT_TRUE(s.BasicArtLevels[0].allObjs[0].AllObjs[0].isCollected);
    EXPECT_TRUE(s.BasicArtLevels[0].isCompleted);
    EXPECT_EQ(s.BasicArtLevels[0].SpecialItemIndex, std::vector<int>{2});

    // The key holds the file's data, re-stamped at the end of the load.
    const std::string stored = StoredKey();
    EXPECT_TRUE(StampedCorrectly(stored));
    SaveData back = Parse(stored);
    EXPECT_EQ(back.MGlassHelpCount, 4);
    EXPECT_EQ(back.BasicArtLevels.size(), 1u);
    EXPECT_TRUE(back.SpecialItemHolder.empty());
}

TEST_F(SaveLoad, HandEditedKeyLoadsAndIsRestampedOnce) {
    eng::PlayerPrefs::SetString("Json", Fixture("edited.json"));
    eng::PlayerPrefs::Save();

    Load();
    const SaveData& s = *SaveData::Instance;
    EXPECT_EQ(s.MGlassHelpCount, 99);
    EXPECT_EQ(s.LifeCount, 7);
    EXPECT_EQ(s.levelMode_, LevelMode::PremiumLevel);
    ASSERT_EQ(s.SpecialItemHolder.size(), 2u);
    EXPECT_EQ(s.SpecialItemHolder[0].ItemName, "Star");
    EXPECT_EQ(s.SpecialItemHolder[0].ItemCount, 100);
    EXPECT_EQ(s.PremiumLevelUnlockArea[0], 1);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);

    // The stale hash is replaced by the correct one; the record is written back once.
    const std::string stored = StoredKey();
    EXPECT_TRUE(StampedCorrectly(stored));
    EXPECT_NE(Parse(stored).hashOfSaveData, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Parse(stored).MGlassHelpCount, 99);
    EXPECT_EQ(log.Count(kCreated + SavePath().string()), 1);
}

TEST_F(SaveLoad, TestingSwitchUsesTheFileAndLeavesTheKeyAlone) {
    GameManager::Instance()->isSaveDataTesting = true;
    const std::string path = SavePath().string();

    Load();  // no file yet: created
    EXPECT_EQ(log.Count(kCreated + path), 1);
    EXPECT_EQ(log.Count(kLoaded + path), 1);  // the closing step reads back the file just written
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Json"));
    std::string text;
    ASSERT_TRUE(eng::File::ReadAllText(path, text));
    EXPECT_TRUE(StampedCorrectly(text));

    WriteFile(SavePath(), Fixture("edited.json"));
    log.Clear();
    Load();  // file present: read at both steps, nothing saved
    EXPECT_EQ(log.Count(kLoaded + path), 2);
    EXPECT_EQ(log.Count(kCreated + path), 0);
    EXPECT_EQ(SaveData::Instance->MGlassHelpCount, 99);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Json"));

    // A save goes to the file.
    SaveData::Instance->LifeCount = 1;
    Tolm_SaveLoad::SaveProgress();
    ASSERT_TRUE(eng::File::ReadAllText(path, text));
    EXPECT_EQ(Parse(text).LifeCount, 1);
    EXPECT_TRUE(StampedCorrectly(text));
}

TEST_F(SaveLoad, DeleteProgressRemovesOnlyTheFile) {
    Tolm_SaveLoad::DeleteProgress();  // nothing there: nothing happens
    EXPECT_TRUE(log.Lines().empty());

    eng::PlayerPrefs::SetString("Json", "kept");
    WriteFile(SavePath(), "{}");
    Tolm_SaveLoad::DeleteProgress();
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(StoredKey(), "kept");
}

TEST_F(SaveLoad, SaveWithoutARecordIsReported) {
    Tolm_SaveLoad::SaveProgress();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "SaveData not Initialized"));
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("Json"));
}

TEST_F(SaveLoad, InitializeGameLoadsOncePerProcess) {
    eng::PlayerPrefs::SetString("Json", Fixture("edited.json"));
    GameInitializer::InitializeGame();
    EXPECT_TRUE(GameManager::Instance()->Initialized);
    std::shared_ptr<SaveData> first = SaveData::Instance;
    EXPECT_EQ(first->MGlassHelpCount, 99);

    first->MGlassHelpCount = 5;  // changed in place by play
    eng::PlayerPrefs::SetString("Json", Fixture("legacy.json"));
    GameInitializer::InitializeGame();
    EXPECT_EQ(SaveData::Instance, first);
    EXPECT_EQ(SaveData::Instance->MGlassHelpCount, 5);
}

// An unreadable text is kept aside, reported with where it went, and the game goes on from a
// fresh record that replaces it in the store.
struct UnreadableCase {
    const char* name;
    bool inFile;     // the text is the legacy file (else the key)
    bool goodKey;    // a readable key exists next to an unreadable file
};

class UnreadableSave : public SaveFixture, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSave, IsKeptAsideAndTheGameGoesOn) {
    const UnreadableCase& c = GetParam();
    const std::string broken = Fixture("unreadable.json");
    if (c.inFile) WriteFile(SavePath(), broken);
    else eng::PlayerPrefs::SetString("Json", broken);
    if (c.goodKey) eng::PlayerPrefs::SetString("Json", Fixture("edited.json"));
    eng::PlayerPrefs::Save();

    Load();

    std::vector<fs::path> copies = UnreadableCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    std::string kept;
    ASSERT_TRUE(eng::File::ReadAllText(copies[0].string(), kept));
    EXPECT_EQ(kept, broken);
    ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    for (const eng::LogLine& line : log.Lines()) {
        if (line.level == eng::LogLevel::Error) {
            EXPECT_NE(line.text.find(copies[0].string()), std::string::npos) << line.text;
        }
    }

    // A readable key survives an unreadable legacy file; otherwise a fresh record is stored.
    EXPECT_EQ(SaveData::Instance->MGlassHelpCount, c.goodKey ? 99 : 1);
    EXPECT_EQ(SaveData::Instance->SimpleLevelUnlockArea, std::vector<int>(20, 0));
    EXPECT_FALSE(fs::exists(SavePath()));
    const std::string stored = StoredKey();
    EXPECT_TRUE(StampedCorrectly(stored));
    EXPECT_EQ(Parse(stored).MGlassHelpCount, c.goodKey ? 99 : 1);
}

INSTANTIATE_TEST_SUITE_P(Sources, UnreadableSave,
                         ::testing::Values(UnreadableCase{"Key", false, false}, UnreadableCase{"File", true, false},
                                           UnreadableCase{"FileBesideGoodKey", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoad, UnreadableTestingFileIsKeptAsideAndReplaced) {
    GameManager::Instance()->isSaveDataTesting = true;
    WriteFile(SavePath(), Fixture("unreadable.json"));
    Load();
    EXPECT_EQ(UnreadableCopies(dir).size(), 1u);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    std::string text;
    ASSERT_TRUE(eng::File::ReadAllText(SavePath().string(), text));
    EXPECT_TRUE(StampedCorrectly(text));
}

TEST_F(SaveLoad, ShortArraysArePaddedAndLongOnesCut) {
    eng::PlayerPrefs::SetString("Json", Fixture("short_arrays.json"));
    Load();
    const SaveData& s = *SaveData::Instance;

    EXPECT_EQ(s.SimpleLevelUnlockArea, (std::vector<int>{4, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.SimpleLevelTotalCollectedObj.size(), 20u);
    EXPECT_EQ(s.SimpleLevelTotalCollectedObj[2], 7);
    EXPECT_EQ(s.PremiumLevelUnlockArea, std::vector<int>(20, 0));
    EXPECT_EQ(s.PremiumLevelTotalCollectedObj.size(), 20u);  // no level past the twentieth
    EXPECT_EQ(s.PremiumLevelTotalCollectedObj[19], 20);
    EXPECT_EQ(s.DoodleArtLevelTotalCollectedObj.size(), 20u);
    EXPECT_EQ(s.DoodleArtLevelTotalCollectedObj[0], 5);
    EXPECT_EQ(s.DoodleArtMaxMoves, std::vector<int>(20, 0));

    ASSERT_EQ(s.EasyChallanges.size(), 10u);
    EXPECT_TRUE(s.EasyChallanges[0].isCompleted);
    EXPECT_FALSE(s.EasyChallanges[9].isTried);
    EXPECT_EQ(s.HardChallanges.size(), 10u);
    ASSERT_EQ(s.DoodleModeChalleneges.size(), 30u);
    EXPECT_TRUE(s.DoodleModeChalleneges[0].isCompleted);
    EXPECT_FALSE(s.DoodleModeChalleneges[29].isCompleted);

    // The padded record is what the load wrote back.
    SaveData back = Parse(StoredKey());
    EXPECT_EQ(back.SimpleLevelUnlockArea.size(), 20u);
    EXPECT_EQ(back.DoodleModeChalleneges.size(), 30u);
    EXPECT_EQ(back.PremiumLevelTotalCollectedObj.size(), 20u);
}

TEST_F(SaveLoad, SaveWritesTheSameTextAsSerialisingTheStampedRecord) {
    Load();
    SaveData& s = *SaveData::Instance;
    s.SpecialItemHolder.push_back({"Star", 12});
    s.BasicArtLevels.push_back(LevelSaveData{});
    s.DoodleArtLevels.push_back(LevelSaveData{});  // no constructor argument, covered by the hash all the same
    s.DoodleArtLevels[0].isCompleted = true;
    Tolm_SaveLoad::SaveProgress();
    EXPECT_EQ(StoredKey(), eng::JsonRecord::ToJson(s));
    EXPECT_EQ(s.hashOfSaveData, Tolm_SaveLoad::HashGenerator(Tolm_SaveLoad::SaveObjectJSON()));

    // DoodleArtMaxMoves with other content than 20 zeros: the hashed text still carries 20 zeros.
    s.DoodleArtMaxMoves.assign(25, 3);
    Tolm_SaveLoad::SaveProgress();
    const std::string stored = StoredKey();
    EXPECT_EQ(stored, eng::JsonRecord::ToJson(s));
    EXPECT_EQ(Parse(stored).DoodleArtMaxMoves, std::vector<int>(25, 3));
    EXPECT_EQ(s.hashOfSaveData, Tolm_SaveLoad::HashGenerator(Tolm_SaveLoad::SaveObjectJSON()));
    EXPECT_EQ(s.DoodleArtMaxMoves, std::vector<int>(25, 3));
}

TEST_F(SaveLoad, SavingOnTheWriterThreadStoresTheSameTextAsSavingInPlace) {
    eng::Engine engine;  // a live level: its records point at scene objects
    Load();
    SaveData& s = *SaveData::Instance;
    s.BasicArtLevels.push_back(LevelSaveData{});
    s.BasicArtLevels[0].allObjs.resize(1);
    s.BasicArtLevels[0].allObjs[0].AllObjs.resize(2);
    eng::GameObject* found = engine.CreateGameObject("Found");
    s.BasicArtLevels[0].allObjs[0].AllObjs[1].obj = found;
    s.DoodleArtMaxMoves.assign(25, 3);  // the branch that serialises twice, too
    s.Coins += 1;
    Tolm_SaveLoad::SaveProgress();
    const std::string inPlaceAfter = StoredKey();
    s.Coins -= 1;

    Tolm_SaveLoad::SetWriteInBackground(true);
    s.Coins += 1;
    Tolm_SaveLoad::SaveProgress();
    s.Coins -= 1;  // the copy taken at the save is what is stored, not the record now
    const std::string foundId = "\"instanceID\": " + std::to_string(found->GetInstanceID());
    engine.DestroyImmediate(found);  // and the objects as they were then
    Tolm_SaveLoad::Flush();
    EXPECT_EQ(StoredKey(), inPlaceAfter);
    EXPECT_NE(inPlaceAfter.find(foundId), std::string::npos);
    Tolm_SaveLoad::SaveProgress();
    Tolm_SaveLoad::Flush();
    const std::string background = StoredKey();
    Tolm_SaveLoad::SetWriteInBackground(false);
    Tolm_SaveLoad::SaveProgress();
    EXPECT_EQ(background, StoredKey());
    EXPECT_EQ(background.find(foundId), std::string::npos);
}

// Where no thread starts (the browser) a save is made, hashed and stored in parts, one after
// each frame: nothing is stored before the last, and the text is the in-place one. A small
// record takes three parts (the text, its hash, the commit); a late record's text (here over
// half a megabyte) is hashed in slices, a part each, and still stored with the whole text's hash.
TEST_F(SaveLoad, WithoutAThreadASaveIsStoredInPartsAfterFramesWithTheSameText) {
    Load();
    SaveData& s = *SaveData::Instance;
    struct Case {
        size_t objects;
        int fewestParts, mostParts;
    };
    for (const Case& c : {Case{0, 3, 3}, Case{3000, 5, 30}}) {
        s.BasicArtLevels.assign(1, LevelSaveData{});
        s.BasicArtLevels[0].allObjs.resize(1);
        s.BasicArtLevels[0].allObjs[0].AllObjs.resize(c.objects);
        s.Coins += 1;
        Tolm_SaveLoad::SaveProgress();
        const std::string inPlace = StoredKey();
        if (c.objects) ASSERT_GT(inPlace.size(), 512u * 1024);
        s.Coins -= 1;
        Tolm_SaveLoad::SaveProgress();
        const std::string before = StoredKey();

        eng::BackgroundWriter::SetThreadless(true);
        Tolm_SaveLoad::SetWriteInBackground(true);
        s.Coins += 1;
        Tolm_SaveLoad::SaveProgress();
        s.Coins -= 1;
        int parts = 0;
        while (StoredKey() == before && parts < 100) {
            eng::BackgroundWriter::AfterFrame();
            ++parts;
        }
        EXPECT_EQ(StoredKey(), inPlace) << c.objects << " objects";
        EXPECT_GE(parts, c.fewestParts) << c.objects << " objects";
        EXPECT_LE(parts, c.mostParts) << c.objects << " objects";
        Tolm_SaveLoad::SetWriteInBackground(false);
        eng::BackgroundWriter::SetThreadless(false);
    }

    // A newer save waits for the one begun; what is left runs at once at a flush.
    s.BasicArtLevels[0].allObjs[0].AllObjs.clear();
    Tolm_SaveLoad::SaveProgress();
    const std::string inPlace = StoredKey();
    eng::BackgroundWriter::SetThreadless(true);
    Tolm_SaveLoad::SetWriteInBackground(true);
    s.Coins += 2;
    Tolm_SaveLoad::SaveProgress();
    eng::BackgroundWriter::AfterFrame();
    EXPECT_EQ(StoredKey(), inPlace);
    Tolm_SaveLoad::Flush();
    EXPECT_NE(StoredKey(), inPlace);
    Tolm_SaveLoad::SetWriteInBackground(false);
    eng::BackgroundWriter::SetThreadless(false);
}

// Instance ids in a stored text belong to an earlier run: even when a live object has the same
// id now, the loaded record must not point at it.
TEST_F(SaveLoad, StoredInstanceIdsAttachToNothing) {
    eng::Engine engine;
    eng::GameObject* live = engine.CreateGameObject("Unrelated");
    auto* tap = live->AddComponent<ClickAbleObject>();
    const std::string text = R"({"BasicArtLevels": [{"allObjs": [{"_typeName": "Cup", "type": 0, "totalCollectedItems": 0,
        "AllObjs": [{"id": 0, "isCollected": false, "obj": {"instanceID": )" +
                             std::to_string(live->GetInstanceID()) + R"(}, "clickAbleObject": {"instanceID": )" +
                             std::to_string(tap->GetInstanceID()) + "}}]}]}]}";
    eng::PlayerPrefs::SetString("Json", text);
    Load();
    const Obj& o = SaveData::Instance->BasicArtLevels.at(0).allObjs.at(0).AllObjs.at(0);
    EXPECT_EQ(o.obj.get(), nullptr);
    EXPECT_EQ(o.clickAbleObject.get(), nullptr);
}

// A data folder that cannot hold the store: everything is reported, nothing crashes, and the
// game plays on with the record in memory.
TEST(SaveLoadUnusableStore, IsReportedAndTheGameGoesOn) {
    testsupport::TestProcess process;
    eng::LogCapture log;
    const fs::path blocker = process / "blocker";
    SaveFixture::WriteFile(blocker, "a file where the data folder should be");
    eng::DataFolder::SetPath((blocker / "data").string());

    GameInitializer::StartUp();
    EXPECT_TRUE(GameManager::Instance()->Initialized);
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->LifeCount, 3);
    EXPECT_EQ(SaveData::Instance->hashOfSaveData.size(), 64u);
    EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error,
                             "Progress kept in memory only: the preference store cannot be written"));

    SaveData::Instance->LifeCount = 2;
    Tolm_SaveLoad::SaveProgress();  // still no crash
    EXPECT_EQ(SaveData::Instance->LifeCount, 2);
}

// A hashed record can still hold numbers and lists play never makes: each is clamped on load
// to what play produces, the member named in a warning, and the clamped record is what is
// stored again.
TEST_F(SaveLoad, NumbersAndListsBeyondPlayAreClampedOnLoadWithAWarning) {
    struct Case {
        const char* member;                          // named in the warning
        std::function<void(nlohmann::json&)> edit;   // the stored value
        std::function<bool(const SaveData&)> fixed;  // what the record holds afterwards
    };
    const Case cases[] = {
        {"MGlassHelpCount", [](nlohmann::json& r) { r["MGlassHelpCount"] = INT_MAX; },
         [](const SaveData& s) { return s.MGlassHelpCount == SaveBounds::CountCeiling; }},
        {"LifeCount", [](nlohmann::json& r) { r["LifeCount"] = -4; }, [](const SaveData& s) { return s.LifeCount == 0; }},
        {"TimerHelpCout", [](nlohmann::json& r) { r["TimerHelpCout"] = -1; },
         [](const SaveData& s) { return s.TimerHelpCout == 0; }},
        {"SimpleLevelUnlockArea",
         [](nlohmann::json& r) {
             r["SimpleLevelUnlockArea"][0] = -5;
             r["SimpleLevelUnlockArea"][1] = 99;
         },
         [](const SaveData& s) { return s.SimpleLevelUnlockArea[0] == 0 && s.SimpleLevelUnlockArea[1] == 4; }},
        {"PremiumLevelTotalCollectedObj", [](nlohmann::json& r) { r["PremiumLevelTotalCollectedObj"][3] = INT_MAX; },
         [](const SaveData& s) { return s.PremiumLevelTotalCollectedObj[3] == SaveBounds::ObjectsPerLevel; }},
        {"DoodleArtLevelTotalCollectedObj",
         [](nlohmann::json& r) { r["DoodleArtLevelTotalCollectedObj"] = std::vector<int>(5000, 1); },
         [](const SaveData& s) { return s.DoodleArtLevelTotalCollectedObj == std::vector<int>(20, 1); }},
        {"HardChallanges", [](nlohmann::json& r) { r["HardChallanges"] = std::vector<nlohmann::json>(400, r["HardChallanges"][0]); },
         [](const SaveData& s) { return s.HardChallanges.size() == 10; }},
        {"SpecialItemHolder.ItemCount",
         [](nlohmann::json& r) { r["SpecialItemHolder"] = {{{"ItemName", "Star"}, {"ItemCount", -3}}}; },
         [](const SaveData& s) { return s.SpecialItemHolder.size() == 1 && s.SpecialItemHolder[0].ItemCount == 0; }},
        {"BasicArtLevels.allObjs.totalCollectedItems",
         [](nlohmann::json& r) {
             r["BasicArtLevels"] = {{{"allObjs", {{{"_typeName", "Cup"}, {"type", 0}, {"totalCollectedItems", 9},
                                                    {"AllObjs", {{{"id", 0}, {"isCollected", true}}}}}}},
                                    {"isCompleted", false},
                                    {"SpecialItemIndex", nlohmann::json::array()}}};
         },
         [](const SaveData& s) { return s.BasicArtLevels.at(0).allObjs.at(0).totalCollectedItems == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        nlohmann::json record = nlohmann::json::parse(eng::JsonRecord::ToJson(SaveData()));
        c.edit(record);
        eng::PlayerPrefs::SetString("Json", record.dump(4));
        GameManager::instance.reset();
        log.Clear();
        Load();
        EXPECT_TRUE(c.fixed(*SaveData::Instance));
        EXPECT_TRUE(c.fixed(Parse(StoredKey()))) << "the clamped record was not stored";
        int warnings = 0;
        for (const eng::LogLine& line : log.Lines())
            warnings += line.level == eng::LogLevel::Warning &&
                        line.text.rfind(std::string("Saved progress in the preference key \"Json\": ") + c.member + ": ", 0) == 0;
        EXPECT_EQ(warnings, 1);
    }
}

// An 11 MB record of huge level lists shrinks on load to what levels can hold, so it is not
// written back whole after every find.
TEST_F(SaveLoad, HugeStoredListsAreCutToTheLevelsSizes) {
    nlohmann::json obj = {{"id", 0}, {"isCollected", false}, {"obj", {{"instanceID", 1}}}, {"clickAbleObject", {{"instanceID", 2}}}};
    nlohmann::json kind = {{"_typeName", std::string(5000, 'k')}, {"type", 0}, {"totalCollectedItems", 0},
                           {"AllObjs", std::vector<nlohmann::json>(2000, obj)}};
    nlohmann::json level = {{"allObjs", std::vector<nlohmann::json>(30, kind)}, {"isCompleted", false},
                            {"SpecialItemIndex", std::vector<int>(1000, 1)}};
    nlohmann::json record = nlohmann::json::parse(eng::JsonRecord::ToJson(SaveData()));
    record["BasicArtLevels"] = std::vector<nlohmann::json>(3, level);
    const std::string huge = record.dump();
    ASSERT_GT(huge.size(), 10u << 20);
    eng::PlayerPrefs::SetString("Json", huge);
    Load();
    const SaveData& s = *SaveData::Instance;
    ASSERT_EQ(s.BasicArtLevels.size(), 3u);
    size_t objects = 0;
    for (const CollectableObjs& k : s.BasicArtLevels[0].allObjs) objects += k.AllObjs.size();
    EXPECT_EQ(s.BasicArtLevels[0].allObjs.size(), static_cast<size_t>(SaveBounds::KindsPerLevel));
    EXPECT_EQ(objects, static_cast<size_t>(SaveBounds::ObjectsPerLevel));
    EXPECT_EQ(s.BasicArtLevels[0].SpecialItemIndex.size(), static_cast<size_t>(SaveBounds::SpecialItemsPerLevel));
    EXPECT_EQ(s.BasicArtLevels[0].allObjs[0]._typeName.size(), static_cast<size_t>(SaveBounds::NameLength));
    EXPECT_LT(StoredKey().size(), 1u << 20);
}
