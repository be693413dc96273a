// ControlPress: a player's tap on a UI control in a test: a finger put down and lifted at
// the control's centre on the screen, one frame for each edge.
#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace testsupport {

// Taps the centre of control; stepFrame runs one frame of the test's engine.
void PressControl(eng::Engine& engine, eng::GameObject& control, const std::function<void()>& stepFrame);

}  // namespace testsupport
