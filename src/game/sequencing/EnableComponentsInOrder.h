// EnableComponentsInOrder: shows a list of scene objects one by one at short real-time
// intervals (so it also runs while the game is paused), then destroys its own object.
// With n objects it lives for n + 2 waits: one before the first object, one after each, and
// one more before it removes itself. The sequence runs once per life of the component.
//
// The scene fills: delayValue, componentsToEnableWithDelay (objects outside this component's
// own object, which is destroyed at the end). Nothing binds to its operations.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class EnableComponentsInOrder : public eng::Component {
public:
    float delayValue = 0.02f;                                            // seconds of real time between steps
    std::vector<eng::Ref<eng::GameObject>> componentsToEnableWithDelay;  // shown in this order
    eng::WaitAwaiter delay = eng::WaitForSecondsRealtime(0.02);          // made from delayValue before the first frame

    // Waits, shows each object followed by a wait, waits once more and destroys the object.
    eng::Routine EnableComponentsInOrderWithDelays();

protected:
    void Start() override;
};
