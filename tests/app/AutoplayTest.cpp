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

namespace {

namespace fs = std::filesystem;

constexpr int kAutoplayFrames = 12000;  // bound of the whole plan at 60 frames a second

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

// One autoplay run shared by the tests of this file (it is the slow part).
class Autoplay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("ho_autoplay_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        code = RunGame("--headless --autoplay --size 90x160 --frames " + std::to_string(kAutoplayFrames) +
                   " --data-dir " + (dir / "data").string() + " --log " + (dir / "log.txt").string() +
                   " --dump-state " + (dir / "state.json").string());
        log = Read(dir / "log.txt");
        record = StoredRecord(dir / "data");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    static fs::path dir;
    static int code;
    static std::string log;
    static nlohmann::json record;
};

fs::path Autoplay::dir;
int Autoplay::code = -1;
std::string Autoplay::log;
nlohmann::json Autoplay::record;

TEST_F(Autoplay, PlaysThePlanToItsEndWithinTheFrameBound) {
    EXPECT_EQ(code, 0);
    EXPECT_NE(log.find("Autoplay: done after"), std::string::npos) << "the plan did not finish";
    EXPECT_EQ(log.find("WARNING: Autoplay:"), std::string::npos) << "a step gave up";
    EXPECT_EQ(ErrorLines(log), "");
}

TEST_F(Autoplay, StoredProgressHoldsWhatWasPlayed) {
    ASSERT_TRUE(record.is_object()) << "no stored record";
    EXPECT_EQ(record["SimpleLevelUnlockArea"][0], 4) << "basic level 0 completed through its four areas";
    EXPECT_EQ(record["isTutorial"], false);
    EXPECT_EQ(record["DoodleModeChalleneges"][0]["isCompleted"], true) << "doodle level 0";
    EXPECT_EQ(record["EasyChallanges"][0]["isTried"], true);
    EXPECT_EQ(record["EasyChallanges"][0]["isCompleted"], true);
    EXPECT_EQ(record["HardChallanges"][0]["isTried"], true);
    EXPECT_EQ(record["HardChallanges"][0]["isCompleted"], true);
    EXPECT_EQ(record["LifeCount"], 2) << "one life spent";
}

TEST_F(Autoplay, RestartTakesUpTheLastPlayedLevel) {
    ASSERT_TRUE(record.is_object());
    const fs::path state = dir / "restart.json";
    const fs::path restartLog = dir / "restart-log.txt";
    ASSERT_EQ(RunGame("--headless --scene 1 --size 90x160 --frames 300 --data-dir " + (dir / "data").string() +
                  " --log " + restartLog.string() + " --dump-state " + state.string()),
              0);
    EXPECT_EQ(ErrorLines(Read(restartLog)), "");
    nlohmann::json dump = nlohmann::json::parse(Read(state), nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["scene"], 1);
    EXPECT_EQ(dump["state"]["currentLevelNo"], record["LastplayedLevelnum"]);
    EXPECT_EQ(dump["state"]["_LevelMode"], record["levelMode_"]);
}

}  // namespace
