// EnableComponentsInOrder: real-time stepped reveal that removes its own object when done.
#include "game/sequencing/EnableComponentsInOrder.h"

#include "platform/core/Engine.h"

// Start rebuilds the shared wait from delayValue, then a coroutine awaits that same object at
// every step.
void EnableComponentsInOrder::Start() {
    delay = eng::WaitForSecondsRealtime(delayValue);
    StartCoroutine(EnableComponentsInOrderWithDelays());
}

eng::Routine EnableComponentsInOrder::EnableComponentsInOrderWithDelays() {
    co_await delay;
    for (size_t i = 0; i < componentsToEnableWithDelay.size(); ++i) {
        // An empty entry is skipped but its wait still runs, so later objects keep their timing.
        if (eng::GameObject* go = componentsToEnableWithDelay[i]) go->SetActive(true);
        co_await delay;
    }
    co_await delay;
    engine().Destroy(gameObject());
}
