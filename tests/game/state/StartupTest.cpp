// The executable loads the progress at start-up: a headless run leaves a stamped record under
// the preference key "Json" in its data folder, and a second run keeps what the first stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "SaveFixture.h"

namespace {

int RunGame(const std::filesystem::path& dataDir) {
    std::vector<std::string> args = {HO_EXECUTABLE, "--headless", "--frames", "60", "--data-dir", dataDir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GameStartUp, HeadlessRunStoresTheProgressRecord) {
    testsupport::TestProcess process;
    const std::filesystem::path dir = process / "data";

    ASSERT_EQ(RunGame(dir), 0);
    ASSERT_TRUE(eng::PlayerPrefs::Open(dir.string()));
    const std::string first = eng::PlayerPrefs::GetString("Json", "");
    ASSERT_FALSE(first.empty()) << "no key \"Json\" in " << dir;
    EXPECT_TRUE(SaveFixture::StampedCorrectly(first));
    EXPECT_EQ(SaveFixture::Parse(first).LifeCount, 3);

    // Progress changed between runs survives the next start-up.
    eng::PlayerPrefs::SetString("Json", SaveFixture::Fixture("edited.json"));
    eng::PlayerPrefs::Close();
    ASSERT_EQ(RunGame(dir), 0);
    ASSERT_TRUE(eng::PlayerPrefs::Open(dir.string()));
    const std::string second = eng::PlayerPrefs::GetString("Json", "");
    EXPECT_TRUE(SaveFixture::StampedCorrectly(second));
    EXPECT_EQ(SaveFixture::Parse(second).MGlassHelpCount, 99);
}
