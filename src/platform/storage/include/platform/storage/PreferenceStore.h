// PreferenceStore: the key-value preference store, one SQLite database ("prefs.sqlite") in
// the data folder with one table, prefs(key TEXT PRIMARY KEY, value). The value column has
// no declared type, so every value keeps the kind it was written with (integer, real or
// text) and a read of another kind returns the caller's default.
//
// Reads and writes work on an in-memory copy; writes also collect as pending changes (setting
// the value a key already holds is none), and Flush commits them all in one transaction (WAL
// journal, synchronous=FULL), so after a crash at any moment the database holds the state of
// one whole flush. Nothing here throws or aborts; every change of whether changes reach the
// disk is reported to StoreStatus.
// - A store that cannot be opened for writing (a full disk, a read-only folder) is read
//   read-only, so the run goes on from what is stored; every flush tries the open again and,
//   once it works, writes the changes kept in memory.
// - A store that cannot even be read is never written in that run (that would replace what
//   it holds with the run's state): values live in memory only.
// - A failed write keeps the changes pending; the next flush tries again.
// - One copy of the game writes a folder at a time (FolderLock, taken at Open and kept until
//   Close): a second copy reads what is stored and never writes in its run.
// - A file that is not a database is moved aside (renamed with ".damaged") and an empty
//   store started in its place.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/storage/FolderLock.h"

struct sqlite3;

namespace eng {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";  // inside the data folder

    PreferenceStore() = default;
    ~PreferenceStore();  // Close()
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Creates folder if needed, opens its database and reads every value. False (with the
    // error logged) when it cannot be opened for writing; the values are then those read
    // without writing, or none when even that failed.
    bool Open(const std::string& folder);
    // Flushes pending changes, closes the database and empties the memory.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& FilePath() const { return path_; }  // "" before Open

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Commits the pending changes in one transaction, first opening the store for writing
    // when it could not be opened before. True when they are on disk (or there were none);
    // false when the store cannot be opened or written (the changes stay pending and the
    // next flush tries again) or is never written in this run.
    bool Flush();
    bool HasPendingChanges() const { return clearAll_ || !pending_.empty(); }
    // Close, then as never opened: no folder to open again at a flush, no after-flush call.
    void Reset();
    // Called after every flush that committed changes, e.g. to copy the data folder to a
    // platform's own persistent storage (the browser's). Empty: nothing is called.
    void SetAfterFlush(std::function<void()> callback) { afterFlush_ = std::move(callback); }

private:
    using Value = std::variant<long long, double, std::string>;  // integer, real, text
    enum class Access { Writable, Retrying, Never };  // open for writing; not yet; not in this run

    // Opens for writing; loadValues replaces the memory with what is stored.
    bool OpenDatabase(std::string& error, bool& damaged, bool loadValues);
    bool Opened();                           // the open for writing worked: state and report
    bool ReadOnlyLoad(std::string& error);   // reads what is stored without writing anything
    bool Reopen();                           // a later open for writing, keeping the memory
    bool TakeFolder(const std::string& folder);  // false (never writing) when another copy holds it
    bool LoadAll(std::string& error, bool& damaged);
    void CloseDatabase();
    void Set(const std::string& key, Value value);
    void ReportOnce(const std::string& text);

    sqlite3* db_ = nullptr;                                 // database open for writing, or null
    Access access_ = Access::Retrying;                      // whether flushes may (try to) write
    FolderLock lock_;                                       // this copy's hold on the data folder
    std::string path_;                                      // database file
    std::map<std::string, Value> values_;                   // the current state
    std::map<std::string, std::optional<Value>> pending_;   // changes since the last flush (empty = delete)
    bool clearAll_ = false;                                 // DeleteAll since the last flush
    bool errorReported_ = false;                            // a write error was logged and nothing succeeded since
    std::function<void()> afterFlush_;                      // called after each committing flush
};

}  // namespace eng
