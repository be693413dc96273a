// LoadingManager: a loading screen. Loads the scene named `levelName` in the background with
// its activation held back, shows the load's progress on `loadingBar` every frame and lets the
// scene take over once the progress has reached 0.85.
//
// The scene fills: loadingBar, levelName. Nothing binds to its operations.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/ui/Image.h"

class LoadingManager : public eng::Component {
public:
    std::shared_ptr<eng::AsyncOperation> asyncOperation;  // the load in progress
    eng::Ref<eng::Image> loadingBar;                      // shows the load progress
    std::string levelName;                                // name of the scene to load

    // Progress at which the held-back scene is allowed to activate.
    static constexpr float kActivateAt = 0.85f;

    // Starts the load and follows it frame by frame until it reports done.
    eng::Routine loadScene();

protected:
    void Start() override;
};
