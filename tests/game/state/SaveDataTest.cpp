// The progress record: its two constructors, its stored text and how a text is read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

// Twenty consecutive numbers from first. Starting points a hundred apart give lists that share no
// value, so a list stored in the wrong field is noticed.
std::vector<int> Seq(int first) {
    std::vector<int> v(20);
    for (int i = 0; i < 20; ++i) v[static_cast<size_t>(i)] = first + i;
    return v;
}

// Builds a level whose contents follow from its two arguments: kinds are numbered from 0, and in
// each kind the objects with even ids are collected. Four objects give ids 0 to 3, with 0 and 2
// collected.
LevelSaveData LevelWithKinds(int kinds, int objects) {
    LevelSaveData level;
    for (int k = 0; k < kinds; ++k) {
        CollectableObjs kind;
        kind._typeName = "Kind " + std::to_string(k);
        kind.type = k;
        for (int j = 0; j < objects; ++j) {
            Obj o;
            o.id = j;
            o.isCollected = (j % 2 == 0);
            kind.AllObjs.push_back(o);
            // The total is kept equal to the number of collected flags, so tests can check one
            // against the other.
            kind.totalCollectedItems += o.isCollected ? 1 : 0;
        }
        level.allObjs.push_back(kind);
    }
    return level;
}

}  // namespace

TEST(SaveDataRecord, FullConstructorPutsEveryArgumentInItsField) {
    // Each list is marked at a different index and in a different field, so that lists of the same
    // type cannot be swapped unnoticed.
    std::vector<Challanges> easy(10), hard(10), doodle(30);
    easy[1].isTried = true;
    hard[2].isCompleted = true;
    doodle[3].Timer = 4.5f;
    // The arguments are matched by position, and many neighbours share a type, so the compiler
    // would accept a wrong order. Distinct values expose it: the level lists hold 1, 2 and 3
    // kinds, the help counts are 11, 12 and 13.
    SaveData s(Seq(100), 7, {LevelWithKinds(1, 1)}, {LevelWithKinds(2, 1)}, easy, hard, Seq(200), Seq(300),
               false, 11, 12, 13, false, false, false, 5, 2, doodle, {LevelWithKinds(3, 1)}, Seq(400), Seq(500),
               {{"unused", 1}}, LevelMode::DoodleLevel, {{"Star", 9}});

    EXPECT_EQ(s.SimpleLevelUnlockArea, Seq(100));
    EXPECT_EQ(s.Coins, 7);
    ASSERT_EQ(s.BasicArtLevels.size(), 1u);
    EXPECT_EQ(s.BasicArtLevels[0].allObjs.size(), 1u);
    ASSERT_EQ(s.HardLevels.size(), 1u);
    EXPECT_EQ(s.HardLevels[0].allObjs.size(), 2u);
    EXPECT_TRUE(s.EasyChallanges[1].isTried);
    EXPECT_TRUE(s.HardChallanges[2].isCompleted);
    EXPECT_EQ(s.SimpleLevelTotalCollectedObj, Seq(200));
    EXPECT_EQ(s.DoodleArtLevelTotalCollectedObj, Seq(300));
    EXPECT_FALSE(s.isTutorial);
    EXPECT_EQ(s.MGlassHelpCount, 11);
    EXPECT_EQ(s.CampassHelpCount, 12);
    EXPECT_EQ(s.TimerHelpCout, 13);
    EXPECT_FALSE(s.Music);
    EXPECT_FALSE(s.sound);
    EXPECT_FALSE(s.Vibrate);
    EXPECT_EQ(s.LastplayedLevelnum, 5);
    EXPECT_EQ(s.LifeCount, 2);
    EXPECT_FLOAT_EQ(s.DoodleModeChalleneges[3].Timer, 4.5f);
    ASSERT_EQ(s.PremiumLevels.size(), 1u);
    EXPECT_EQ(s.PremiumLevels[0].allObjs.size(), 3u);
    EXPECT_EQ(s.PremiumLevelUnlockArea, Seq(400));
    EXPECT_EQ(s.PremiumLevelTotalCollectedObj, Seq(500));
    // SpecialItemsHOlder and SpecialItemHolder are two separate members despite their similar
    // names: this map lives only in memory, while the list checked below is written to the stored
    // text.
    EXPECT_EQ(s.SpecialItemsHOlder.at("unused"), 1);
    EXPECT_EQ(s.levelMode_, LevelMode::DoodleLevel);
    ASSERT_EQ(s.SpecialItemHolder.size(), 1u);
    EXPECT_EQ(s.SpecialItemHolder[0].ItemName, "Star");
    // Not arguments: fresh values.
    EXPECT_EQ(s.DoodleArtMaxMoves, std::vector<int>(20, 0));
    EXPECT_TRUE(s.DoodleArtLevels.empty());
    EXPECT_TRUE(s.hashOfSaveData.empty());
}

