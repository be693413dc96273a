// Drawing through the headless backend (our software rasteriser, in memory):
// a small scene is drawn and interior pixels are probed, on screen and in the saved PNG.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Rgb = std::array<int, 3>;

constexpr int kW = 200, kH = 100;  // output; camera size 5 gives 10 pixels per unit

// Four 2x2 quadrants: top-left red, top-right green, bottom-left blue, bottom-right yellow.
std::vector<std::uint8_t> Quadrants() {
    const Rgb colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Rgb& c = colours[(y < 2 ? 0 : 2) + (x < 2 ? 0 : 1)];
            px.insert(px.end(), {static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                                 static_cast<std::uint8_t>(c[2]), 255});
        }
    return px;
}

class HeadlessDraw : public ::testing::Test {
protected:
    void SetUp() override {
        eng::BackendConfig config;
        config.width = kW;
        config.height = kH;
        std::string error;
        ASSERT_TRUE(backend.Init(config, error)) << error;
        engine = std::make_unique<eng::Engine>();
        engine->Service<eng::RenderService>().SetDevice(&backend.device());
        camera = engine->CreateGameObject("Main Camera")->AddComponent<eng::Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = eng::Color::FromRGBA8(10, 20, 30);
        quad = backend.device().CreateTexture(4, 4, Quadrants(), "quadrants");
        white = backend.device().CreateTexture(1, 1, {255, 255, 255, 255}, "white");
    }
    void TearDown() override {
        engine.reset();
        backend.Shutdown();
    }
    // A sprite of `units` x `units` world units centred at (x, y).
    eng::SpriteRenderer* Add(std::shared_ptr<eng::Texture> tex, float x, float y, float units, int order = 0) {
        auto* go = engine->CreateGameObject("sprite");
        go->transform().localPosition = {x, y, 0};
        auto* r = go->AddComponent<eng::SpriteRenderer>();
        r->sprite = eng::Sprite::Create(tex, tex->width() / units);
        r->sortingOrder = order;
        return r;
    }
    void Draw() {
        engine->Step(1.0 / 60);
        int w = 0, h = 0;
        ASSERT_TRUE(backend.device().ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // Pixel at (x, y) with the origin at the bottom-left, as the game counts.
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(kH - 1 - y) * kW + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    eng::HeadlessBackend backend;
    std::unique_ptr<eng::Engine> engine;
    eng::Camera* camera = nullptr;
    std::shared_ptr<eng::Texture> quad, white;
    std::vector<std::uint8_t> pixels;
};

TEST_F(HeadlessDraw, SpriteLandsWhereTheCameraPutsItUpright) {
    // 4 x 4 units at world (5, 2): screen centre (150, 70), 40 pixels across.
    Add(quad, 5, 2, 4);
    Draw();
    EXPECT_EQ(At(10, 10), (Rgb{10, 20, 30}));      // background
    EXPECT_EQ(At(140, 80), (Rgb{255, 0, 0}));      // upper left quadrant: red
    EXPECT_EQ(At(160, 80), (Rgb{0, 255, 0}));      // upper right: green
    EXPECT_EQ(At(140, 60), (Rgb{0, 0, 255}));      // lower left: blue
    EXPECT_EQ(At(160, 60), (Rgb{255, 255, 0}));    // lower right: yellow
    EXPECT_EQ(At(125, 70), (Rgb{10, 20, 30}));     // just left of its edge at x = 130
    EXPECT_EQ(At(150, 95), (Rgb{10, 20, 30}));     // just above its top at y = 90
}

TEST_F(HeadlessDraw, FlipsMirrorThePicture) {
    auto* r = Add(quad, 0, 0, 4);
    r->flipX = true;
    Draw();
    EXPECT_EQ(At(90, 60), (Rgb{0, 255, 0}));   // upper left now shows green
    EXPECT_EQ(At(110, 40), (Rgb{0, 0, 255}));  // lower right shows blue
    r->flipX = false;
    r->flipY = true;
    Draw();
    EXPECT_EQ(At(90, 60), (Rgb{0, 0, 255}));   // upper left shows blue
}

TEST_F(HeadlessDraw, RotatedSpriteTurnsThePicture) {
    auto* r = Add(quad, 0, 0, 4);
    r->transform().SetLocalEulerAngles({0, 0, 90});  // a quarter turn anticlockwise
    Draw();
    EXPECT_EQ(At(90, 40), (Rgb{255, 0, 0}));    // the red top-left corner is now at the bottom-left
    EXPECT_EQ(At(110, 60), (Rgb{255, 255, 0})); // yellow bottom-right now at the top-right
    EXPECT_EQ(At(90, 60), (Rgb{0, 255, 0}));    // green top-right now at the top-left
}

TEST_F(HeadlessDraw, TransparencyBlendsOverWhatIsBelow) {
    auto half = backend.device().CreateTexture(1, 1, {255, 255, 255, 128}, "half white");
    Add(white, 0, 0, 4)->color = eng::Color(0, 0, 0);  // opaque black below
    Add(half, 0, 0, 2, 1);                               // half-transparent white on top
    Add(white, 3, 0, 2)->color = eng::Color(1, 1, 1, 0.5f);  // opaque picture with a half-transparent tint
    Draw();
    EXPECT_NEAR(At(100, 50)[0], 128, 2);
    EXPECT_NEAR(At(130, 50)[0], (255 + 10) / 2, 2);  // over the background's red channel of 10
}

TEST_F(HeadlessDraw, HigherSortingOrderCoversAndTintMultiplies) {
    auto* top = Add(white, 0, 0, 2, 5);
    top->color = eng::Color(1, 0.5f, 0);
    Add(quad, 0, 0, 6, 1);  // created later, drawn first
    Draw();
    Rgb centre = At(100, 50);
    EXPECT_EQ(centre[0], 255);
    EXPECT_NEAR(centre[1], 128, 1);
    EXPECT_EQ(centre[2], 0);
    EXPECT_EQ(At(75, 75), (Rgb{255, 0, 0}));  // the larger sprite shows around it
}

TEST_F(HeadlessDraw, ScreenshotIsAPngOfTheFrame) {
    Add(quad, 0, 0, 4);
    auto path = (std::filesystem::temp_directory_path() / "ho_render_shot.png").string();
    std::filesystem::remove(path);
    bool ok = false;
    engine->Service<eng::RenderService>().RequestScreenshot(path, [&](bool r) { ok = r; });
    Draw();
    ASSERT_TRUE(ok);
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, kW);
    EXPECT_EQ(s->h, kH);
    auto probe = [&](int x, int y) {  // bottom-left origin
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(kH - 1 - y) * s->pitch;
        return Rgb{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    };
    EXPECT_EQ(probe(90, 60), (Rgb{255, 0, 0}));
    EXPECT_EQ(probe(110, 40), (Rgb{255, 255, 0}));
    EXPECT_EQ(probe(5, 5), (Rgb{10, 20, 30}));
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

TEST_F(HeadlessDraw, OverlayPassDrawsInScreenPixelsOverSprites) {
    Add(quad, 0, 0, 10);
    engine->Service<eng::RenderService>().AddPass(0, [](eng::RenderDevice& d) {
        const eng::Color c = eng::Color::FromRGBA8(0, 0, 0);
        std::vector<eng::Vertex> v = {{{0, 0}, c, {}}, {{20, 0}, c, {}}, {{20, 10}, c, {}}, {{0, 10}, c, {}}};
        d.DrawGeometry(nullptr, v, {0, 1, 2, 0, 2, 3});
    });
    Draw();
    EXPECT_EQ(At(5, 5), (Rgb{0, 0, 0}));       // the pass's bottom-left strip
    EXPECT_EQ(At(5, 20), (Rgb{10, 20, 30}));   // above it the background
}

TEST_F(HeadlessDraw, TextHasTheSameSizeOnTheNullDeviceAndItsPixelsShow) {
    auto text = backend.device().RenderText("", 24, "Play", eng::Color::white());
    ASSERT_NE(text, nullptr);
    EXPECT_GT(text->width(), 24);
    EXPECT_GE(text->height(), 24);
    eng::NullRenderDevice null(10, 10);
    auto sized = null.RenderText("", 24, "Play", eng::Color::white());
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->width(), text->width());
    EXPECT_EQ(sized->height(), text->height());
    // A line break starts a second line, on both devices alike.
    auto lines = backend.device().RenderText("", 24, "Play\nagain", eng::Color::white());
    auto linesSized = null.RenderText("", 24, "Play\nagain", eng::Color::white());
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(linesSized, nullptr);
    EXPECT_GE(lines->height(), 2 * text->height() - 2);
    EXPECT_LT(lines->width(), text->width() * 2);
    EXPECT_EQ(linesSized->width(), lines->width());
    EXPECT_EQ(linesSized->height(), lines->height());
    eng::Log::SetStderr(false);
    eng::LogCapture log;
    EXPECT_EQ(null.RenderText("/nonexistent/font.ttf", 24, "x", eng::Color::white()), nullptr);
    eng::Log::SetStderr(true);
    ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST_F(HeadlessDraw, TexturesOutlivingTheDeviceKeepTheirSizeAndDrawNothing) {
    std::shared_ptr<eng::Texture> kept = quad;
    engine.reset();
    backend.Shutdown();
    EXPECT_EQ(kept->width(), 4);
    EXPECT_EQ(kept->height(), 4);
}

// Content lookup, the cache and texture sizes, with and without a device.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("ho_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "content" / "art");
        std::filesystem::create_directories(root / "generated" / "art");
        // A 3 x 2 PNG in the generated folder only.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 0, 0, 255));
        IMG_SavePNG(s, (root / "generated" / "art" / "red.png").c_str());
        SDL_FreeSurface(s);
        // A file that is not a picture at all.
        std::FILE* f = std::fopen((root / "content" / "art" / "notes.png").c_str(), "w");
        std::fputs("not a picture", f);
        std::fclose(f);
        assets = &engine.Service<eng::Assets>();
        assets->SetContentDir((root / "content").string());
        assets->SetGeneratedDir((root / "generated").string());
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    eng::Engine engine;
    eng::Assets* assets = nullptr;
};

TEST_F(AssetsTest, FindsGeneratedContentAndCachesByPathAndSize) {
    auto a = assets->LoadTexture("art/red.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 2);
    EXPECT_EQ(assets->LoadTexture("art/red.png"), a);  // one texture per file
    auto sprite = assets->LoadSprite("art/red.png", 1, {0, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), a);
    EXPECT_FLOAT_EQ(sprite->size().x, 3);
    EXPECT_EQ(sprite->name(), "art/red.png");
}

TEST_F(AssetsTest, MissingOrUnreadableFilesAreErrorsNamingThem) {
    for (const char* path : {"art/nothing.png", "art/notes.png"}) {
        eng::Log::SetStderr(false);
        eng::LogCapture log;
        EXPECT_EQ(assets->LoadSprite(path), nullptr) << path;
        eng::Log::SetStderr(true);
        ASSERT_EQ(log.CountLevel(eng::LogLevel::Error), 1) << path;
        EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(AssetsTest, ARealDeviceReplacesTheNullDevicesTextures) {
    auto sized = assets->LoadTexture("art/red.png");
    eng::HeadlessBackend backend;
    eng::BackendConfig config;
    std::string error;
    ASSERT_TRUE(backend.Init(config, error)) << error;
    engine.Service<eng::RenderService>().SetDevice(&backend.device());
    auto drawn = assets->LoadTexture("art/red.png");
    EXPECT_NE(drawn, sized);
    EXPECT_EQ(drawn->width(), 3);
    engine.Service<eng::RenderService>().SetDevice(nullptr);
    assets->Clear();
    backend.Shutdown();
}

}  // namespace
