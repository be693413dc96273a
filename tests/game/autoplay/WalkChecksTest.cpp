// The walk's record checks on a small record: one basic level of two kinds with two objects
// each, three of them found. Each case changes the record the way a fault (or a lawful
// action) would and names what the checks must say.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/autoplay/WalkChecks.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/storage/JsonRecord.h"

namespace {

// Builds small progress records in memory and passes them to the static checks of WalkChecks.
// LostProgress compares the record before and after a step, RecordProblems looks for
// contradictions inside one record, and HashProblem reads the stored text. An empty result means
// no complaint; otherwise the tests look for the telling words. Level and Played must yield
// records that agree with themselves, with totals matching the flags, or the checks would report
// the starting point and not the change under test.
LevelSaveData Level(std::vector<std::vector<bool>> found) {
    LevelSaveData record;
    for (size_t k = 0; k < found.size(); ++k) {
        CollectableObjs kind;
        kind.type = static_cast<int>(k);
        for (size_t j = 0; j < found[k].size(); ++j) {
            Obj o;
            o.id = static_cast<int>(j);
            o.isCollected = found[k][j];
            kind.totalCollectedItems += found[k][j] ? 1 : 0;
            kind.AllObjs.push_back(o);
        }
        record.allObjs.push_back(kind);
    }
    return record;
}

// The level counter of 3 repeats the three true flags, and the other fields give each kind of loss
// something to lose: an open area, a picked-up item, a tried mark and an item count.
SaveData Played() {
    SaveData s;
    s.BasicArtLevels.push_back(Level({{true, true}, {true, false}}));
    s.BasicArtLevels[0].SpecialItemIndex = {2};
    s.SimpleLevelTotalCollectedObj[0] = 3;
    s.SimpleLevelUnlockArea[0] = 1;
    s.EasyChallanges[1].isTried = true;
    _SpecialItem star;
    star.ItemName = "Star";
    star.ItemCount = 4;
    s.SpecialItemHolder.push_back(star);
    return s;
}

// Wipes basic level 0 the way a restart does: no finds, area 0, completion and items kept.
void Wipe(SaveData& s) {
    LevelSaveData fresh = Level({{false, false}, {false, false}});
    // Completion and items are copied before the old record is overwritten two lines below;
    // afterwards they would be gone.
    fresh.isCompleted = s.BasicArtLevels[0].isCompleted;
    fresh.SpecialItemIndex = s.BasicArtLevels[0].SpecialItemIndex;
    s.BasicArtLevels[0] = fresh;
    s.SimpleLevelTotalCollectedObj[0] = 0;
    s.SimpleLevelUnlockArea[0] = 0;
}

// Each line gets a newline, also the last, so an exact comparison must include it. No lines give
// an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

struct Step {
    const char* name;
    std::function<void(SaveData&)> change;
    WalkChecks::Allowed allowed;
    const char* expected;  // a part of the report, or "" when the step is lawful
    bool completed = false;  // basic level 0 was completed before the step
};

TEST(WalkChecks, ProgressLostByOneStepIsReported) {
    const WalkChecks::Allowed none;
    WalkChecks::Allowed restartOfLevel0;
    restartOfLevel0.restarts = {{LevelMode::BasicLevel, 0}};
    WalkChecks::Allowed restartOfPremium0;
    restartOfPremium0.restarts = {{LevelMode::PremiumLevel, 0}};
    WalkChecks::Allowed oneHelp;
    oneHelp.helpSpends = 1;
    WalkChecks::Allowed oneLife;
    oneLife.lifeSpends = 1;
    const Step steps[] = {
        {"a find", [](SaveData& s) {
             // A lawful find changes three places together: the object's flag, its kind's total (1
             // to 2) and the level counter (3 to 4).
             s.BasicArtLevels[0].allObjs[1].AllObjs[1].isCollected = true;
             s.BasicArtLevels[0].allObjs[1].totalCollectedItems = 2;
             s.SimpleLevelTotalCollectedObj[0] = 4;
         }, none, ""},
        {"a wipe without a restart", Wipe, none, "basic level 0: stored finds went from 3 to 0"},
        {"the level's own restart", Wipe, restartOfLevel0, ""},
        {"a restart of the same number in another mode", Wipe, restartOfPremium0, "basic level 0: open areas went from 1 to 0"},
        {"a record replaced by a misfit one", [](SaveData& s) {
             // This record also holds three finds, so the totals still agree. Only a comparison
             // object by object shows that one of kind 0 was lost.
             s.BasicArtLevels[0] = Level({{true, false}, {true, true}});
         }, none, "found object 1 of kind 0 is no longer found"},
        {"completion reverted by a restart", [](SaveData& s) {
             // An allowed restart excuses lost finds and areas, but not lost completion.
             s.BasicArtLevels[0].isCompleted = false;
         }, restartOfLevel0, "basic level 0: completion reverted", true},
        {"a completed level's own restart", Wipe, restartOfLevel0, "", true},
        {"a picked-up special item dropped", [](SaveData& s) {
             s.BasicArtLevels[0].SpecialItemIndex.clear();
         }, restartOfLevel0, "picked-up special item 2 was dropped"},
        {"a special item count lowered", [](SaveData& s) { s.SpecialItemHolder[0].ItemCount = 3; }, none,
         "special item Star: count went from 4 to 3"},
        {"a tried mark lost", [](SaveData& s) { s.EasyChallanges[1].isTried = false; }, none,
         "EasyChallanges[1]: tried mark lost"},
        {"a help used by its button", [](SaveData& s) { s.CampassHelpCount -= 1; }, oneHelp, ""},
        {"a help gone without a press", [](SaveData& s) { s.CampassHelpCount -= 1; }, none,
         "1 help items went with 0 presses"},
        {"a life spent on a doodle start", [](SaveData& s) { s.LifeCount -= 1; }, oneLife, ""},
        {"two lives for one start", [](SaveData& s) { s.LifeCount -= 2; }, oneLife, "lives went from 3 to 1"},
        {"the tutorial back", [](SaveData& s) { s.isTutorial = true; }, none, "tutorial is to be played again"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        SaveData before = Played();
        // Cleared here so that the row which sets it to true makes a change.
        before.isTutorial = false;
        before.BasicArtLevels[0].isCompleted = step.completed;
        SaveData after = before;
        step.change(after);
        const std::string report = Joined(WalkChecks::LostProgress(before, after, step.allowed));
        // A lawful step must leave the whole report empty. For the others a part is enough,
        // because one step can cause several lines: a wipe loses both finds and open areas.
        if (*step.expected == 0) EXPECT_EQ(report, "");
        else EXPECT_NE(report.find(step.expected), std::string::npos) << report;
    }
}

TEST(WalkChecks, CountersThatDisagreeWithTheRecordAndGapsAreReported) {
    EXPECT_EQ(Joined(WalkChecks::RecordProblems(Played())), "");

    SaveData counterAhead = Played();
    counterAhead.SimpleLevelTotalCollectedObj[0] = 5;  // a challenge's restart wiped the record, not the counter
    EXPECT_NE(Joined(WalkChecks::RecordProblems(counterAhead)).find("the record holds 3 finds, the level counter 5"),
              std::string::npos);

    SaveData flagsBehind = Played();
    // Only the flag is cleared; the kind's total stays at 2, so the two disagree.
    flagsBehind.BasicArtLevels[0].allObjs[0].AllObjs[0].isCollected = false;
    EXPECT_NE(Joined(WalkChecks::RecordProblems(flagsBehind)).find("kind 0 counts 2 finds but flags 1"),
              std::string::npos);

    SaveData gaps = Played();
    // The played level moves from index 0 to 1, so its counter has to move with it below.
    // Otherwise the counters would be reported as well as the gap.
    gaps.BasicArtLevels.insert(gaps.BasicArtLevels.begin(), LevelSaveData());
    gaps.SimpleLevelTotalCollectedObj[1] = 3;
    gaps.SimpleLevelTotalCollectedObj[0] = 0;
    gaps.PremiumLevels.resize(2);  // premium levels open in any order: their gaps are lawful
    gaps.PremiumLevels[1] = Level({{true}});
    gaps.PremiumLevelTotalCollectedObj[1] = 1;
    // Compared in full, which also proves that the empty premium record at index 0 adds no line.
    EXPECT_EQ(Joined(WalkChecks::RecordProblems(gaps)),
              "basic level 0: an empty record (a gap left by a level played out of order)\n");
}

TEST(WalkChecks, TheStoredHashMustBeThatOfTheTextWithTheHashEmpty) {
    SaveData s = Played();
    const std::string unhashed = eng::JsonRecord::ToJson(s);
    const std::string hash = Tolm_SaveLoad::HashGenerator(unhashed);
    std::string stored = unhashed;
    const std::string member = "\"hashOfSaveData\": \"\"";
    // Only the empty hash member is filled in, so the rest stays exactly the text that was hashed.
    // If the JSON writer spaced the member differently, find would fail and replace would throw.
    stored.replace(stored.find(member), member.size(), "\"hashOfSaveData\": \"" + hash + "\"");
    EXPECT_EQ(WalkChecks::HashProblem(stored), "");

    std::string edited = stored;
    // The 14 characters cover the name, the colon, the space and the digit. The old hash stays in
    // place and no longer fits.
    edited.replace(edited.find("\"LifeCount\": 3"), 14, "\"LifeCount\": 9");
    EXPECT_NE(WalkChecks::HashProblem(edited).find("is not the text's"), std::string::npos);
    EXPECT_EQ(WalkChecks::HashProblem("{}"), "the stored text has no hashOfSaveData");
}

}  // namespace
