// SaveBounds: the range of every stored number and the length of every stored list that play
// can produce, applied to a record read from storage. A hashed record is still only text
// someone may have written: a count at the int limit would wrap at the next find, negative
// lives or helps would be kept, an area below 0 leaves a level with nothing to tap, and huge
// lists would be written back whole after every find. Values outside their range are moved
// to its nearer end, lists cut to their length; each member changed is named in one warning.
// The level mode and the last played level are matched against the content where a level
// starts, not here.
#pragma once

#include <string>
#include <vector>

class SaveData;

class SaveBounds {
public:
    static constexpr int CountCeiling = 1000000;    // helps, lives, coins, special items, moves
    static constexpr int AreasPerLevel = 4;         // unlock area 0..3 while playing, 4 = completed
    static constexpr int KindsPerLevel = 16;        // kinds of hidden objects in one level
    static constexpr int ObjectsPerLevel = 256;     // hidden objects in one level, all kinds together
    static constexpr int SpecialItemsPerLevel = 64; // special items one level can hold
    static constexpr int SpecialItemKinds = 64;     // entries of the special item counts
    static constexpr int NameLength = 64;           // bytes of a kind's or a special item's name

    // Clamps record in place; one text per member that had to change ("LifeCount: 1 value
    // out of 0..1000000 clamped").
    static std::vector<std::string> Clamp(SaveData& record);
};
