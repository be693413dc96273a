// Concent: consent screen start-up, delayed load of scene 1 and the percentage label.
#include "game/flow/Concent.h"

#include "game/flow/LevelDownloads.h"
#include "platform/core/Engine.h"
#include "platform/core/TextFormat.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"

void Concent::Start() {
    eng::Application::SetSleepTimeout(eng::Application::kNeverSleep);
    eng::Application::SetTargetFrameRate(60);
}

void Concent::OnEnable() {
    // While the screen counts down, the level to play arrives (or is decoded) and the main
    // scene is composed, held until its load activates it: the play screen is ready the
    // moment this screen ends.
    LevelDownloads::Prefetch(engine(), "Main");
    engine().Service<eng::SceneManager>().ComposeAhead(1);
    StartCoroutine(loadScene());
}

eng::Routine Concent::loadScene() {
    co_await eng::WaitForSeconds(delay);
    _async = engine().Service<eng::SceneManager>().LoadSceneAsync(1);
}

std::string Concent::PercentText(float fillAmount) {
    return eng::TextFormat::Number(fillAmount * 100, "##") + "%";
}

void Concent::Update() {
    if (!loadingText || !loadingBar) return;
    loadingText->text = PercentText(loadingBar->fillAmount);
}
