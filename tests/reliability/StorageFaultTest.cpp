// StorageFaultTest: the real executable with a disk that refuses writes. The write-fault
// library makes the preference store's writes, syncs and new files fail with ENOSPC or EIO
// while a switch file exists, so a run can start on a "full" disk and get its space back.
// Whatever happens, progress already stored (or still in the old save file) must survive,
// and what a run could not store must be said on screen and in the exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <optional>

#include <fstream>
#include <nlohmann/json.hpp>

#include "reliability/GameProcess.h"
#include "support/TempFolder.h"

namespace reliability {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StorageFaults : public ::testing::Test {
protected:
    void SetUp() override {
        dir = folder.path();
        data = dir / "data";
        fs::create_directories(data);
    }
    // A headless run of frames frames (-1: until it quits) on the data folder, writes failing
    // while the switch is on.
    RunEnd Run(int frames, const std::string& more = "") {
        const fs::path log = dir / ("log-" + std::to_string(++runs) + ".txt");
        const std::string length = frames < 0 ? "" : " --frames " + std::to_string(frames);
        RunEnd end = RunToEnd(Args("--headless --offline --size 64x64" + length + " --data-dir " + data.string() +
                                   " --log " + log.string() + " " + more),
                              dir / "run", WriteFaultEnv("/prefs.sqlite", switchFile()));
        lastLog = ReadText(log);
        return end;
    }
    fs::path switchFile() const { return dir / "disk-full"; }
    long StoredFinds() const {
        std::optional<std::string> text = StoredRecord(data);
        return text ? CheckRecord(*text).finds : -1;
    }

