// EnableWithDelay: shows an array of scene objects one by one, the first at once and each
// further one `delay` seconds of game time after the previous (so a paused game holds the
// sequence). Runs once per life of the component and stays in the scene afterwards.
//
// The scene fills: objects, delay. Nothing binds to its operations.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class EnableWithDelay : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> objects;  // shown in this order
    float delay = 0.2f;                              // seconds of game time after each object

    // Shows each object, then waits `delay` seconds of game time.
    eng::Routine showItems(float delay);

protected:
    void Start() override;
};
