// One headless frame of 2,000 sprites at 1080x1920: the engine's frame work (every sprite
// moved by a component) and the drawing (sort, vertices, SDL software rasterising) timed
// apart.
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

namespace {

constexpr int kSprites = 2000;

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
        engine->Step(1.0 / 60);  // starts
    }
    ~Scene() {
        engine.reset();
        backend.Shutdown();
    }
};

// Frame logic only: no device is set, so the Render phase draws nothing.
void BM_FrameUpdate2000(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.engine->Step(1.0 / 60);
    state.SetLabel("engine Step, 2000 sprites with an Update each");
}
BENCHMARK(BM_FrameUpdate2000)->Unit(benchmark::kMillisecond);

// Drawing only: clear, sorted sprite pass and present on the 1080x1920 software surface.
void BM_FrameDraw2000(benchmark::State& state) {
    Scene scene(true);
    auto& rs = scene.engine->Service<eng::RenderService>();
    for (auto _ : state) rs.DrawFrame();
    state.SetLabel("RenderService::DrawFrame, 2000 sprites 64x64 px at 1080x1920");
}
BENCHMARK(BM_FrameDraw2000)->Unit(benchmark::kMillisecond);

// The vertex work of the sprite pass without rasterising (a device that draws nothing).
void BM_SpritePassNoRaster2000(benchmark::State& state) {
    Scene scene(false);
    auto& rs = scene.engine->Service<eng::RenderService>();
    eng::Camera* cam = eng::Camera::main();
    for (auto _ : state) rs.DrawSprites(rs.device(), *cam);
    state.SetLabel("gather, sort and build vertices only");
}
BENCHMARK(BM_SpritePassNoRaster2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
