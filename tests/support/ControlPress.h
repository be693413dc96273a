// ControlPress: a player's tap on a UI control in a test: a finger put down and lifted at
// the control's centre on the screen, one frame for each edge.
#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"

namespace testsupport {

// A finger put down at `at` for one frame and lifted on the next; stepFrame runs one frame.
void TapAt(eng::Engine& engine, eng::Vector2 at, const std::function<void()>& stepFrame);

// Taps the centre of control; stepFrame runs one frame of the test's engine.
void PressControl(eng::Engine& engine, eng::GameObject& control, const std::function<void()>& stepFrame);

}  // namespace testsupport
