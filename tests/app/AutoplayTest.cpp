// The executable's built-in player, run headless from a fresh data folder: what it plays must
// land in the stored progress, the log must stay free of errors, and a second start on the
// same folder must take up the level played last.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The whole plan takes about 8,200 frames headless; the bound leaves room for runs that need
// more tries (its steps time out in game seconds, so slower sanitised frames change nothing).
constexpr int kAutoplayFrames = 11000;

int RunGame(const std::string& args) {
    std::string cmd = std::string(HO_EXECUTABLE) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ErrorLines(const std::string& log) {
    std::istringstream in(log);
    std::string line, errors;
    while (std::getline(in, line))
        if (line.rfind("ERROR:", 0) == 0) errors += line + "\n";
    return errors;
}

// The stored progress record, read from the data folder's preference store.
nlohmann::json StoredRecord(const fs::path& data) {
    eng::PlayerPrefs::Open(data.string());
    std::string text = eng::PlayerPrefs::GetString("Json");
    eng::PlayerPrefs::Close();
    return nlohmann::json::parse(text, nullptr, false);
}

bool Has(const std::string& log, const std::string& line) { return log.find(line) != std::string::npos; }

// One run of the plan from a fresh data folder (the slow part), then every check of it, then
// a second start on the same folder.
TEST(Autoplay, PlaysThePlanThenARestartTakesUpTheLastLevel) {
    const testsupport::TempFolder folder;
    const fs::path dir = folder.path();
    const std::string data = (dir / "data").string();
    ASSERT_EQ(RunGame("--headless --autoplay --size 90x160 --frames " + std::to_string(kAutoplayFrames) +
                      " --data-dir " + data + " --log " + (dir / "log.txt").string()),
              0);
    const std::string log = Read(dir / "log.txt");
    const nlohmann::json record = StoredRecord(dir / "data");
    {
        SCOPED_TRACE("the steps of the plan");
        for (const char* step : {"play basic level 0 done", "play doodle level 0 done", "pop balloons done",
                                 "play the hard challenge done", "done after"})
            EXPECT_TRUE(Has(log, std::string("INFO: Autoplay: ") + step)) << step;
        for (const char* press : {"TutorialDone", "MagnifyGlassBtn", "CompassBtn", "Travel", "TimerBtn"})
            EXPECT_TRUE(Has(log, std::string("INFO: Autoplay: press ") + press)) << press;
        EXPECT_FALSE(Has(log, "gave up after")) << "a step timed out";
        EXPECT_EQ(ErrorLines(log), "");
    }
    {
        SCOPED_TRACE("the stored progress");
        ASSERT_TRUE(record.is_object()) << "no stored record";
        EXPECT_EQ(record["SimpleLevelUnlockArea"][0], 4) << "basic level 0 completed through its four areas";
        EXPECT_EQ(record["BasicArtLevels"][0]["isCompleted"], true);
        EXPECT_EQ(record["isTutorial"], false);
        EXPECT_EQ(record["DoodleModeChalleneges"][0]["isCompleted"], true) << "doodle level 0";
        EXPECT_EQ(record["EasyChallanges"][0]["isTried"], true);
        EXPECT_EQ(record["EasyChallanges"][0]["isCompleted"], true);
        EXPECT_EQ(record["HardChallanges"][0]["isTried"], true);
        EXPECT_EQ(record["HardChallanges"][0]["isCompleted"], true);
        EXPECT_EQ(record["LifeCount"], 2) << "the doodle start spent one life";
    }
    {
        SCOPED_TRACE("a restart on the same folder");
        const fs::path state = dir / "restart.json";
        const fs::path restartLog = dir / "restart-log.txt";
        ASSERT_EQ(RunGame("--headless --scene 1 --size 90x160 --frames 300 --data-dir " + data + " --log " +
                          restartLog.string() + " --dump-state " + state.string()),
                  0);
        EXPECT_EQ(ErrorLines(Read(restartLog)), "");
        const nlohmann::json dump = nlohmann::json::parse(Read(state), nullptr, false);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["scene"], 1);
        EXPECT_EQ(dump["state"]["currentLevelNo"], record["LastplayedLevelnum"]);
        EXPECT_EQ(dump["state"]["_LevelMode"], record["levelMode_"]);
        // The level's own counters come back: its open areas and its finds so far.
        const int level = record["LastplayedLevelnum"];
        EXPECT_EQ(dump["state"]["CurrentLvlUnloakedArea"], record["SimpleLevelUnlockArea"][level]);
        EXPECT_EQ(dump["state"]["CurrentLvlTotalObjCollected"], record["SimpleLevelTotalCollectedObj"][level]);
    }
}

// The same plan with the ways to play changed: larger text, the word list and relaxed mode,
// in which the doodle start spends no life.
TEST(Autoplay, PlaysThePlanWithLargeTextWordsAndRelaxedMode) {
    const testsupport::TempFolder folder;
    const fs::path dir = folder.path();
    ASSERT_EQ(RunGame("--headless --autoplay --size 90x160 --frames " + std::to_string(kAutoplayFrames) +
                      " --play-settings text=large,relaxed=on,search=words --data-dir " + (dir / "data").string() +
                      " --log " + (dir / "log.txt").string()),
              0);
    const std::string log = Read(dir / "log.txt");
    EXPECT_TRUE(Has(log, "INFO: Autoplay: done after"));
    EXPECT_FALSE(Has(log, "gave up after")) << "a step timed out";
    EXPECT_EQ(ErrorLines(log), "");
    const nlohmann::json record = StoredRecord(dir / "data");
    ASSERT_TRUE(record.is_object()) << "no stored record";
    EXPECT_EQ(record["DoodleModeChalleneges"][0]["isCompleted"], true);
    EXPECT_EQ(record["HardChallanges"][0]["isCompleted"], true);
    EXPECT_EQ(record["LifeCount"], 3);
}

}  // namespace
