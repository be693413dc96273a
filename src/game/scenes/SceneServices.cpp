// SceneServices: creation of the ad, remote-configuration and analytics components.
#include "game/scenes/SceneServices.h"

#include "game/ads/AdsRemoteConfigManager.h"
#include "game/ads/MyAdsManager.h"
#include "game/analytics/FirebaseAnalytics.h"
#include "game/hud/SaveNotice.h"
#include "game/scenes/SceneKit.h"
#include "platform/core/GameObject.h"

namespace {

constexpr int kNoticeOrder = 900;  // above every scene's canvases and panels

// The line at the top of the screen, hidden while progress can be saved.
void MakeSaveNotice(eng::Engine& engine) {
    SceneKit kit(engine);
    eng::GameObject* canvas = kit.Canvas("SaveNotice", kNoticeOrder);
    canvas->SetActive(false);
    auto* notice = canvas->AddComponent<SaveNotice>();
    eng::Image* plate = kit.Image(canvas, "Banner", "", {0, -330}, {820, 64}, eng::Color{0.55f, 0.12f, 0.12f, 0.9f},
                                  {0.5f, 1.0f});
    plate->raycastTarget = false;  // taps go through to the game
    notice->banner = plate->gameObject();
    notice->label = kit.Label(plate->gameObject(), "Text", SaveNotice::CannotSaveText, 34, {0, 0}, {800, 56},
                              eng::Color::white());
    plate->gameObject()->SetActive(false);
    canvas->SetActive(true);
}

}  // namespace

void SceneServices::Ensure(eng::Engine& engine, const std::string& appKey) {
    eng::GameObject* config = engine.CreateGameObject("AdsRemoteConfig");
    config->AddComponent<AdsRemoteConfigManager>();
    if (!MyAdsManager::instance) {
        // Filled before it wakes: its start-up reads the key.
        eng::GameObject* ads = engine.CreateGameObject("AdsManager");
        ads->SetActive(false);
        ads->AddComponent<MyAdsManager>()->AppKey = appKey;
        ads->SetActive(true);
    }
    if (!FirebaseAnalytics::instance) engine.CreateGameObject("Analytics")->AddComponent<FirebaseAnalytics>();
    if (!SaveNotice::instance) MakeSaveNotice(engine);
}
