// CrashSafetyTest: the executable killed without warning (SIGKILL) at random moments while the
// built-in player plays, again and again on one data folder. After every kill the stored record
// must be whole (every member, its hash matching its text), the next start must read it without
// complaint, and the objects found so far must never go back. The same for kills while an
// older install's save file moves into a store that cannot be written. Also the two other
// ends of a run: SIGTERM ends a headless run like any other program, and a clean exit writes
// what the preference store still holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "reliability/GameProcess.h"
#include "support/TempFolder.h"

namespace reliability {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CrashSafety : public ::testing::Test {
protected:
    const testsupport::TempFolder folder{testsupport::TempFolder::Keep::AfterAFailure};
    const fs::path dir{folder.path()};
};

TEST_F(CrashSafety, HundredKillsDuringAutoplayNeverLeaveABrokenOrOlderRecord) {
    const fs::path data = dir / "data";
    std::random_device seedSource;
    const unsigned seed = seedSource();
    std::mt19937 random(seed);
    // Even runs die at a random moment from launch (start-up, the load and its closing save,
    // the first screens); odd runs at a random moment after the player has begun the level,
    // whenever that is on this machine, so the kills also land among the saves of finds.
    std::uniform_int_distribution<int> fromLaunchMs(300, 2000), intoPlayMs(0, 1500);
    SCOPED_TRACE("kill moments from seed " + std::to_string(seed));

    long finds = 0;           // found objects in the last record seen
    bool recordSeen = false;  // a record has been stored
    int loadsSeen = 0;     // runs whose log shows the record read from the store
    int reachedPlay = 0;   // runs that got as far as the player's first step
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path log = dir / ("log-" + std::to_string(run) + ".txt");
        GameProcess game(Args("--headless --autoplay --size 270x480 --offline --data-dir " + data.string() +
                              " --seed " + std::to_string(run) + " --log " + log.string()),
                         dir / "output.txt", dir / "home");
        ASSERT_TRUE(game.started());
        int delay = 0;
        if (run % 2 == 0) {
            delay = fromLaunchMs(random);
        } else {
            for (int waited = 0; waited < 30000 && !Contains(ReadText(log), "Autoplay: play basic level 0");
                 waited += 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            delay = intoPlayMs(random);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        game.Kill(SIGKILL);
        RunEnd end = game.Wait();
        ASSERT_EQ(end.signal, SIGKILL) << "the run ended on its own before the kill:\n"
                                       << end.output;

        const std::string text = ReadText(log);
        if (Contains(text, "Autoplay: starting with")) {
            ++reachedPlay;
            // The start of this run is the start after the previous kill.
            if (run > 0) {
                EXPECT_TRUE(Contains(text, "INFO: Game data read from the preference store")) << text;
                if (Contains(text, "INFO: Game data read from the preference store")) ++loadsSeen;
            }
        }
        for (const std::string& line : ErrorLines(text)) {
            EXPECT_FALSE(Contains(line, "progress") || Contains(line, "preference store") ||
                         Contains(line, "SavedGame"))
                << line;
        }

        std::optional<std::string> record = StoredRecord(data);
        if (!record) {
            // Only a kill before the very first save may leave no record.
            ASSERT_FALSE(recordSeen) << "the record disappeared";
            continue;
        }
        RecordCheck check = CheckRecord(*record);
        ASSERT_TRUE(check.parsed && check.complete && check.hashMatches)
            << check.problem << " after a kill " << delay << " ms " << (run % 2 ? "into play" : "from launch") << ":\n"
            << *record;
        ASSERT_GE(check.finds, finds) << "finds went back";
        finds = check.finds;
        recordSeen = true;
    }
    RecordProperty("finds", static_cast<int>(finds));
    RecordProperty("reached_play", reachedPlay);
    std::printf("[ figures  ] 100 kills: %d runs reached play, %d of them read the record back; %ld objects found "
                "and kept\n",
                reachedPlay, loadsSeen, finds);
    EXPECT_GT(reachedPlay, 50) << "most runs should live long enough to play";
#ifndef HO_UNDER_ASAN
    // Under the sanitizer a second of play finds little; elsewhere finds must have been saved.
    EXPECT_GT(finds, 0) << "no find was ever stored, so no kill could have interrupted one";
#endif
}

TEST_F(CrashSafety, KillsDuringTheOldFileMoveOnAFullDiskLoseNoFind) {
    // An older install's file beside a store that cannot be written; the run is killed at a
    // random moment of its start (the move is its first act); the next start has space again.
    std::random_device seedSource;
    const unsigned seed = seedSource();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killMs(0, 400);
    SCOPED_TRACE("kill moments from seed " + std::to_string(seed));
    const fs::path switchFile = dir / "disk-full";
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const fs::path data = dir / ("data-" + std::to_string(run));
        fs::create_directories(data);
        if (run % 2) {
            // Half the rounds with a store of an earlier run already there.
            RunEnd first = RunToEnd(Args("--headless --frames 2 --size 64x64 --data-dir " + data.string()), dir / "run");
            ASSERT_EQ(first.code, 0) << first.output;
        }
        std::ofstream(data / "SavedGame.json", std::ios::binary) << OldProgress();
        SetWriteFaults(switchFile, run % 4 < 2 ? "ENOSPC" : "EIO");
        {
            GameProcess game(Args("--headless --size 64x64 --offline --data-dir " + data.string()), dir / "output.txt",
                             dir / "home", WriteFaultEnv("/prefs.sqlite", switchFile));
            ASSERT_TRUE(game.started());
            std::this_thread::sleep_for(std::chrono::milliseconds(killMs(random)));
            game.Kill(SIGKILL);
            game.Wait();
        }
        SetWriteFaults(switchFile, nullptr);
        RunEnd next = RunToEnd(Args("--headless --frames 30 --size 64x64 --offline --data-dir " + data.string()),
                               dir / "run");
        ASSERT_EQ(next.code, 0) << next.output;
        std::optional<std::string> record = StoredRecord(data);
        ASSERT_TRUE(record) << next.output;
        RecordCheck check = CheckRecord(*record);
        EXPECT_TRUE(check.complete && check.hashMatches) << check.problem;
        EXPECT_EQ(check.finds, 58) << next.output;
        EXPECT_FALSE(fs::exists(data / "SavedGame.json"));
    }
}

TEST_F(CrashSafety, HeadlessRunEndsOnSigterm) {
    GameProcess game(Args("--headless --size 64x64 --data-dir " + (dir / "data").string()), dir / "output.txt",
                     dir / "home");
    ASSERT_TRUE(game.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    game.Kill(SIGTERM);
    RunEnd end;
    ASSERT_TRUE(game.WaitFor(10, end)) << "the run went on after SIGTERM";
    EXPECT_EQ(end.signal, SIGTERM) << "the run did not end on SIGTERM:\n" << end.output;
}

TEST_F(CrashSafety, PreferencesSetWithoutASaveReachTheDiskOnACleanExit) {
    // The remote ad settings are stored without a flush of their own; 110 frames end the run
    // just after the fetch has answered (1.2 s wait, 0.5 s delay) and before any later save.
    std::ofstream(dir / "remote.json") << "{\"HideAllAds\": true, \"AdBreak\": 45}\n";
    const fs::path data = dir / "data";
    RunEnd end = RunToEnd(Args("--headless --frames 110 --size 64x64 --remote-config " +
                               (dir / "remote.json").string() + " --data-dir " + data.string()),
                          dir / "run");
    ASSERT_EQ(end.code, 0) << end.output;
    std::vector<std::string> keys = StoredKeys(data);
    for (const char* key : {"HideAllAds", "AdBreak"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key << " was lost at exit";
}

}  // namespace
}  // namespace reliability
