// ControlPress: the tap pushed into the Input service as the backends push a finger.
#include "support/ControlPress.h"

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace testsupport {

void PressControl(eng::Engine& engine, eng::GameObject& control, const std::function<void()>& stepFrame) {
    const eng::Vector2 at = eng::RectTransform::Ensure(&control)->ScreenCenter();
    for (auto type : {eng::InputEvent::Type::FingerDown, eng::InputEvent::Type::FingerUp}) {
        eng::InputEvent e;
        e.type = type;
        e.position = at;
        engine.Service<eng::Input>().Push(e);
        stepFrame();
    }
}

}  // namespace testsupport
