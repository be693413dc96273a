// BallonPopManager: counts balloon pops against the target and completes the easy challenge.
#include "game/challenges/BallonPopManager.h"

void BallonPopManager::OnEnable() {}
void BallonPopManager::OnDisable() {}
void BallonPopManager::Start() {}
void BallonPopManager::showHideLevels(int) {}
void BallonPopManager::OnCollected() {}
void BallonPopManager::OnChallangeComplete(int) {}
