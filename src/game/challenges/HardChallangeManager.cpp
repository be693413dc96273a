// HardChallangeManager: records objects collected in a hard challenge and shows their kind.
#include "game/challenges/HardChallangeManager.h"

void HardChallangeManager::OnEnable() {}
void HardChallangeManager::OnDisable() {}
void HardChallangeManager::Start() {}
void HardChallangeManager::OnCollected(int, int) {}
void HardChallangeManager::InitializeGame() {}
void HardChallangeManager::InitializeAllObjs() {}
void HardChallangeManager::PopulateObjs() {}
