// WalkChecks: what the player walk asserts about the stored progress record after every
// action. Progress once stored never goes away by itself: finds and open areas of a level
// drop only when that level's own restart was asked for; completion, tried marks, picked-up
// special items and special-item counts never drop; help items and lives drop only by what
// the walk pressed that spends them. Inside one record the counters agree with the object
// records, no basic level's record is a gap, and the stored text carries the hash of itself.
// Each problem is one line naming the level or member, for the walk's failure report.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/state/LevelMode.h"

class SaveData;

class WalkChecks {
public:
    // What the actions since the last check may have spent or reset.
    struct Allowed {
        std::vector<std::pair<LevelMode, int>> restarts;  // levels whose own restart was pressed
        int helpSpends = 0;                               // presses of a help button
        int lifeSpends = 0;                               // presses that may start or restart a doodle level
    };

    // Progress that the step from before to after lost.
    static std::vector<std::string> LostProgress(const SaveData& before, const SaveData& after,
                                                 const Allowed& allowed);
    // Contradictions inside one record.
    static std::vector<std::string> RecordProblems(const SaveData& record);
    // The stored text's hashOfSaveData is the SHA-256 of the same text with that member
    // empty; an empty string when it holds, else what is wrong.
    static std::string HashProblem(const std::string& storedText);
};
