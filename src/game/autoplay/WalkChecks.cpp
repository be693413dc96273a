// WalkChecks: the comparisons, level list by level list.
#include "game/autoplay/WalkChecks.h"

#include <algorithm>

#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"

namespace {

// Compares two progress records, or one record with itself, and returns each contradiction as a
// line of text. LostProgress walks the earlier record and looks up every entry in the later one,
// so new entries are never reported and missing ones count as lost. Restarted levels are excused
// from the checks on finds and areas, and the numbers of presses in Allowed set how many helps and
// lives may go. RecordProblems checks a single record's counters against its object flags, and
// HashProblem recomputes the hash of the stored text. All of it only reads, and an empty result
// means that nothing was found wrong.
std::string LevelName(LevelMode mode, size_t i) {
    const char* kind = mode == LevelMode::BasicLevel ? "basic" : mode == LevelMode::PremiumLevel ? "premium" : "doodle";
    return std::string(kind) + " level " + std::to_string(i);
}

// Mode and index must both match, so restarting basic level 3 does not excuse a loss in premium
// level 3.
bool Restarted(const WalkChecks::Allowed& allowed, LevelMode mode, size_t i) {
    return std::find(allowed.restarts.begin(), allowed.restarts.end(), std::make_pair(mode, static_cast<int>(i))) !=
           allowed.restarts.end();
}

// An entry past the end reads as 0, so lists of different lengths can be compared. A counter list
// that became shorter therefore shows up as a drop to 0 where the old value was positive.
int At(const std::vector<int>& values, size_t i) { return i < values.size() ? values[i] : 0; }

std::string Change(const char* what, long from, long to) {
    return std::string(what) + " went from " + std::to_string(from) + " to " + std::to_string(to);
}

// The counters and object records of one mode's levels.
void LostInMode(LevelMode mode, const std::vector<int>& areaBefore, const std::vector<int>& areaAfter,
                const std::vector<int>& foundBefore, const std::vector<int>& foundAfter,
                const std::vector<LevelSaveData>& recordsBefore, const std::vector<LevelSaveData>& recordsAfter,
                const WalkChecks::Allowed& allowed, std::vector<std::string>& out) {
    // Runs over the longer of the two earlier lists, so a level present in only one of them is
    // still checked.
    for (size_t i = 0; i < std::max(foundBefore.size(), areaBefore.size()); ++i) {
        if (Restarted(allowed, mode, i)) continue;
        if (At(foundAfter, i) < At(foundBefore, i))
            out.push_back(LevelName(mode, i) + ": " + Change("stored finds", At(foundBefore, i), At(foundAfter, i)));
        if (At(areaAfter, i) < At(areaBefore, i))
            out.push_back(LevelName(mode, i) + ": " + Change("open areas", At(areaBefore, i), At(areaAfter, i)));
    }
    // Object records are compared separately from the counters, since a counter can stay the same
    // while the flags beneath it change.
    for (size_t i = 0; i < recordsBefore.size(); ++i) {
        const LevelSaveData& was = recordsBefore[i];
        // A record that has vanished is reported even for a restarted level, because a restart
        // excuses lost finds but not a missing record.
        if (i >= recordsAfter.size()) {
            out.push_back(LevelName(mode, i) + ": its object record is gone");
            continue;
        }
        const LevelSaveData& is = recordsAfter[i];
        // Completion and picked-up special items are compared before the restart test below, so
        // they must survive a restart too. Moving that test up would let a restart hide their
        // loss.
        if (was.isCompleted && !is.isCompleted) out.push_back(LevelName(mode, i) + ": completion reverted");
        for (int item : was.SpecialItemIndex)
            if (std::find(is.SpecialItemIndex.begin(), is.SpecialItemIndex.end(), item) == is.SpecialItemIndex.end())
                out.push_back(LevelName(mode, i) + ": picked-up special item " + std::to_string(item) + " was dropped");
        if (Restarted(allowed, mode, i)) continue;
        for (size_t k = 0; k < was.allObjs.size(); ++k) {
            const std::vector<Obj>& objs = was.allObjs[k].AllObjs;
            for (size_t j = 0; j < objs.size(); ++j) {
                if (!objs[j].isCollected) continue;
                // Objects are matched by position: kind k, object j. A kind or object missing from
                // the later record counts as no longer found, and the size tests come first so
                // that nothing is read past the end.
                const bool kept = k < is.allObjs.size() && j < is.allObjs[k].AllObjs.size() &&
                                  is.allObjs[k].AllObjs[j].isCollected;
                if (!kept) {
                    out.push_back(LevelName(mode, i) + ": found object " + std::to_string(j) + " of kind " +
                                  std::to_string(k) + " is no longer found");
                    // Leaves only this kind's loop, so each kind adds at most one line however
                    // many of its finds were lost, and the following kinds are still compared.
                    break;
                }
            }
        }
    }
}

void LostMarks(const char* list, const std::vector<Challanges>& before, const std::vector<Challanges>& after,
               std::vector<std::string>& out) {
    for (size_t i = 0; i < before.size(); ++i) {
        // An entry missing from the later list counts as neither tried nor completed, so a
        // shortened list reports each mark it dropped. There is no allowance here: no press
        // excuses a lost mark.
        const bool tried = i < after.size() && after[i].isTried;
        const bool completed = i < after.size() && after[i].isCompleted;
        if (before[i].isTried && !tried) out.push_back(std::string(list) + "[" + std::to_string(i) + "]: tried mark lost");
        if (before[i].isCompleted && !completed)
            out.push_back(std::string(list) + "[" + std::to_string(i) + "]: completion reverted");
    }
}

// Checks two links in turn: each kind's stored total against its flagged objects, then the sum of
// those totals against the level's counter.
void CountersAgree(LevelMode mode, const std::vector<int>& found, const std::vector<LevelSaveData>& records,
                   std::vector<std::string>& out) {
    for (size_t i = 0; i < records.size(); ++i) {
        const LevelSaveData& r = records[i];
        if (r.allObjs.empty()) {
            // Basic levels open only in order, so a gap means a locked level was played;
            // premium levels open in any order and may leave gaps.
            if (mode == LevelMode::BasicLevel)
                out.push_back(LevelName(mode, i) + ": an empty record (a gap left by a level played out of order)");
            continue;
        }
        // The sum uses the stored totals, not the flags. If a kind stores 3 but flags 2 objects,
        // that gives a line for the kind, and the level counter is still compared with the 3.
        int sum = 0;
        for (const CollectableObjs& kind : r.allObjs) {
            const int flagged = static_cast<int>(
                std::count_if(kind.AllObjs.begin(), kind.AllObjs.end(), [](const Obj& o) { return o.isCollected; }));
            if (flagged != kind.totalCollectedItems) {
                out.push_back(LevelName(mode, i) + ": kind " + std::to_string(kind.type) + " counts " +
                              std::to_string(kind.totalCollectedItems) + " finds but flags " +
                              std::to_string(flagged) + " objects");
            }
            sum += kind.totalCollectedItems;
        }
        // With kinds holding 3 and 2 finds the sum is 5, so a level counter of 4 is reported. A
        // counter list too short for this level reads as 0.
        if (sum != At(found, i))
            out.push_back(LevelName(mode, i) + ": the record holds " + std::to_string(sum) +
                          " finds, the level counter " + std::to_string(At(found, i)));
    }
}

}  // namespace

