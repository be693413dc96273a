// The preference store: kinds kept apart, changes durable only after a flush, deletes,
// damaged and unwritable stores, and whole-flush durability across process restarts and a
// kill -9 in the middle of writing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/storage/File.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoreStatus.h"
#include "support/TempFolder.h"

using testsupport::TempFolder;

using namespace eng;

namespace {

// Each test gets a temporary folder of its own and drives a PreferenceStore on the database in it,
// usually by writing, flushing, closing and opening again to see what reached the disk. States the
// store would not make by itself are set up around it, with a raw SQLite connection or a plain
// file write. Two tests fork children that write to the folder, so what the parent then reads can
// only have come from the disk. A store holds its folder while open, so a test closes it before
// another store, or the same one, is expected to open for writing.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no store is ever opened on an
    // empty path.
    void SetUp() override { ASSERT_FALSE(tmp.path().empty()); }
    std::string DbPath() const { return tmp / PreferenceStore::kFileName; }

    // Runs a statement on the database through a connection of the test's own.
    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        // ASSERT leaves only this helper, not the calling test, which goes on after a failed open.
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        // SQLite allocates the message itself, so it has to be freed with its own function; null,
        // as after a success, is accepted.
        sqlite3_free(err);
        sqlite3_close(db);
    }

    // gtest builds a new fixture object for each test, and the stores local to a test body are
    // destroyed before this member is.
    TempFolder tmp;
};

TEST_F(PreferenceStoreTest, EachKindReadsBackOnlyAsItselfBeforeAndAfterReopening) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    store.SetInt("int", -42);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "630822816000000000");
    store.SetString("empty", "");
    // The length is given because construction from a plain literal would stop at the zero byte
    // and store just "a".
    store.SetString("nul", std::string("a\0b", 3));

    // One row for each key: what each of the three getters must return, which is the stored value
    // for its own kind and the caller's default for the others.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // Defaults used below: 7, -1.0f, "def".
    const Case cases[] = {
        {"int", -42, -1.0f, "def"},
        {"float", 7, 2.5f, "def"},
        {"text", 7, -1.0f, "630822816000000000"},  // digits in a text stay a text
        {"empty", 7, -1.0f, ""},
        {"nul", 7, -1.0f, std::string("a\0b", 3)},
        {"absent", 7, -1.0f, "def"},
    };
    // Takes the store as a parameter so that the same table is run on the values in memory and on
    // those read back from the file.
    auto check = [&](const PreferenceStore& s, const char* when) {
        for (const Case& c : cases) {
            EXPECT_EQ(s.GetInt(c.key, 7), c.asInt) << c.key << " " << when;
            EXPECT_EQ(s.GetFloat(c.key, -1.0f), c.asFloat) << c.key << " " << when;
            EXPECT_EQ(s.GetString(c.key, "def"), c.asString) << c.key << " " << when;
            // A key with an empty text still counts as present; just the key that was never set
            // does not.
            EXPECT_EQ(s.HasKey(c.key), std::string(c.key) != "absent") << c.key << " " << when;
        }
    };
    check(store, "in memory");
    ASSERT_TRUE(store.Flush());
    store.Close();
    PreferenceStore again;
    ASSERT_TRUE(again.Open(tmp.path()));
    check(again, "after reopening");
}

TEST_F(PreferenceStoreTest, OverwritingChangesTheKindAndOutOfRangeIntegersReadAsDefault) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    store.SetInt("k", 5);
    store.SetString("k", "five");
    // The last write decides the kind: the 5 is gone, and reading the text as an integer gives the
    // default.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
    store.Close();
    // The number is 2 to the power of 40, which fits SQLite's 64-bit integers but not an int. Cut
    // down to 32 bits it would read as 0, so the default of 3 below tells a range check from a
    // plain cast.
    RawExec("INSERT INTO prefs (key, value) VALUES ('big', 1099511627776)");
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_EQ(store.GetString("k"), "five");
    EXPECT_EQ(store.GetInt("big", 3), 3);
    // A value that cannot be read as an int is still a stored key.
    EXPECT_TRUE(store.HasKey("big"));
}

