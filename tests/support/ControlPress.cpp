// ControlPress: the tap pushed into the Input service as the backends push a finger.
#include "support/ControlPress.h"

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

void TapAt(eng::Engine& engine, eng::Vector2 at, const std::function<void()>& stepFrame) {
    for (auto type : {eng::InputEvent::Type::FingerDown, eng::InputEvent::Type::FingerUp}) {
        eng::InputEvent e;
        e.type = type;
        e.position = at;
        engine.Service<eng::Input>().Push(e);
        stepFrame();
    }
}

void PressControl(eng::Engine& engine, eng::GameObject& control, const std::function<void()>& stepFrame) {
    TapAt(engine, eng::RectTransform::Ensure(&control)->ScreenCenter(), stepFrame);
}

}  // namespace testsupport
