/*
 * Gives the whole process one PreferenceStore and runs every call on it under one mutex. Getters
 * and setters work on values in memory; setters and deletions also queue changes, which Save,
 * Close or Reset write to disk. Open comes first, since until then the store has no path and Save
 * cannot write queued changes.
 */
#include "platform/storage/PlayerPrefs.h"

#include <mutex>
#include <utility>

namespace eng {
namespace {

// Every call goes through this lock: the game's saves commit on a writer thread.
std::recursive_mutex& Mutex() {
    // Recursive because the after-flush callback runs inside Save, Close or Reset with the lock
    // held, and may call back in here on the same thread.
    static std::recursive_mutex* mutex = new std::recursive_mutex();  // never destroyed, as the store
    return *mutex;
}

}  // namespace

PreferenceStore& PlayerPrefs::Store() {
    // Never destroyed: the store must not be torn down after the log it reports to.
    static PreferenceStore* store = new PreferenceStore();
    return *store;
}

// False does not mean there are no values: what is stored may still have been read, with writing
// impossible for now or for the whole run.
bool PlayerPrefs::Open(const std::string& dataDir) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().Open(dataDir);
}
void PlayerPrefs::Close() {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().Close();
}

void PlayerPrefs::SetAfterFlush(std::function<void()> callback) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().SetAfterFlush(std::move(callback));
}
// Closes first, so pending changes are flushed and the old callback can still run before it is
// dropped.
void PlayerPrefs::Reset() {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().Reset();
}

// Types are not converted: after SetFloat("a", 2), GetInt("a", 7) gives 7.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().DeleteKey(key);
}
// Drops queued changes too; values set afterwards are written after the table is emptied, in the
// same transaction.
void PlayerPrefs::DeleteAll() {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    Store().DeleteAll();
}
// True with nothing pending, without running the callback; on false the changes stay queued for
// the next call.
bool PlayerPrefs::Save() {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().Flush();
}
bool PlayerPrefs::HasPendingChanges() {
    std::lock_guard<std::recursive_mutex> lock(Mutex());
    return Store().HasPendingChanges();
}

}  // namespace eng
