#include "platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <fmt/format.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/File.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Path.h"
#include "platform/storage/StoreStatus.h"

namespace eng {
namespace {

bool IsDamage(int code) {
    code &= 0xff;  // primary result code
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Runs one statement without results; on failure fills error and returns the code.
int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        error = msg ? msg : sqlite3_errstr(rc);
        if (rc == SQLITE_ERROR && sqlite3_extended_errcode(db) != SQLITE_ERROR) rc = sqlite3_extended_errcode(db);
    }
    sqlite3_free(msg);
    return rc;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;  // prepared statement, finalized on scope exit
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

bool BindText(sqlite3_stmt* s, int index, const std::string& text) {
    return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

}  // namespace

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::string& folder) {
    Close();
    path_ = eng::Path::Combine(folder, kFileName);
    errorReported_ = false;
    access_ = Access::Retrying;
    if (!DataFolder::EnsureExists(folder)) {
        // Nothing can be stored there yet, so nothing stored is missed: the run starts from
        // nothing and every save tries to open the store again.
        Log::Error("the preference store \"" + path_ + "\" cannot be opened; preferences are kept in memory only");
        StoreStatus::Report(StoreState::CannotSave, "the data folder cannot be created");
        return false;
    }
    if (!TakeFolder(folder)) {
        // Another copy of the game writes this folder: this one plays from what is stored
        // and writes nothing, so it can never replace the other copy's progress.
        std::string readError;
        ReadOnlyLoad(readError);
        Log::Warning("another copy of the game is using the data folder \"" + folder +
                     "\": this copy plays from what is stored there and saves nothing");
        return false;
    }
    std::string error;
    bool damaged = false;
    if (OpenDatabase(error, damaged, true)) return Opened();
    if (damaged) {
        // A file that is not a database would block every save from now on: keep its bytes
        // for inspection under another name and start afresh.
        std::string aside = path_ + ".damaged";
        std::rename(path_.c_str(), aside.c_str());
        File::Delete(path_ + "-wal");
        File::Delete(path_ + "-shm");
        Log::Error("the preference store \"" + path_ + "\" is damaged (" + error + "); moved it to \"" + aside +
                   "\" and started an empty store");
        if (OpenDatabase(error, damaged, true)) return Opened();
    }
    // Not writable (a full disk, a read-only folder): what is stored is read without writing,
    // so the run goes on from it, and every flush tries the open again.
    std::string readError;
    if (ReadOnlyLoad(readError)) {
        Log::Error("cannot open the preference store \"" + path_ + "\" for writing: " + error +
                   "; read what it holds, and every save tries again");
        StoreStatus::Report(StoreState::CannotSave, "the preference store cannot be written (" + error + ")");
        return false;
    }
    // What is stored cannot even be read: writing now would replace it with this run's
    // state, so this run never writes and the store is left as it is.
    access_ = Access::Never;
    values_.clear();
    Log::Error("cannot open the preference store \"" + path_ + "\": " + error +
               "; preferences are kept in memory only and the store is left untouched");
    StoreStatus::Report(StoreState::ReadOnly, "the preference store cannot be read (" + error + ")");
    return false;
}

bool PreferenceStore::TakeFolder(const std::string& folder) {
    if (lock_.Acquire(folder) != FolderLock::Result::HeldElsewhere) return true;  // held, or no lock to be had here
    access_ = Access::Never;
    StoreStatus::Report(StoreState::ReadOnly, "another copy of the game is using the data folder");
    return false;
}

bool PreferenceStore::Opened() {
    access_ = Access::Writable;
    StoreStatus::Report(StoreState::CanSave);
    return true;
}

namespace {
// The store's path as an SQLite URI file name: characters with a meaning in URIs escaped.
std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}
}  // namespace

bool PreferenceStore::ReadOnlyLoad(std::string& error) {
    values_.clear();
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT;  // no store yet: nothing to miss
    // Read-only; then with the shared-memory index read as it is (when it cannot be written);
    // then, when no journal holds newer commits, the database file alone (which needs no index).
    const std::string wal = path_ + "-wal";
    const bool walEmpty = ::stat(wal.c_str(), &st) != 0 || st.st_size == 0;
    std::vector<std::string> uris{UriPath(path_) + "?mode=ro", UriPath(path_) + "?mode=ro&readonly_shm=1"};
    if (walEmpty) uris.push_back(UriPath(path_) + "?immutable=1");
    for (const std::string& uri : uris) {
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            bool damaged = false;
            const bool read = LoadAll(error, damaged);
            CloseDatabase();
            if (read) return true;
        } else {
            error = db_ ? sqlite3_errmsg(db_) : "cannot open";
            CloseDatabase();
        }
        values_.clear();
    }
    return false;
}

