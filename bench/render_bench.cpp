// One headless frame of 2,000 sprites and 100 UI elements (80 images, 20 labels) at
// 1080x1920: the engine's frame work (every sprite moved by a component) and the drawing
// (sort, vertices, canvas pass, software rasterising) timed apart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kUiImages = 80;
constexpr int kUiLabels = 20;

class Drift : public eng::Component {
public:
    float speed = 0.1f;  // world units per frame step
protected:
    void Update() override {
        auto& p = transform().localPosition;
        p.x += speed * 0.016f;
        if (p.x > 5) p.x = -5;
    }
};

struct Scene {
    eng::HeadlessBackend backend;
    std::unique_ptr<eng::Engine> engine;

    explicit Scene(bool withDevice) {
        eng::BackendConfig config;
        config.width = 1080;
        config.height = 1920;
        std::string error;
        if (!backend.Init(config, error)) throw std::runtime_error(error);
        engine = std::make_unique<eng::Engine>();
        auto& rs = engine->Service<eng::RenderService>();
        rs.SetOutputSize(1080, 1920);
        if (withDevice) rs.SetDevice(&backend.device());
        engine->CreateGameObject("Main Camera")->AddComponent<eng::Camera>()->orthographicSize = 10;
        eng::Random::InitState(7);
        std::vector<std::shared_ptr<eng::Sprite>> sprites;
        for (int t = 0; t < 8; ++t) {
            std::vector<std::uint8_t> px(64 * 64 * 4, static_cast<std::uint8_t>(30 * t));
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
            sprites.push_back(eng::Sprite::Create(backend.device().CreateTexture(64, 64, px, "t" + std::to_string(t)),
                                                  64));
        }
        for (int i = 0; i < kSprites; ++i) {
            auto* go = engine->CreateGameObject("s");
            go->transform().localPosition = {eng::Random::Range(-5.0f, 5.0f), eng::Random::Range(-10.0f, 10.0f), 0};
            auto* r = go->AddComponent<eng::SpriteRenderer>();
            r->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
            r->sortingOrder = eng::Random::Range(0, 4);
            go->AddComponent<Drift>();
        }
        // A HUD: a strip of icons, panels and counters over the picture.
        eng::GameObject* canvas = engine->CreateGameObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        for (int i = 0; i < kUiImages + kUiLabels; ++i) {
            eng::GameObject* go = engine->CreateGameObject("ui", canvas);
            auto* rt = eng::RectTransform::Ensure(go);
            rt->sizeDelta = {120, 60};
            rt->SetAnchoredPosition({static_cast<float>((i % 8) * 130 - 455), static_cast<float>((i / 8) * 140 - 840)});
            if (i < kUiImages) {
                go->AddComponent<eng::Image>()->color = eng::Color(0.2f, 0.4f, 0.8f, 0.8f);
            } else {
                auto* text = go->AddComponent<eng::Text>();
                text->text = std::to_string(i) + " / 100";
                text->fontSize = 36;
            }
        }
        engine->Step(1.0 / 60);  // starts
    }
    ~Scene() {
        engine.reset();
        backend.Shutdown();
    }
};

// Frame logic only: no device is set, so the Render phase draws nothing.
void BM_FrameUpdate(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.engine->Step(1.0 / 60);
    state.SetLabel("engine Step, 2000 sprites with an Update each, 100 UI elements");
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMillisecond);

// Drawing only: clear, sorted sprite pass and present on the 1080x1920 software surface.
void BM_FrameDraw(benchmark::State& state) {
    Scene scene(true);
    auto& rs = scene.engine->Service<eng::RenderService>();
    for (auto _ : state) rs.DrawFrame();
    state.SetLabel("RenderService::DrawFrame, 2000 sprites 64x64 px and 100 UI elements at 1080x1920");
}
BENCHMARK(BM_FrameDraw)->Unit(benchmark::kMillisecond);

// The vertex work of the sprite pass without rasterising (a device that draws nothing).
void BM_SpritePassNoRaster(benchmark::State& state) {
    Scene scene(false);
    auto& rs = scene.engine->Service<eng::RenderService>();
    eng::Camera* cam = eng::Camera::main();
    for (auto _ : state) rs.DrawSprites(rs.device(), *cam);
    state.SetLabel("gather, sort and build vertices only");
}
BENCHMARK(BM_SpritePassNoRaster)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
