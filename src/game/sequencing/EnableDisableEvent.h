// EnableDisableEvent: raises the scene-bound event `Enable` each time the component is
// enabled and `Disable` each time it is disabled.
//
// The scene fills: the calls of Enable and Disable. Nothing binds to its operations.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

class EnableDisableEvent : public eng::Component {
public:
    eng::SceneEvent Enable;   // raised when the component is enabled
    eng::SceneEvent Disable;  // raised when the component is disabled

protected:
    void OnEnable() override;
    void OnDisable() override;
};
