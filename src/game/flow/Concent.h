// Concent: the consent screen. Keeps the screen awake at 60 frames per second, waits `delay`
// seconds of game time after each enable and then loads scene 1 in the background; every frame
// it shows the fill amount of `loadingBar` as a whole percentage in `loadingText`. Scene 1 is
// composed ahead while it counts down (SceneManager::ComposeAhead), so the load that follows
// only brings it to life.
//
// The scene fills: delay, loadingText, loadingBar (and animates the bar's fill amount itself).
// Nothing binds to its operations.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/scene/AsyncOperation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Concent : public eng::Component {
public:
    float delay = 0;                              // seconds of game time before scene 1 starts loading
    eng::Ref<eng::Text> loadingText;              // shows the percentage
    eng::Ref<eng::Image> loadingBar;              // its fill amount is the percentage shown
    std::shared_ptr<eng::AsyncOperation> _async;  // the load of scene 1, once started

    // Waits `delay` seconds of game time, then starts loading scene 1 (activates when loaded).
    eng::Routine loadScene();

    // The text shown for a fill amount: "##" of fill x 100 followed by "%" (0 gives "%").
    static std::string PercentText(float fillAmount);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};
