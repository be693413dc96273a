// SpanerDelayManager: builds a screen up in steps by switching on `gameObjects` one after
// another, half a second of game time apart, once per scene start.
//
// The scene fills: gameObjects. Nothing binds to its operations.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SpanerDelayManager : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> gameObjects;  // switched on in this order

    static constexpr float kStep = 0.5f;  // seconds of game time after each object

    // Logs the spawning, then switches each object on and waits kStep.
    eng::Routine SetActiveScrips();

protected:
    void Start() override;
};
