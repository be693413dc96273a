// The store's after-flush callback, which a platform uses to copy the data folder to its
// own persistent storage: it runs once for each flush that committed, only once the
// change is readable from the file, and never for a flush that wrote nothing (nothing set,
// or only values the store already held) or failed.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "support/TempFolder.h"

using testsupport::TempFolder;

using namespace eng;

namespace {

// The value of key as another connection reads it from the file ("" when absent).
std::string ReadFromFile(const std::string& dbPath, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

TEST(AfterFlushTest, RunsOncePerCommittingFlushWithTheChangeAlreadyInTheFile) {
    TempFolder tmp;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    std::string db = tmp / PreferenceStore::kFileName;
    std::vector<std::string> seen;  // what the file held at each call
    store.SetAfterFlush([&] { seen.push_back(ReadFromFile(db, "finds")); });

    EXPECT_TRUE(store.Flush());  // nothing pending: nothing to copy
    EXPECT_TRUE(seen.empty());

    store.SetInt("finds", 3);
    EXPECT_TRUE(store.Flush());
    store.SetInt("finds", 4);
    store.DeleteKey("other");
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "4"}));

    // Setting what the store already holds writes nothing; changing it and back again does.
    store.SetInt("finds", 4);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(seen.size(), 2u);
    store.SetInt("finds", 6);
    store.SetInt("finds", 4);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "4", "4"}));

    store.SetAfterFlush(nullptr);
    store.SetInt("finds", 5);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(seen.size(), 3u);
}

TEST(AfterFlushTest, AFailedFlushDoesNotRunItAndTheRetryThatCommitsDoes) {
    TempFolder tmp;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(tmp.path()));
    int calls = 0;
    store.SetAfterFlush([&] { ++calls; });

    sqlite3* blocker = nullptr;  // holds the write lock, so the store's transaction cannot begin
    ASSERT_EQ(sqlite3_open((tmp / PreferenceStore::kFileName).c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::SetStderr(false);
    store.SetInt("finds", 1);
    EXPECT_FALSE(store.Flush());
    Log::SetStderr(true);
    EXPECT_EQ(calls, 0);

    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(calls, 1);
}

}  // namespace
