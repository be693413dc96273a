// PlayerPrefs: the static preference calls game code makes, all forwarded to one
// process-wide PreferenceStore. Open(dataDir) at start-up, Save() to flush, Close() at exit
// (which flushes what is still pending). Before Open, or when the store cannot be opened,
// values live in memory only. Kinds are kept apart: GetInt of a key written as a string
// returns the default. Safe from any thread (one lock over every call, Store() aside).
#pragma once

#include <functional>
#include <string>

#include "platform/storage/PreferenceStore.h"

namespace eng {

class PlayerPrefs {
public:
    static bool Open(const std::string& dataDir);  // creates the folder first
    static void Close();
    static PreferenceStore& Store();
    // Called after each flush that wrote (the platform's own copy of the data folder).
    static void SetAfterFlush(std::function<void()> callback);
    // Closes the store (flushing what is pending) and forgets it all: the values, the folder
    // it was opened on and the after-flush call, as at the start of the process.
    static void Reset();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();  // flush; false when the changes could not be written
    static bool HasPendingChanges();
};

}  // namespace eng
