/*
 * Forwards the static preference calls to one store shared by the whole process, created by
 * whichever call comes first. No state is kept here besides that store, so values, defaults and
 * results pass through unchanged.
 */
#include "platform/storage/PlayerPrefs.h"

namespace eng {

// Initialising a local static is thread-safe, so racing first calls still get the same store. As
// its destructor never runs, pending changes reach the disk at exit only through an explicit Close
// or Save.
PreferenceStore& PlayerPrefs::Store() {
    // Never destroyed: the store must not be torn down after the log it reports to.
    static PreferenceStore* store = new PreferenceStore();
    return *store;
}

bool PlayerPrefs::Open(const std::string& dataDir) { return Store().Open(dataDir); }
void PlayerPrefs::Close() { Store().Close(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Flush(); }

}  // namespace eng