bool PreferenceStore::OpenDatabase(std::string& error, bool& damaged, bool loadValues) {
    damaged = false;
    if (loadValues) values_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDatabase();
        return false;
    }
    sqlite3_busy_timeout(db_, 200);
    const char* setup[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=FULL",
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)",
    };
    for (const char* sql : setup) {
        rc = Exec(db_, sql, error);
        if (rc != SQLITE_OK) {
            damaged = IsDamage(rc);
            CloseDatabase();
            return false;
        }
    }
    if (loadValues && !LoadAll(error, damaged)) {
        CloseDatabase();
        values_.clear();
        return false;
    }
    return true;
}

bool PreferenceStore::LoadAll(std::string& error, bool& damaged) {
    Statement q(db_, "SELECT key, value FROM prefs");
    if (!q.stmt) {
        error = sqlite3_errmsg(db_);
        damaged = IsDamage(sqlite3_extended_errcode(db_));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        if (!k) continue;
        std::string key(k, static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
        switch (sqlite3_column_type(q.stmt, 1)) {
            case SQLITE_INTEGER: values_[key] = static_cast<long long>(sqlite3_column_int64(q.stmt, 1)); break;
            case SQLITE_FLOAT: values_[key] = sqlite3_column_double(q.stmt, 1); break;
            case SQLITE_TEXT: {
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 1));
                values_[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(q.stmt, 1)));
                break;
            }
            default: break;  // NULL (a NaN written as real) or a blob no writer of ours makes
        }
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        damaged = IsDamage(rc);
        return false;
    }
    return true;
}

void PreferenceStore::CloseDatabase() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::Close() {
    if (HasPendingChanges()) Flush();
    CloseDatabase();
    lock_.Release();
    values_.clear();
    pending_.clear();
    clearAll_ = false;
}

void PreferenceStore::Reset() {
    Close();
    path_.clear();
    access_ = Access::Retrying;
    errorReported_ = false;
    afterFlush_ = {};
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const long long* v = std::get_if<long long>(&it->second);
    if (!v || *v < INT_MIN || *v > INT_MAX) return defaultValue;
    return static_cast<int>(*v);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const double* v = std::get_if<double>(&it->second);
    return v ? static_cast<float>(*v) : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    // A value the store already holds (written, or waiting to be) needs no write.
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    pending_[key] = std::move(value);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, static_cast<long long>(value)); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, static_cast<double>(value)); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (!values_.erase(key)) return;
    pending_[key] = std::nullopt;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

void PreferenceStore::ReportOnce(const std::string& text) {
    if (errorReported_) return;
    errorReported_ = true;
    Log::Error(text);
}

bool PreferenceStore::Reopen() {
    if (access_ != Access::Retrying || path_.empty()) return false;
    const std::string folder = eng::Path::GetDirectoryName(path_);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows at the open
    if (!TakeFolder(folder)) {
        Log::Warning("another copy of the game has taken the data folder \"" + folder + "\": this copy saves nothing");
        return false;
    }
    std::string error;
    bool damaged = false;
    // The memory holds what was stored plus this run's changes: keep it, write the changes.
    if (!OpenDatabase(error, damaged, false)) return false;
    Log::Info("the preference store \"" + path_ + "\" can be written again");
    access_ = Access::Writable;
    return true;
}

bool PreferenceStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (!db_ && !Reopen()) return false;  // reported when the open failed
    std::string error;
    bool ok = Exec(db_, "BEGIN IMMEDIATE", error) == SQLITE_OK;
    if (ok && clearAll_) ok = Exec(db_, "DELETE FROM prefs", error) == SQLITE_OK;
    if (ok) {
        Statement put(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
        Statement del(db_, "DELETE FROM prefs WHERE key = ?1");
        ok = put.stmt && del.stmt;
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            sqlite3_stmt* s = it->second ? put.stmt : del.stmt;
            sqlite3_reset(s);
            ok = BindText(s, 1, it->first);
            if (ok && it->second) {
                const Value& v = *it->second;
                if (const long long* i = std::get_if<long long>(&v)) ok = sqlite3_bind_int64(s, 2, *i) == SQLITE_OK;
                else if (const double* d = std::get_if<double>(&v)) ok = sqlite3_bind_double(s, 2, *d) == SQLITE_OK;
                else ok = BindText(s, 2, std::get<std::string>(v));
            }
            ok = ok && sqlite3_step(s) == SQLITE_DONE;
        }
        if (!ok) error = sqlite3_errmsg(db_);
    }
    if (ok) ok = Exec(db_, "COMMIT", error) == SQLITE_OK;
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            Exec(db_, "ROLLBACK", ignored);
        }
        ReportOnce("cannot write the preference store \"" + path_ + "\": " + error +
                   "; changes are kept in memory and written at the next flush");
        StoreStatus::Report(StoreState::LastSaveFailed, "the preference store cannot be written (" + error + ")");
        return false;
    }
    pending_.clear();
    clearAll_ = false;
    errorReported_ = false;
    StoreStatus::Report(StoreState::CanSave);
    if (afterFlush_) afterFlush_();
    return true;
}

}  // namespace eng
