// TiledPicture: tiles are read only once the camera comes near them, a replaced scene lets
// every one go, and the tiles together draw exactly what the whole picture draws.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TiledPicture.h"
#include "platform/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// A 12 x 9 picture of random opaque colours, one texel per world unit, cut into 3 x 3 tiles
// of 4 x 3 texels: "whole.png" and "tiles/ROW_COLUMN.png".
constexpr int kPicW = 12, kPicH = 9, kColumns = 3, kRows = 3;
constexpr int kOutW = 120, kOutH = 90;

void SavePng(const fs::path& path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
}

class TiledPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ho_tiled_picture_" + std::to_string(::getpid()));
        fs::create_directories(root / "tiles");
        std::mt19937 rng(7);
        std::vector<std::uint8_t> whole(static_cast<size_t>(kPicW) * kPicH * 4);
        for (size_t i = 0; i < whole.size(); ++i) whole[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(rng());
        SavePng(root / "whole.png", kPicW, kPicH, whole);
        const int tw = kPicW / kColumns, th = kPicH / kRows;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                std::vector<std::uint8_t> tile;
                for (int y = 0; y < th; ++y) {
                    auto from = whole.begin() + ((r * th + y) * kPicW + c * tw) * 4;
                    tile.insert(tile.end(), from, from + tw * 4);
                }
                SavePng(root / "tiles" / (std::to_string(r) + "_" + std::to_string(c) + ".png"), tw, th, tile);
            }

        eng::BackendConfig config;
        config.width = kOutW;
        config.height = kOutH;
        std::string error;
        ASSERT_TRUE(backend.Init(config, error)) << error;
        engine = std::make_unique<eng::Engine>();
        engine->Service<eng::RenderService>().SetDevice(&backend.device());
        assets = &engine->Service<eng::Assets>();
        assets->SetContentDir(root.string());
        assets->SetGeneratedDir("");
    }
    void TearDown() override {
        engine.reset();
        backend.Shutdown();
        fs::remove_all(root);
    }

    eng::Camera* AddCamera(eng::Engine& e, float size, float x, float y) {
        auto* go = e.CreateGameObject("Main Camera");
        go->transform().localPosition = {x, y, -10};
        auto* cam = go->AddComponent<eng::Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    eng::TiledPicture* AddPicture(eng::Engine& e, float margin) {
        auto* p = e.CreateGameObject("Picture")->AddComponent<eng::TiledPicture>();
        p->folder = "tiles";
        p->columns = kColumns;
        p->rows = kRows;
        p->size = {kPicW, kPicH};
        p->margin = margin;
        return p;
    }
    std::vector<std::uint8_t> Frame() {
        engine->Step(1.0 / 60);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(backend.device().ReadPixels(px, w, h));
        return px;
    }

    fs::path root;
    eng::HeadlessBackend backend;
    std::unique_ptr<eng::Engine> engine;
    eng::Assets* assets = nullptr;
};

TEST_F(TiledPictureTest, ATileIsReadOnlyOnceTheCameraComesNearIt) {
    // The view: 2.67 x 2 units round (-4, 3), inside the top-left tile (x -6 to -2, y 1.5 to
    // 4.5), 0.67 from the next tile to the right and 0.5 from the one below.
    eng::Camera* cam = AddCamera(*engine, 1, -4, 3);
    eng::TiledPicture* picture = AddPicture(*engine, 0.4f);
    Frame();
    EXPECT_EQ(picture->loadedTileCount(), 1);
    EXPECT_NE(picture->tile(0, 0), nullptr);
    EXPECT_EQ(assets->cachedTextureCount(), 1);  // nothing else was decoded

    // A wider margin takes in the neighbours the view nearly touches.
    picture->margin = 0.7f;
    Frame();
    EXPECT_EQ(picture->loadedTileCount(), 4);
    EXPECT_NE(picture->tile(1, 1), nullptr);
    EXPECT_EQ(picture->tile(2, 2), nullptr);

    // Panning to the bottom-right corner reads its tiles and keeps the ones already read.
    cam->transform().localPosition = {4, -3, -10};
    Frame();
    EXPECT_NE(picture->tile(2, 2), nullptr);
    EXPECT_NE(picture->tile(0, 0), nullptr);
    EXPECT_EQ(picture->tile(0, 2), nullptr);
    EXPECT_EQ(assets->cachedTextureCount(), picture->loadedTileCount());
}

TEST_F(TiledPictureTest, AReplacedSceneLetsEveryTileGo) {
    std::vector<std::weak_ptr<eng::Texture>> seen;
    auto& scenes = engine->Service<eng::SceneManager>();
    scenes.AddScene("Level", [this](eng::Engine& e) {
        AddCamera(e, 6, 0, 0);  // the whole picture
        AddPicture(e, 0);
    });
    scenes.AddScene("Menu", [this](eng::Engine& e) { AddCamera(e, 6, 0, 0); });
    scenes.LoadScene(0);
    Frame();
    eng::TiledPicture* picture = engine->FindObjectsOfType<eng::TiledPicture>().front();
    ASSERT_EQ(picture->loadedTileCount(), kColumns * kRows);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) seen.push_back(picture->tile(r, c));

    scenes.LoadScene(1);
    Frame();
    for (const auto& t : seen) EXPECT_TRUE(t.expired());
    EXPECT_EQ(assets->cachedTextureCount(), 0);
}

TEST_F(TiledPictureTest, TilesDrawTheSamePixelsAsTheWholePicture) {
    struct Case {
        const char* what;
        float size, x, y;
    };
    // Views whose pixel centres fall on no texel edge exactly: there the whole picture's texel
    // is a matter of rounding, not of tiling.
    const Case cases[] = {
        {"whole picture, 10 pixels a texel", 4.5f, 0, 0},
        {"magnified 3.7 times, seams off the pixel grid", 12.16f, 0.37f, -0.21f},
        {"close up on a corner where four tiles meet", 1.3f, 2.05f, 1.55f},
        {"minified to 0.6 pixels a texel", 77.3f, 2.9f, 1.7f},
        {"partly off the picture", 5.1f, 5.3f, -3.1f},
    };
    eng::Camera* cam = AddCamera(*engine, 1, 0, 0);
    eng::TiledPicture* tiled = AddPicture(*engine, 0);
    auto* whole = engine->CreateGameObject("Whole")->AddComponent<eng::SpriteRenderer>();
    whole->sprite = assets->LoadSprite("whole.png", 1);  // one texel per unit: 12 x 9 units
    ASSERT_NE(whole->sprite, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cam->orthographicSize = c.size;
        cam->transform().localPosition = {c.x, c.y, -10};
        whole->SetEnabled(true);
        tiled->SetEnabled(false);
        std::vector<std::uint8_t> expected = Frame();
        whole->SetEnabled(false);
        tiled->SetEnabled(true);
        std::vector<std::uint8_t> drawn = Frame();
        ASSERT_EQ(drawn.size(), expected.size());
        size_t differ = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != expected[i];
        EXPECT_EQ(differ, 0u);
    }
}

}  // namespace
