// LoadingManager: background load by name with held-back activation and a progress bar.
#include "game/flow/LoadingManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/SceneManager.h"

void LoadingManager::Start() { StartCoroutine(loadScene()); }

eng::Routine LoadingManager::loadScene() {
    asyncOperation = engine().Service<eng::SceneManager>().LoadSceneAsync(levelName);
    // An unknown scene never loads (the scene manager has logged why): nothing to follow.
    if (!asyncOperation || asyncOperation->failed()) co_return;
    asyncOperation->allowSceneActivation = false;
    while (!asyncOperation->isDone()) {
        float progress = asyncOperation->progress();
        if (loadingBar) loadingBar->fillAmount = progress;
        eng::Log::Info("current progress " + eng::TextFormat::Number(progress));
        if (progress >= kActivateAt) asyncOperation->allowSceneActivation = true;
        co_await eng::NextFrame();
    }
}
