// LevelMode: the mode of the level being played (GameManager::_LevelMode) and of the last
// played one (SaveData::levelMode_, stored as its integer value).
#pragma once

enum class LevelMode {
    BasicLevel = 0,    // regular level; challenges run under this mode too
    DoodleLevel = 1,   // every tap costs a move, found objects are coloured in, a start costs a life
    PremiumLevel = 2,  // opened by collecting 100 of its special item
};