std::vector<std::string> WalkChecks::LostProgress(const SaveData& before, const SaveData& after,
                                                  const Allowed& allowed) {
    // Basic and premium levels have counters and object records to compare; the challenge lists,
    // the doodle list included, carry only tried and completed marks.
    std::vector<std::string> out;
    LostInMode(LevelMode::BasicLevel, before.SimpleLevelUnlockArea, after.SimpleLevelUnlockArea,
               before.SimpleLevelTotalCollectedObj, after.SimpleLevelTotalCollectedObj, before.BasicArtLevels,
               after.BasicArtLevels, allowed, out);
    LostInMode(LevelMode::PremiumLevel, before.PremiumLevelUnlockArea, after.PremiumLevelUnlockArea,
               before.PremiumLevelTotalCollectedObj, after.PremiumLevelTotalCollectedObj, before.PremiumLevels,
               after.PremiumLevels, allowed, out);
    LostMarks("EasyChallanges", before.EasyChallanges, after.EasyChallanges, out);
    LostMarks("HardChallanges", before.HardChallanges, after.HardChallanges, out);
    LostMarks("DoodleModeChalleneges", before.DoodleModeChalleneges, after.DoodleModeChalleneges, out);
    // Items are matched by name, not by position, so a reordered list is no loss. A missing entry
    // is reported as gone, even if its earlier count was 0.
    for (const _SpecialItem& was : before.SpecialItemHolder) {
        auto is = std::find_if(after.SpecialItemHolder.begin(), after.SpecialItemHolder.end(),
                               [&](const _SpecialItem& s) { return s.ItemName == was.ItemName; });
        if (is == after.SpecialItemHolder.end()) out.push_back("special item " + was.ItemName + ": its count is gone");
        else if (is->ItemCount < was.ItemCount)
            out.push_back("special item " + was.ItemName + ": " + Change("count", was.ItemCount, is->ItemCount));
    }
    // Only the step from finished back to unfinished is a loss; finishing the tutorial passes.
    if (!before.isTutorial && after.isTutorial) out.push_back("the finished tutorial is to be played again");
    // Each kind of help is cut off at 0 before adding, so a gain in one cannot hide a loss in
    // another. If MGlassHelpCount goes from 3 to 2 while CampassHelpCount goes from 1 to 4, the
    // loss is 1, not -2.
    const int helpsLost = (before.MGlassHelpCount - after.MGlassHelpCount > 0 ? before.MGlassHelpCount - after.MGlassHelpCount : 0) +
                          (before.CampassHelpCount - after.CampassHelpCount > 0 ? before.CampassHelpCount - after.CampassHelpCount : 0) +
                          (before.TimerHelpCout - after.TimerHelpCout > 0 ? before.TimerHelpCout - after.TimerHelpCout : 0);
    if (helpsLost > allowed.helpSpends)
        out.push_back(std::to_string(helpsLost) + " help items went with " + std::to_string(allowed.helpSpends) +
                      " presses of a help button");
    // Compares the net change, so gained lives give a negative number and pass. Going from 5 to 3
    // with one allowed spend is a loss of 2 against 1 and is reported.
    if (before.LifeCount - after.LifeCount > allowed.lifeSpends)
        out.push_back(Change("lives", before.LifeCount, after.LifeCount) + " with " +
                      std::to_string(allowed.lifeSpends) + " presses that may spend one");
    return out;
}

