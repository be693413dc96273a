// SaveBounds: clamping of a stored record to what play can produce (see the header).
#include "game/state/SaveBounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "game/state/SaveData.h"

namespace {

// Counts what was changed per member, for one warning each.
class Changes {
public:
    // A value already in range leaves no entry, so an unchanged member gets no text. With 0..4, -5
    // becomes 0 and 9 becomes 4.
    void Value(const std::string& member, int& value, int low, int high) {
        if (value >= low && value <= high) return;
        value = std::clamp(value, low, high);
        auto& c = counts_[member];
        c.values += 1;
        // Holds the range of the last value moved. That matters for totalCollectedItems, whose
        // upper end differs from kind to kind.
        c.range = fmt::format("{}..{}", low, high);
    }
    template <class T>
    void Length(const std::string& member, std::vector<T>& list, size_t length) {
        // The length is an upper limit only; shorter lists stay short here and are filled up by
        // SaveData::PadIndexedArrays().
        if (list.size() <= length) return;
        // Counted before the resize, after which the difference would be 0: 260 elements with a
        // limit of 256 add 4.
        counts_[member].cut += list.size() - length;
        list.resize(length);
    }
    void Name(const std::string& member, std::string& name) {
        if (name.size() <= static_cast<size_t>(SaveBounds::NameLength)) return;
        name.resize(static_cast<size_t>(SaveBounds::NameLength));
        counts_[member].names += 1;
    }
    // Joins the kinds of change to one member into one text, such as "SimpleLevelUnlockArea: 2
    // values out of 0..4 clamped, 1 element past the end dropped". The result is empty when
    // nothing changed.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& [member, c] : counts_) {
            std::vector<std::string> parts;
            if (c.values) parts.push_back(fmt::format("{} value{} out of {} clamped", c.values, c.values > 1 ? "s" : "", c.range));
            if (c.cut) parts.push_back(fmt::format("{} element{} past the end dropped", c.cut, c.cut > 1 ? "s" : ""));
            if (c.names) parts.push_back(fmt::format("{} name{} cut to {} bytes", c.names, c.names > 1 ? "s" : "", SaveBounds::NameLength));
            std::string text = member + ": ";
            for (size_t i = 0; i < parts.size(); ++i) text += (i ? ", " : "") + parts[i];
            out.push_back(text);
        }
        return out;
    }

private:
    struct Count {
        size_t values = 0;  // numbers moved into range
        size_t cut = 0;     // list elements dropped
        size_t names = 0;   // names shortened
        std::string range;  // the range of the numbers
    };
    std::map<std::string, Count> counts_;  // by member, in name order
};

// The member name is the prefix for everything inside, so the changes in all levels of one list
// add up under shared names such as "HardLevels.SpecialItemIndex".
void ClampLevels(Changes& changes, const std::string& member, std::vector<LevelSaveData>& levels) {
    // Cut before the walk, so that dropped levels are neither clamped nor counted.
    changes.Length(member, levels, static_cast<size_t>(SaveData::LevelsPerMode));
    for (LevelSaveData& level : levels) {
        changes.Length(member + ".allObjs", level.allObjs, static_cast<size_t>(SaveBounds::KindsPerLevel));
        // One allowance for all kinds of the level together. With kinds of 200 and 100 objects,
        // the first keeps 200 and leaves 56, the second is cut to 56, and later kinds are emptied.
        size_t room = static_cast<size_t>(SaveBounds::ObjectsPerLevel);
        for (CollectableObjs& kind : level.allObjs) {
            changes.Name(member + ".allObjs._typeName", kind._typeName);
            changes.Length(member + ".allObjs.AllObjs", kind.AllObjs, room);
            // Uses the size after the cut, which is at most room, so the unsigned subtraction
            // cannot wrap below 0.
            room -= kind.AllObjs.size();
            // Has to follow the cut, because the upper end is the number of objects left: a kind
            // cut from 100 to 56 with a count of 80 ends at 56.
            changes.Value(member + ".allObjs.totalCollectedItems", kind.totalCollectedItems, 0,
                          static_cast<int>(kind.AllObjs.size()));
        }
        changes.Length(member + ".SpecialItemIndex", level.SpecialItemIndex,
                       static_cast<size_t>(SaveBounds::SpecialItemsPerLevel));
    }
}

}  // namespace

std::vector<std::string> SaveBounds::Clamp(SaveData& r) {
    Changes changes;
    // The pairs hold pointers into the record, so Value() changes the members themselves and not
    // copies.
    for (auto [member, value] : {std::pair<const char*, int*>{"MGlassHelpCount", &r.MGlassHelpCount},
                                 {"CampassHelpCount", &r.CampassHelpCount},
                                 {"TimerHelpCout", &r.TimerHelpCout},
                                 {"Coins", &r.Coins},
                                 {"LifeCount", &r.LifeCount}})
        changes.Value(member, *value, 0, CountCeiling);

    const size_t levels = static_cast<size_t>(SaveData::LevelsPerMode);
    for (auto [member, array, high] :
         {std::tuple<const char*, std::vector<int>*, int>{"SimpleLevelUnlockArea", &r.SimpleLevelUnlockArea, AreasPerLevel},
          {"PremiumLevelUnlockArea", &r.PremiumLevelUnlockArea, AreasPerLevel},
          {"SimpleLevelTotalCollectedObj", &r.SimpleLevelTotalCollectedObj, ObjectsPerLevel},
          {"PremiumLevelTotalCollectedObj", &r.PremiumLevelTotalCollectedObj, ObjectsPerLevel},
          {"DoodleArtLevelTotalCollectedObj", &r.DoodleArtLevelTotalCollectedObj, ObjectsPerLevel},
          {"DoodleArtMaxMoves", &r.DoodleArtMaxMoves, CountCeiling}}) {
        // Cutting first keeps dropped elements from being reported as clamped values as well.
        changes.Length(member, *array, levels);
        for (int& v : *array) changes.Value(member, v, 0, high);
    }

    ClampLevels(changes, "BasicArtLevels", r.BasicArtLevels);
    ClampLevels(changes, "DoodleArtLevels", r.DoodleArtLevels);
    ClampLevels(changes, "PremiumLevels", r.PremiumLevels);
    ClampLevels(changes, "HardLevels", r.HardLevels);

    // The challenge lists are only cut; the fields of their entries are left as they were read.
    changes.Length("EasyChallanges", r.EasyChallanges, static_cast<size_t>(SaveData::ChallengesPerKind));
    changes.Length("HardChallanges", r.HardChallanges, static_cast<size_t>(SaveData::ChallengesPerKind));
    changes.Length("DoodleModeChalleneges", r.DoodleModeChalleneges, static_cast<size_t>(SaveData::DoodleLevels));

    changes.Length("SpecialItemHolder", r.SpecialItemHolder, static_cast<size_t>(SpecialItemKinds));
    for (_SpecialItem& item : r.SpecialItemHolder) {
        changes.Name("SpecialItemHolder.ItemName", item.ItemName);
        changes.Value("SpecialItemHolder.ItemCount", item.ItemCount, 0, CountCeiling);
    }
    return changes.Texts();
}
