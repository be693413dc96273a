// Pictures decoded ahead: a load takes what a worker decoded (the same pixels, the same
// errors), and what no load takes is kept across the scene change it was started for and
// dropped at the next one. The textures of finished decodes are made after a frame's draw,
// and a load takes those instead of decoding or uploading anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/DecodeAhead.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/SceneManager.h"

namespace {

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("ho_decode_ahead_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "levels/a");
        std::vector<std::uint8_t> rgba(3 * 2 * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 9);
        std::string error;
        for (const char* name : {"picture.png", "area0.png"})
            ASSERT_TRUE(eng::ImageFile::SavePng((root / "levels/a" / name).string(), 3, 2, rgba, error)) << error;
        std::filesystem::create_directories(root / "levels/a/notes.txt");  // a folder entry that is no picture
        assets = &engine.Service<eng::Assets>();
        assets->SetContentDir(root.string());
        assets->SetGeneratedDir("");
        auto& scenes = engine.Service<eng::SceneManager>();
        scenes.AddScene("One", [](eng::Engine&) {});
        scenes.AddScene("Two", [](eng::Engine&) {});
    }
    void TearDown() override {
        eng::DecodeAhead::SceneChanged();
        eng::DecodeAhead::SceneChanged();
        std::filesystem::remove_all(root);
    }
    std::string File(const char* name) const { return (root / "levels/a" / name).string(); }
    // Waits for the workers to finish n decodes (at most a few seconds).
    void WaitForDecodes(size_t n) {
        for (int i = 0; i < 500 && eng::DecodeAhead::Done().size() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(eng::DecodeAhead::Done().size(), n);
    }

    std::filesystem::path root;
    eng::Engine engine;
    eng::Assets* assets = nullptr;
};

TEST_F(DecodeAheadTest, ALoadTakesTheDecodedPictureAndErrorsPassThrough) {
    assets->DecodeFolderAhead("levels/a");
    EXPECT_EQ(eng::DecodeAhead::pending(), 2);  // the two pictures, not the other entry
    eng::DecodedImage ahead, direct;
    std::string error;
    ASSERT_TRUE(eng::ImageFile::Decode(File("picture.png"), ahead, error)) << error;
    ASSERT_TRUE(eng::ImageFile::DecodeFile(File("picture.png"), direct, error)) << error;
    EXPECT_EQ(ahead.width, 3);
    EXPECT_EQ(ahead.rgba, direct.rgba);
    EXPECT_EQ(eng::DecodeAhead::pending(), 1);

    eng::DecodeAhead::Start(File("missing.png"));
    bool ok = true;
    EXPECT_TRUE(eng::DecodeAhead::Take(File("missing.png"), ahead, ok, error));
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "cannot open the file");
}

TEST_F(DecodeAheadTest, UntakenPicturesLastOneSceneChange) {
    auto& scenes = engine.Service<eng::SceneManager>();
    scenes.LoadScene(0);
    assets->DecodeFolderAhead("levels/a");
    scenes.LoadScene(1);  // the change they were started for
    EXPECT_EQ(eng::DecodeAhead::pending(), 2);
    scenes.LoadScene(0);
    EXPECT_EQ(eng::DecodeAhead::pending(), 0);
    assets->DecodeFolderAhead("levels/missing");
    EXPECT_EQ(eng::DecodeAhead::pending(), 0);
}

TEST_F(DecodeAheadTest, AFramesDrawMakesTheTexturesOfFinishedDecodesAndALoadTakesThem) {
    eng::Log::SetStderr(false);  // the missing picture's error
    auto& scenes = engine.Service<eng::SceneManager>();
    scenes.LoadScene(0);
    assets->DecodeFolderAhead("levels/a");
    eng::DecodeAhead::Start(File("missing.png"));
    WaitForDecodes(3);
    engine.Step(1.0 / 60);
    EXPECT_EQ(assets->texturesAhead(), 3);  // the missing one kept as a failure
    EXPECT_EQ(eng::DecodeAhead::pending(), 0);
    const long long decoded = eng::ImageFile::decodedInPlace();
    auto picture = assets->LoadTexture("levels/a/picture.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(assets->texturesAhead(), 2);
    EXPECT_EQ(assets->LoadTexture("levels/a/missing.png"), nullptr);  // no such file: not looked for ahead
    EXPECT_EQ(eng::ImageFile::decodedInPlace(), decoded);
    scenes.LoadScene(1);  // the change they were made for
    EXPECT_EQ(assets->texturesAhead(), 2);
    EXPECT_EQ(assets->LoadTexture("levels/a/picture.png"), picture);  // kept by the cache while held
    scenes.LoadScene(0);
    EXPECT_EQ(assets->texturesAhead(), 0);
    eng::Log::SetStderr(true);
}

}  // namespace
