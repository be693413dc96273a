// GameInitializer: the once-per-process load of the progress that the level manager, the
// gameplay start, the hard challenge and the home menu each start from their own
// InitializeGame(): whichever runs first creates SaveData::Instance and loads it, the others
// find GameManager::Initialized set and do nothing.
// StartUp() is the executable's start-up hook, called once before the first frame: it takes
// the data folder from the settings (--data-dir), opens the preference store there unless it
// is open, sets the state dump (GameManager as JSON) and runs the load.
#pragma once

class GameInitializer {
public:
    static void InitializeGame();
    static void StartUp();
};