    const testsupport::TempFolder folder{testsupport::TempFolder::Keep::AfterAFailure};
    fs::path dir, data;
    std::string lastLog;  // the --log of the last run
    int runs = 0;
};

// The old save file is the only copy of its progress until the store holds that progress.
struct OldFileCase {
    const char* name;
    const char* error;     // how the writes fail
    bool storeExists;      // a store from an earlier run is already in the folder
};

class OldFileMove : public StorageFaults, public ::testing::WithParamInterface<OldFileCase> {};

TEST_P(OldFileMove, OldSaveFileStaysUntilTheStoreHasItsProgress) {
    if (GetParam().storeExists) {
        ASSERT_EQ(Run(2).code, 0) << lastLog;
    }
    const std::string old = OldProgress();
    std::ofstream(data / "SavedGame.json", std::ios::binary) << old;

    SetWriteFaults(switchFile(), GetParam().error);
    Run(60);
    EXPECT_FALSE(Contains(lastLog, "Old save file deleted")) << lastLog;
    ASSERT_TRUE(fs::exists(data / "SavedGame.json")) << "the old file went while the store could not be written\n"
                                                     << lastLog;
    EXPECT_EQ(ReadText(data / "SavedGame.json"), old);

    SetWriteFaults(switchFile(), nullptr);
    EXPECT_EQ(Run(60).code, 0) << lastLog;
    EXPECT_TRUE(Contains(lastLog, "INFO: Old save file deleted; its data now lives in the preference store")) << lastLog;
    EXPECT_FALSE(fs::exists(data / "SavedGame.json"));
    EXPECT_EQ(StoredFinds(), 58);
}

INSTANTIATE_TEST_SUITE_P(Disks, OldFileMove,
                         ::testing::Values(OldFileCase{"FullFirstStart", "ENOSPC", false},
                                           OldFileCase{"FullLaterStart", "ENOSPC", true},
                                           OldFileCase{"FailingLaterStart", "EIO", true}),
                         [](const ::testing::TestParamInfo<OldFileCase>& i) { return std::string(i.param.name); });

// A full disk at start: the stored game is the one in play (read without writing), and the
// finds made meanwhile reach the store once the disk takes writes again, in the same run.
TEST_F(StorageFaults, StoreThatCannotBeOpenedAtStartKeepsTheStoredGameAndSavesWhenSpaceReturns) {
    ASSERT_EQ(Run(2).code, 0) << lastLog;
    ASSERT_TRUE(StoreValue(data, "Json", OldProgress()));

    SetWriteFaults(switchFile(), "ENOSPC 20");  // the first twenty writes fail, then space is back
    RunEnd end = Run(-1, "--autoplay");
    EXPECT_EQ(end.code, 0) << end.output;
    EXPECT_TRUE(Contains(lastLog, "for writing: ")) << "the disk was not full at the start\n" << lastLog;
    EXPECT_TRUE(Contains(lastLog, "INFO: Game data read from the preference store")) << lastLog;
    EXPECT_TRUE(Contains(lastLog, "can be written again")) << lastLog;

    std::optional<std::string> text = StoredRecord(data);
    ASSERT_TRUE(text);
    RecordCheck check = CheckRecord(*text);
    EXPECT_TRUE(check.complete && check.hashMatches) << check.problem;
    EXPECT_GT(check.finds, 58) << "the run's finds were not added to the stored ones";
    EXPECT_EQ(nlohmann::json::parse(*text)["SimpleLevelTotalCollectedObj"][1], 28) << "a level not played changed";
}

// Writes that start failing during play: the last good record stays, and the run ends with a
// non-zero exit and a line saying its progress could not be saved.
TEST_F(StorageFaults, WritesFailingDuringPlayEndTheRunWithAnErrorAndKeepTheLastGoodRecord) {
    ASSERT_EQ(Run(2).code, 0) << lastLog;
    ASSERT_TRUE(StoreValue(data, "Json", OldProgress()));
    const fs::path log = dir / "play.txt";
    GameProcess game(Args("--headless --offline --autoplay --size 64x64 --data-dir " + data.string() + " --log " +
                          log.string()),
                     dir / "output.txt", dir / "home", WriteFaultEnv("/prefs.sqlite", switchFile()));
    ASSERT_TRUE(game.started());
    for (int waited = 0; waited < 30000 && !Contains(ReadText(log), "Autoplay: found "); waited += 2) usleep(2000);
    SetWriteFaults(switchFile(), "EIO");
    RunEnd end = game.Wait();
    const std::string text = ReadText(log);
    ASSERT_TRUE(Contains(text, "Autoplay: found ")) << text;
    EXPECT_TRUE(end.exited) << end.output;
    EXPECT_EQ(end.code, 1) << end.output;
    EXPECT_TRUE(Contains(text, "ERROR: Progress of this run could not be saved: the preference store cannot be written"))
        << text;

    std::optional<std::string> record = StoredRecord(data);
    ASSERT_TRUE(record);
    RecordCheck check = CheckRecord(*record);
    EXPECT_TRUE(check.complete && check.hashMatches) << check.problem;
    EXPECT_GE(check.finds, 58);
}

// Two copies on one data folder: the second says so, plays from the stored game, never
// writes (the first copy's record stays to the byte), and its exit says its progress was
// not saved. Once the first copy is gone, a new start writes again.
TEST_F(StorageFaults, SecondCopyOnTheFolderPlaysReadOnlyAndNeverOverwritesTheFirst) {
    ASSERT_EQ(Run(2).code, 0) << lastLog;
    ASSERT_TRUE(StoreValue(data, "Json", OldProgress()));
    const fs::path firstLog = dir / "first.txt";
    GameProcess first(Args("--headless --offline --size 64x64 --frames 100000000 --data-dir " + data.string() +
                           " --log " + firstLog.string()),
                      dir / "first-output.txt", dir / "home");
    ASSERT_TRUE(first.started());
    // The first copy saves on its way into the level (whose start logs the open area); then it
    // idles on the level's start screen and writes nothing more.
    std::optional<std::string> before;
    for (int waited = 0; waited < 120000; waited += 1000) {
        usleep(1000000);
        std::optional<std::string> now = StoredRecord(data);
        if (Contains(ReadText(firstLog), "value of AeraUnlock is") && now == before) break;
        before = now;
    }
    ASSERT_TRUE(before);
    ASSERT_TRUE(Contains(ReadText(firstLog), "value of AeraUnlock is")) << "the first copy never reached the level";

    RunEnd second = Run(-1, "--autoplay");
    EXPECT_TRUE(Contains(lastLog, "WARNING: another copy of the game is using the data folder")) << lastLog;
    EXPECT_TRUE(Contains(lastLog, "INFO: Game data read from the preference store")) << lastLog;
    EXPECT_TRUE(Contains(lastLog, "Autoplay: found ")) << lastLog;
    EXPECT_EQ(second.code, 1) << second.output;
    EXPECT_TRUE(Contains(lastLog, "ERROR: Progress of this run could not be saved: another copy")) << lastLog;
    EXPECT_TRUE(StoredRecord(data) == before) << "the second copy wrote over the first one's record";

    first.Kill(SIGKILL);
    first.Wait();
    EXPECT_EQ(Run(-1, "--autoplay").code, 0) << lastLog;
    EXPECT_FALSE(Contains(lastLog, "another copy")) << lastLog;
    EXPECT_GT(StoredFinds(), 58);
}

// A name lookup for the remote configuration that never answers must not hold up the exit:
// the run ends on time however long the lookup would take.
TEST_F(StorageFaults, StalledNameLookupDoesNotDelayTheExit) {
    GameProcess game(Args("--headless --size 64x64 --frames 240 --remote-config http://config.invalid/ads.json"
                          " --data-dir " + data.string()),
                     dir / "output.txt", dir / "home", StalledLookupEnv(60));
    ASSERT_TRUE(game.started());
    RunEnd end;
    ASSERT_TRUE(game.WaitFor(20, end)) << "the exit waited for the name lookup";
    EXPECT_EQ(end.code, 0) << end.output;
}

// A real full disk: a small file system, filled up. Where the machine lets the test mount one
// (root, mounts allowed), play on it keeps the stored record and says it could not save; with
// space again, the next run saves as usual.
TEST_F(StorageFaults, FullSmallFileSystemKeepsTheRecordAndSavesOnceThereIsSpace) {
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    if (geteuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "no small file system can be mounted here; the write-fault tests cover the same paths";
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    data = disk / "data";
    fs::create_directories(data);
    ASSERT_EQ(Run(2).code, 0) << lastLog;
    ASSERT_TRUE(StoreValue(data, "Json", OldProgress()));
    ASSERT_EQ(Run(2).code, 0) << lastLog;  // the store settles in its own journal mode

    const fs::path filler = disk / "filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(64 << 10, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }
    RunEnd full = Run(-1, "--autoplay");
    EXPECT_EQ(full.code, 1) << lastLog;
    EXPECT_TRUE(Contains(lastLog, "INFO: Game data read from the preference store")) << lastLog;
    EXPECT_TRUE(Contains(lastLog, "ERROR: Progress of this run could not be saved: ")) << lastLog;
    EXPECT_EQ(StoredFinds(), 58);

    fs::remove(filler);
    EXPECT_EQ(Run(-1, "--autoplay").code, 0) << lastLog;
    EXPECT_GT(StoredFinds(), 58);
}

}  // namespace
}  // namespace reliability
