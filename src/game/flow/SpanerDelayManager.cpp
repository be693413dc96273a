// SpanerDelayManager: switches scene objects on one by one, half a second apart.
#include "game/flow/SpanerDelayManager.h"

#include "platform/core/Log.h"

void SpanerDelayManager::Start() { StartCoroutine(SetActiveScrips()); }

eng::Routine SpanerDelayManager::SetActiveScrips() {
    eng::Log::Info("Spawning objects");
    for (size_t i = 0; i < gameObjects.size(); ++i) {
        if (eng::GameObject* go = gameObjects[i]) go->SetActive(true);
        co_await eng::WaitForSeconds(kStep);
    }
}
