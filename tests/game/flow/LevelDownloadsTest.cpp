// Level downloads: the folder a scene load will read (the menu's choice, the resumed level,
// the challenges' lists), and a main-scene load held until a fetcher says that folder is in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "game/flow/LevelDownloads.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/storage/ContentDownloads.h"

namespace {

// Checks which level folder a scene load depends on and how that dependency holds the load back.
// The first test calls the folder lookup directly, with no scene booted, and varies the scene
// name, the GameManager singleton and the SaveData record. The other two boot the marker scenes,
// install the hold on the engine and step frames by hand. There a pair of fetcher callbacks plays
// the download: one is asked for a folder, the other answers whether it is in.
class LevelDownloadsTest : public ScreenFlowTest {
protected:
    // A new record per test keeps a stored level from leaking into the next one; the base class
    // has already made the process state and the engine.
    LevelDownloadsTest() { SaveData::Instance = std::make_shared<SaveData>(); }
};

TEST_F(LevelDownloadsTest, NamesTheFolderTheSceneWillPlay) {
    struct Case {
        const char* what;
        const char* scene;
        bool chosen;          // picked in the menu
        bool afterChallenge;  // the scene before was a challenge
        LevelMode mode;
        int number;
        LevelMode storedMode;
        int storedNumber;
        // Two digits, zero-padded, so level 3 gives 03; empty means the scene needs no folder.
        const char* folder;
    };
    const Case cases[] = {
        {"a basic level picked", "Main", true, false, LevelMode::BasicLevel, 3, LevelMode::BasicLevel, 7, "levels/basic/03"},
        {"a premium level picked", "Main", true, false, LevelMode::PremiumLevel, 12, LevelMode::BasicLevel, 7, "levels/premium/12"},
        {"a doodle level picked", "Main", true, false, LevelMode::DoodleLevel, 0, LevelMode::BasicLevel, 7, "levels/doodle/00"},
        {"a start resumes the last level", "Main", false, false, LevelMode::BasicLevel, 0, LevelMode::PremiumLevel, 4, "levels/premium/04"},
        {"nothing played yet", "Main", false, false, LevelMode::BasicLevel, 0, LevelMode::BasicLevel, -1, "levels/basic/00"},
        {"back from a challenge", "Main", true, true, LevelMode::BasicLevel, 2, LevelMode::BasicLevel, 5, "levels/basic/05"},
        {"back from a challenge, nothing played", "Main", true, true, LevelMode::BasicLevel, 2, LevelMode::BasicLevel, -1, "levels/basic/00"},
        {"a stored doodle level is no resume", "Main", false, false, LevelMode::BasicLevel, 0, LevelMode::DoodleLevel, 3, "levels/basic/00"},
        {"the balloon challenge", "EasyChallenge", true, false, LevelMode::BasicLevel, 6, LevelMode::BasicLevel, 1, "levels/balloon/06"},
        {"the hard challenge", "HardChallenge", true, false, LevelMode::BasicLevel, 9, LevelMode::BasicLevel, 1, "levels/hard/09"},
        {"the consent screen reads no level", "Consent", true, false, LevelMode::BasicLevel, 1, LevelMode::BasicLevel, 1, ""},
    };
    // GameManager is one object across the rows, so each row sets all six inputs and nothing
    // carries over. In the row back from a challenge the pick is basic 2 but the stored number 5
    // wins, giving levels/basic/05; a stored -1 means nothing was played and falls back to 00.
    for (const Case& c : cases) {
        GameManager& gm = *GameManager::Instance();
        gm.PlayUserChoiseLevel = c.chosen;
        gm.isChallageMode = c.afterChallenge;
        gm._LevelMode = c.mode;
        gm.currentLevelNo = c.number;
        SaveData::Instance->levelMode_ = c.storedMode;
        SaveData::Instance->LastplayedLevelnum = c.storedNumber;
        EXPECT_EQ(LevelDownloads::FolderFor(c.scene), c.folder) << c.what;
    }
}

TEST_F(LevelDownloadsTest, TheMainSceneWaitsForItsLevelFolder) {
    std::vector<std::string> asked;
    std::set<std::string> ready;
    eng::ContentDownloads::SetFetcher({[&](const std::string& f) { asked.push_back(f); },
                                       [&](const std::string& f) { return ready.count(f) > 0; }});
    Boot([](eng::Engine&) {});
    LevelDownloads::Install(engine);
    GameManager::Instance()->PlayUserChoiseLevel = true;
    GameManager::Instance()->currentLevelNo = 2;

    auto load = scenes().LoadSceneAsync("Main");
    // Long enough for an unheld load to finish, so staying on scene 0 at progress 0.9 shows a hold
    // and not a slow load.
    Frames(30);
    EXPECT_EQ(activeScene(), 0) << "activated before its level arrived";
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "levels/basic/02");

    // The fetcher reads this set by reference, so the very next frame sees the folder and must
    // activate the scene.
    ready.insert("levels/basic/02");
    Frames(1);
    EXPECT_EQ(activeScene(), 1);
    EXPECT_TRUE(load->isDone());
}

TEST_F(LevelDownloadsTest, ScenesWithoutALevelAndTheDesktopAreNotHeld) {
    Boot([](eng::Engine&) {});
    LevelDownloads::Install(engine);
    auto main = scenes().LoadSceneAsync("Main");  // no fetcher: everything is on disk
    Frames(scenes().loadFrames() + 1);
    EXPECT_TRUE(main->isDone());

    // This fetcher never reports a folder ready, so a scene that needed one would stay held;
    // finishing on time shows that Easy needs none.
    eng::ContentDownloads::SetFetcher({[](const std::string&) {}, [](const std::string&) { return false; }});
    auto easy = scenes().LoadSceneAsync("Easy");  // the fixture's marker scene reads no level
    Frames(scenes().loadFrames() + 1);
    EXPECT_TRUE(easy->isDone());
}

}  // namespace
