// EnableWithDelay: game-time stepped reveal of an array of objects.
#include "game/sequencing/EnableWithDelay.h"

void EnableWithDelay::Start() { StartCoroutine(showItems(delay)); }

eng::Routine EnableWithDelay::showItems(float delay) {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (eng::GameObject* go = objects[i]) go->SetActive(true);
        co_await eng::WaitForSeconds(delay);
    }
}
