// Assets across scene loads: the pictures of a replaced scene leave the cache, those still
// shown by objects kept across the load (or held elsewhere) stay and are not read again.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Assets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"

namespace {

class AssetsReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("ho_assets_release_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "art");
        for (const char* name : {"level", "menu", "shared", "kept"}) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
            IMG_SavePNG(s, (root / "art" / (std::string(name) + ".png")).c_str());
            SDL_FreeSurface(s);
        }
        assets = &engine.Service<eng::Assets>();
        assets->SetContentDir(root.string());
        assets->SetGeneratedDir("");
        auto& scenes = engine.Service<eng::SceneManager>();
        // Scene 0 shows the level, a picture the next scene shows too, and one on a kept object.
        scenes.AddScene("Level", [this](eng::Engine& e) {
            Show(e, "art/level.png");
            Show(e, "art/shared.png");
            e.DontDestroyOnLoad(Show(e, "art/kept.png"));
        });
        scenes.AddScene("Menu", [this](eng::Engine& e) {
            Show(e, "art/menu.png");
            Show(e, "art/shared.png");
        });
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    eng::GameObject* Show(eng::Engine& e, const std::string& path) {
        eng::GameObject* go = e.CreateGameObject(path);
        go->AddComponent<eng::SpriteRenderer>()->sprite = assets->LoadSprite(path);
        return go;
    }

    std::filesystem::path root;
    eng::Engine engine;
    eng::Assets* assets = nullptr;
};

TEST_F(AssetsReleaseTest, ReplacedSceneLeavesOnlyWhatIsStillShown) {
    auto& scenes = engine.Service<eng::SceneManager>();
    scenes.LoadScene(0);
    std::weak_ptr<eng::Texture> level = assets->LoadTexture("art/level.png");
    std::shared_ptr<eng::Texture> kept = assets->LoadTexture("art/kept.png");
    std::shared_ptr<eng::Sprite> keptSprite = assets->LoadSprite("art/kept.png");
    kept.reset();
    keptSprite.reset();
    EXPECT_EQ(assets->cachedTextureCount(), 3);

    scenes.LoadScene(1);
    EXPECT_TRUE(level.expired());  // nothing but the cache held it
    EXPECT_EQ(assets->cachedTextureCount(), 3);  // kept, shared and menu
    // The kept object still shows the very sprite the cache hands out.
    eng::GameObject* keptObject = engine.FindObjectsOfType<eng::SpriteRenderer>().front()->gameObject();
    ASSERT_EQ(keptObject->name, "art/kept.png");
    EXPECT_EQ(assets->LoadSprite("art/kept.png"), keptObject->GetComponent<eng::SpriteRenderer>()->sprite);

    // A texture held outside the cache survives a load while its unheld sprite goes.
    std::shared_ptr<eng::Texture> menu = assets->LoadTexture("art/menu.png");
    std::weak_ptr<eng::Sprite> menuSprite = assets->LoadSprite("art/menu.png");
    scenes.LoadScene(0);
    EXPECT_TRUE(menuSprite.expired());
    EXPECT_EQ(assets->LoadTexture("art/menu.png"), menu);
    EXPECT_EQ(assets->ReleaseUnused(), 0);  // everything left is held: shown or kept by this test
}

}  // namespace
