// Start order of the gameplay scene's hubs. The engine starts components due in the same
// frame by ascending priority, so the game start (which loads progress, creates the level and
// fills the arrays) runs before the managers that read what it set up. Everything else keeps 0.
#pragma once

namespace StartOrder {
constexpr int GameStart = -100;     // GameStartManager: chooses and creates the level
constexpr int LevelManagers = -50;  // LevelManager, HardChallangeManager: join the level with its record
constexpr int Areas = -40;          // AreaUnloackManager, CameraClamp: read counters and open areas
constexpr int Challenges = -30;     // TimerManager, BallonPopManager, HelpManager
}  // namespace StartOrder