TEST_F(PreferenceStoreTest, ChangesReachTheDiskOnlyWithAFlushAndCloseFlushes) {
    PreferenceStore writer;
    ASSERT_TRUE(writer.Open(tmp.path()));
    writer.SetInt("a", 1);
    {
        PreferenceStore reader;  // reads only: the writer holds the folder
        // Open returns false, yet the store can be asked for keys. That "a" is missing shows it is
        // still in the writer's memory alone.
        EXPECT_FALSE(reader.Open(tmp.path()));
        EXPECT_FALSE(reader.HasKey("a"));
    }
    EXPECT_TRUE(writer.HasPendingChanges());
    ASSERT_TRUE(writer.Flush());
    EXPECT_FALSE(writer.HasPendingChanges());
    // Set after the last flush, so just the Close below can bring it to the disk.
    writer.SetInt("b", 2);
    writer.Close();
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(tmp.path()));
    EXPECT_EQ(reader.GetInt("a"), 1);
    EXPECT_EQ(reader.GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllAreFlushedLikeWrites) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());
    // The flush above has already stored "a", so the delete has to remove a row from the file and
    // not merely drop a pending write.
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);

    // Everything goes, then one key is written again within the same flush.
    store.DeleteAll();
    // The order within the flush matters: clearing after this write would lose "c", and leaving
    // out the clearing would keep "b". The new value 30 differs from the old 3, so a surviving old
    // row would show.
    store.SetInt("c", 30);
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 30);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedLeavesAWorkingMemoryStore) {
    // A plain file stands where the path below needs a folder, so "file/prefs" cannot be created.
    ASSERT_TRUE(File::WriteAllText(tmp / "file", "x"));
    LogCapture log;
    Log::SetStderr(false);
    PreferenceStore store;
    EXPECT_FALSE(store.Open(tmp / "file/prefs"));
    store.SetInt("a", 4);
    EXPECT_EQ(store.GetInt("a"), 4);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    Log::SetStderr(true);
    EXPECT_GE(log.CountLevel(LogLevel::Error), 1);
    // The baseline includes the open and both flushes above; a further failing flush with a new
    // change must not raise it.
    const int errorsAfterOpen = log.CountLevel(LogLevel::Error);
    store.SetInt("b", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), errorsAfterOpen);  // flushes add no more errors
}

TEST_F(PreferenceStoreTest, ADamagedFileIsMovedAsideAndANewStoreStarted) {
    // A block of 'G' bytes lacks the header that every SQLite database starts with, so it cannot
    // be opened as one.
    ASSERT_TRUE(File::WriteAllText(DbPath(), std::string(4096, 'G')));
    LogCapture log;
    Log::SetStderr(false);
    PreferenceStore store;
    EXPECT_TRUE(store.Open(tmp.path()));
    Log::SetStderr(true);
    // Fatal, because the next line indexes the first captured line.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("damaged"), std::string::npos) << log.Lines()[0].text;
    std::string aside;
    // The old content must survive byte for byte under the new name, so nothing is thrown away by
    // starting afresh.
    ASSERT_TRUE(File::ReadAllText(DbPath() + ".damaged", aside));
    EXPECT_EQ(aside, std::string(4096, 'G'));
    store.SetString("Json", "{}");
    ASSERT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_EQ(store.GetString("Json"), "{}");
}

TEST_F(PreferenceStoreTest, AFailedFlushIsReportedOnceKeepsItsChangesAndSucceedsLater) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    store.SetInt("gen", 1);
    ASSERT_TRUE(store.Flush());

    // Another connection holds the write lock, so the store's transaction cannot begin.
    sqlite3* blocker = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &blocker), SQLITE_OK);
    // A plain BEGIN takes no lock until its first statement; IMMEDIATE takes the write lock at
    // once.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    Log::SetStderr(false);
    store.SetInt("gen", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    Log::SetStderr(true);
    // Two flushes failed for the same reason, but just the first one is logged.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    // Memory keeps the new value while the file still holds 1, and the change stays pending for
    // the next flush.
    EXPECT_EQ(store.GetInt("gen"), 2);
    EXPECT_TRUE(store.HasPendingChanges());

    // The lock has to go before the flush below, which then writes the change kept from the failed
    // ones.
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    EXPECT_TRUE(store.Flush());
    store.Close();
    ASSERT_TRUE(store.Open(tmp.path()));
    EXPECT_EQ(store.GetInt("gen"), 2);
}

