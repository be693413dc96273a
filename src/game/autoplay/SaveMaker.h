// SaveMaker: late saves for the player walk and its tests (--make-save KIND). It changes
// the loaded record the way play would have left it and stores it through Tolm_SaveLoad, so
// the text, its hash and the level records are exactly what the game writes:
//   all-basic-done  every basic level completed (the finds that complete it, every special
//                   item picked up), the tutorial over, the premium levels' items collected;
//   half-stars      the first half of the basic levels completed, the next one half found,
//                   each premium level's item at half the count that opens it;
//   out-of-lives    basic level 0 completed and no lives left for the doodle levels.
// The level records are made from the level templates themselves (their kinds and objects).
#pragma once

#include <string>

namespace eng {
class Engine;
}

class SaveMaker {
public:
    static constexpr const char* Kinds = "all-basic-done, half-stars, out-of-lives";

    static bool Known(const std::string& kind);
    // Makes the named save in SaveData::Instance and stores it; false with error set when
    // the kind is unknown or the content cannot be read.
    static bool Make(eng::Engine& engine, const std::string& kind, std::string& error);
};