// The exact text of a fresh record: member names, order, integers, booleans, the enum as its
// number, the float, empty lists. Stored progress of every install depends on it.
TEST(SaveDataRecord, FreshRecordHasTheStoredTextForm) {
    SaveData fresh;
    EXPECT_EQ(eng::JsonRecord::ToJson(fresh), SaveFixture::Fixture("fresh.json"));
}

TEST(SaveDataRecord, ObjectReferencesAreWrittenAsInstanceIdsAndIgnoredWhenRead) {
    eng::Engine engine;
    eng::GameObject* cup = engine.CreateGameObject("Cup");
    Obj o;
    o.id = 3;
    o.isCollected = true;
    o.obj = cup;
    const std::string text = eng::JsonRecord::ToJson(o);
    // The search text includes line breaks and indentation, so it fixes the layout of a nested
    // reference as well as its number.
    EXPECT_NE(text.find("\"obj\": {\n        \"instanceID\": " + std::to_string(cup->GetInstanceID()) + "\n    }"),
              std::string::npos)
        << text;
    // This reference was never set, and it is written as id 0 rather than left out.
    EXPECT_NE(text.find("\"clickAbleObject\": {\n        \"instanceID\": 0\n    }"), std::string::npos) << text;

    // A reloaded record takes only id and isCollected; the stored numbers point at nothing.
    Obj back;
    std::string error;
    ASSERT_TRUE(eng::JsonRecord::FromJsonOverwrite(
        R"({"id": 3, "isCollected": true, "obj": {"instanceID": 987654}, "clickAbleObject": {"instanceID": 987655}})",
        back, &error))
        << error;
    // The two plain values must arrive even though the same text holds references that are passed
    // over.
    EXPECT_EQ(back.id, 3);
    EXPECT_TRUE(back.isCollected);
    EXPECT_EQ(back.obj.get(), nullptr);
    EXPECT_EQ(back.clickAbleObject.get(), nullptr);
}

TEST(SaveDataRecord, ReadingOverlaysTheTextOntoTheRecord) {
    SaveData s;
    // This entry is made before reading, so the checks below can tell a map left alone from one
    // cleared or merged.
    s.SpecialItemsHOlder["gone"] = 4;
    std::string error;
    // Reading succeeds although one name is unknown and another belongs to a member that is not
    // stored; both are skipped without an error.
    ASSERT_TRUE(eng::JsonRecord::FromJsonOverwrite(
        R"({"LifeCount": 1, "SimpleLevelUnlockArea": [4, 4], "NoSuchMember": 12, "SpecialItemsHOlder": {"x": 1}})", s,
        &error))
        << error;
    EXPECT_EQ(s.LifeCount, 1);                                      // present: replaced
    EXPECT_EQ(s.MGlassHelpCount, 1);                                // absent: kept
    // A stored list replaces the old one whole: the two numbers are not laid over the first two
    // places of a longer list.
    EXPECT_EQ(s.SimpleLevelUnlockArea, (std::vector<int>{4, 4}));  // stored length taken
    EXPECT_EQ(s.DoodleModeChalleneges.size(), 30u);
    // The one entry left is "gone" from before the read, since "x" was never taken over.
    EXPECT_EQ(s.SpecialItemsHOlder.size(), 1u);                     // not a stored member
    EXPECT_EQ(s.SpecialItemsHOlder.count("x"), 0u);

    // The map never reaches the text, so it is empty after a reload.
    const std::string text = eng::JsonRecord::ToJson(s);
    EXPECT_EQ(text.find("SpecialItemsHOlder"), std::string::npos);
    // The class-wide Instance must stay out of the text too. The search is case-sensitive, so it
    // would not match the "instanceID" key of an object reference.
    EXPECT_EQ(text.find("Instance"), std::string::npos);
    EXPECT_TRUE(SaveFixture::Parse(text).SpecialItemsHOlder.empty());
}