// Runs fn in a child process that ends with _exit(0); returns the child's exit status.
template <class Fn>
int RunInChild(Fn fn) {
    // The child works on a copy of the parent's memory: what fn changes there is not seen by the
    // parent, which learns of it through files and the exit status.
    pid_t pid = fork();
    if (pid == 0) {
        Log::SetStderr(false);
        fn();
        // Unlike a return or exit, _exit runs no destructors or exit handlers, so the child
        // neither closes stores on the way out nor goes on with the remaining tests.
        _exit(0);
    }
    int status = 0;
    // The status is the raw one from waitpid and has to be taken apart with WIFEXITED and its kin.
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(PreferenceStoreTest, PlayerPrefsValuesSurviveARestartOfTheProcess) {
    const std::string dir = tmp / "data";  // not there yet: Open creates it
    int status = RunInChild([&] {
        PlayerPrefs::Open(dir);
        PlayerPrefs::SetString("LastClaimTime", "638400000000000000");
        PlayerPrefs::SetInt("AdBreak", 300);
        PlayerPrefs::SetFloat("volume", 0.75f);
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("unsaved", 1);
        _exit(0);  // no Close: what was not saved is lost with the process
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetString("LastClaimTime"), "638400000000000000");
    // The default differs from the stored 300, so a lost value would show as 120.
    EXPECT_EQ(PlayerPrefs::GetInt("AdBreak", 120), 300);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("BannerShow", 1), 1);
    PlayerPrefs::DeleteKey("AdBreak");
    PlayerPrefs::Close();  // flushes the delete
    EXPECT_FALSE(PlayerPrefs::HasKey("LastClaimTime"));  // closed: memory is empty
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_FALSE(PlayerPrefs::HasKey("AdBreak"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LastClaimTime"));
    // PlayerPrefs is static and outlives the test, so it is closed here, before the fixture's
    // folder goes.
    PlayerPrefs::Close();
}

TEST_F(PreferenceStoreTest, AKillDuringAWriteLoopLeavesOneWholeFlush) {
    constexpr int kKeys = 12;
    // The fixed seed repeats the same delays in each run, though where the kill lands still
    // depends on scheduling.
    std::mt19937 rng(12345);
    int lastSeen = 0;
    for (int round = 0; round < 6; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            // Child: every flush writes one generation number into every key and a large text.
            close(pipeFds[0]);
            Log::SetStderr(false);
            PreferenceStore store;
            if (!store.Open(tmp.path())) _exit(3);
            // Generations go on from the number the previous round left in the store, so they rise
            // across the rounds.
            for (int gen = store.GetInt("gen") + 1;; ++gen) {
                for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), gen);
                // Length and letter follow from the generation, so the parent can rebuild the text
                // from the number alone: generation 8 gives 51000 times 'i'.
                store.SetString("text", std::string(50000 + gen % 7 * 1000, static_cast<char>('a' + gen % 26)));
                store.SetInt("gen", gen);
                if (!store.Flush()) _exit(4);
                // Sent after Flush has returned, so a number in the pipe stands for a flush that
                // must survive the kill.
                if (write(pipeFds[1], &gen, sizeof gen) != static_cast<ssize_t>(sizeof gen)) _exit(5);
            }
        }
        // The parent has to give up its copy of the write end, or its reads would never see the
        // end of the pipe once the child is dead.
        close(pipeFds[1]);
        // Wait for a few committed flushes, then kill at a random moment.
        int committed = 0, gen = 0;
        while (committed < 3 && read(pipeFds[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) ++committed;
        ASSERT_EQ(committed, 3) << "the writer stopped early";
        lastSeen = gen;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Once the child is reaped its end of the pipe is closed, so the loop below drains the
        // remaining numbers and stops.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << status;
        while (read(pipeFds[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) lastSeen = gen;
        close(pipeFds[0]);

        PreferenceStore store;
        ASSERT_TRUE(store.Open(tmp.path()));
        const int stored = store.GetInt("gen");
        // Not an equality: a kill between the flush and the pipe write leaves, say, 10 stored
        // while 9 was the last number sent.
        EXPECT_GE(stored, lastSeen) << "a flush that returned was lost";
        // One differing key would mean that part of a flush was kept without the rest.
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k)), stored) << "key " << k;
        EXPECT_EQ(store.GetString("text"),
                  std::string(50000 + stored % 7 * 1000, static_cast<char>('a' + stored % 26)));
        lastSeen = stored;
    }
    RawExec("PRAGMA integrity_check");
}

// A second store on a folder another one holds reads what is stored and writes nothing, ever
// in its run: not at a flush, not at its close, not after the first one has let go.
TEST_F(PreferenceStoreTest, SecondStoreOnAHeldFolderReadsAndNeverWrites) {
    PreferenceStore first;
    ASSERT_TRUE(first.Open(tmp.path()));
    first.SetString("Json", "first copy's progress");
    ASSERT_TRUE(first.Flush());

    PreferenceStore second;
    EXPECT_FALSE(second.Open(tmp.path()));
    // The state is read from a static call, not from the store, and shows the outcome of the
    // latest open.
    EXPECT_EQ(StoreStatus::State(), StoreState::ReadOnly);
    EXPECT_EQ(second.GetString("Json"), "first copy's progress");
    second.SetString("Json", "second copy's progress");
    EXPECT_FALSE(second.Flush());
    first.Close();
    // The folder is free by now, but a store that opened read-only does not turn into a writer.
    EXPECT_FALSE(second.Flush());
    second.Close();

    PreferenceStore later;
    ASSERT_TRUE(later.Open(tmp.path()));
    EXPECT_EQ(StoreStatus::State(), StoreState::CanSave);
    // The second store still had a pending change when it closed; the first one's text shows it
    // was dropped.
    EXPECT_EQ(later.GetString("Json"), "first copy's progress");
}

}  // namespace