std::vector<std::string> WalkChecks::RecordProblems(const SaveData& record) {
    std::vector<std::string> out;
    CountersAgree(LevelMode::BasicLevel, record.SimpleLevelTotalCollectedObj, record.BasicArtLevels, out);
    CountersAgree(LevelMode::PremiumLevel, record.PremiumLevelTotalCollectedObj, record.PremiumLevels, out);
    return out;
}

std::string WalkChecks::HashProblem(const std::string& storedText) {
    // The pattern ends with the value's opening quote, so adding its length to the match lands on
    // the first character of the hash. It includes the exact spacing after the colon, so a change
    // in how the record is written must be repeated here.
    static const std::string member = "\"hashOfSaveData\": \"";
    // Searches from the end, so the last occurrence of the member is used if the same text also
    // appears earlier.
    const size_t at = storedText.rfind(member);
    if (at == std::string::npos) return "the stored text has no hashOfSaveData";
    const size_t from = at + member.size();
    const size_t to = storedText.find('"', from);
    if (to == std::string::npos) return "the stored hashOfSaveData is not closed";
    const std::string hash = storedText.substr(from, to - from);
    // Cuts out only the characters between the quotes. A text ending in "hashOfSaveData": "ab"} is
    // hashed as one ending in "hashOfSaveData": ""}, with everything else unchanged to the byte.
    const std::string unhashed = storedText.substr(0, from) + storedText.substr(to);
    const std::string expected = Tolm_SaveLoad::HashGenerator(unhashed);
    if (hash != expected) return "the stored hash " + hash + " is not the text's " + expected;
    return "";
}