// The record is filled with nested lists of different sizes, text that needs escaping and values
// set away from the usual, then written, read and written again.
TEST(SaveDataRecord, RoundTripKeepsLevelRecordsAndSpecialItems) {
    SaveData s;
    s.BasicArtLevels = {LevelWithKinds(3, 4), LevelWithKinds(1, 2)};
    s.BasicArtLevels[1].isCompleted = true;
    s.BasicArtLevels[1].SpecialItemIndex = {0, 2};
    s.BasicArtLevels[1].contentId = "levels/basic/01/level.template.json";
    // Sixty objects in one kind check that a long list comes back at its full length.
    s.DoodleArtLevels = {LevelWithKinds(1, 60)};
    s.PremiumLevels = {LevelWithKinds(2, 3)};
    s.HardLevels = {LevelWithKinds(5, 1)};
    // The names cover a quotation mark, which has to be escaped inside JSON text, and characters
    // outside ASCII, which must come back unchanged.
    s.SpecialItemHolder = {{"Star", 100}, {"Moon \"crescent\"", 0}, {"Ünïcode ☆", 7}};
    s.HardChallanges[9] = {true, true, 0.25f};
    s.levelMode_ = LevelMode::PremiumLevel;
    s.hashOfSaveData = "abc";

    const std::string text = eng::JsonRecord::ToJson(s);
    SaveData back = SaveFixture::Parse(text);
    // Equal texts show that nothing written is lost on reading. A member missing from the text
    // would be missing on both sides, so the checks that follow look at the values themselves.
    EXPECT_EQ(eng::JsonRecord::ToJson(back), text);
    ASSERT_EQ(back.BasicArtLevels.size(), 2u);
    ASSERT_EQ(back.BasicArtLevels[0].allObjs.size(), 3u);
    EXPECT_EQ(back.BasicArtLevels[0].allObjs[2]._typeName, "Kind 2");
    EXPECT_EQ(back.BasicArtLevels[0].allObjs[2].type, 2);
    ASSERT_EQ(back.BasicArtLevels[0].allObjs[2].AllObjs.size(), 4u);
    EXPECT_EQ(back.BasicArtLevels[0].allObjs[2].AllObjs[3].id, 3);
    // Id 3 is odd and so was not collected; ids 0 and 2 were, which gives the total of 2 checked
    // next.
    EXPECT_FALSE(back.BasicArtLevels[0].allObjs[2].AllObjs[3].isCollected);
    EXPECT_EQ(back.BasicArtLevels[0].allObjs[2].totalCollectedItems, 2);
    EXPECT_TRUE(back.BasicArtLevels[1].isCompleted);
    EXPECT_EQ(back.BasicArtLevels[1].SpecialItemIndex, (std::vector<int>{0, 2}));
    EXPECT_EQ(back.BasicArtLevels[1].contentId, "levels/basic/01/level.template.json");
    EXPECT_EQ(back.BasicArtLevels[0].contentId, "");  // a record that names no level stays so
    EXPECT_EQ(back.DoodleArtLevels[0].allObjs[0].AllObjs.size(), 60u);
    EXPECT_EQ(back.HardLevels[0].allObjs.size(), 5u);
    ASSERT_EQ(back.SpecialItemHolder.size(), 3u);
    EXPECT_EQ(back.SpecialItemHolder[1].ItemName, "Moon \"crescent\"");
    EXPECT_EQ(back.SpecialItemHolder[2].ItemName, "Ünïcode ☆");
    EXPECT_EQ(back.SpecialItemHolder[2].ItemCount, 7);
    EXPECT_FLOAT_EQ(back.HardChallanges[9].Timer, 0.25f);
    EXPECT_EQ(back.levelMode_, LevelMode::PremiumLevel);
    EXPECT_EQ(back.hashOfSaveData, "abc");
}

// The digest is written as two hexadecimal digits for each of 32 bytes, which makes 64 characters
// whatever the length of the input.
TEST(SaveDataRecord, HashGeneratorWritesSixtyFourLowercaseDigits) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The last digest begins with 00, so it catches a byte written without its leading zero, which
    // would shorten the text. The third depends on the encoding, because its letters with marks
    // take more than one byte each in UTF-8.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"Süße Äpfel", "d21c39fb656edeff4193b2a65699a2ede9cdbeba2fa6d18781b1ea99ddf7e281"},  // UTF-8 bytes
        {"save 381", "00f31aa15748c7e359be1b0f9bb2d47c0a5447827e4d5d337397b4a482fc484a"},    // leading zero byte
    };
    // The comparison is exact, so upper-case digits would fail as well; the input is printed to
    // tell which case went wrong.
    for (const Case& c : cases) EXPECT_EQ(Tolm_SaveLoad::HashGenerator(c.text), c.digest) << c.text;
}
