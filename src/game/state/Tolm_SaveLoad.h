// Tolm_SaveLoad: writes SaveData::Instance to local storage and reads it back.
// The record is kept as one JSON text under the preference key "Json", stamped with the
// SHA-256 of the same text with hashOfSaveData empty. Older installs kept it in the file
// "SavedGame.json" in the data folder: the first load moves it into the preference store and
// deletes it once the store has its text (the file wins over the key; while the store cannot
// be written the file stays, and the first save that reaches the store deletes it). With GameManager::isSaveDataTesting the file is the
// store itself. The hash is written, never checked: a text that does not match loads normally
// and is re-stamped by the save that ends every load.
// A text that cannot be read at all is kept aside in the data folder (name with the time) and
// the game goes on from a fresh record; arrays shorter than the game indexes are padded, and
// numbers and lists beyond what play produces are clamped (SaveBounds), with a warning.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/state/SaveData.h"

class Tolm_SaveLoad {
public:
    static constexpr const char* PrefsKey = "Json";                // preference key of the record
    static constexpr const char* SaveFileName = "SavedGame.json";  // legacy / testing file

    static std::string GetSavePath();  // the data folder joined with "SavedGame.json"
    // A record built by the full constructor from SaveData::Instance's members (plus its
    // doodle-level records): hashOfSaveData empty, DoodleArtMaxMoves 20 zeros.
    static SaveData SaveObjectCreator();
    static std::string SaveObjectJSON();  // the text the hash is computed over
    static std::string HashGenerator(const std::string& saveContent);  // SHA-256, 64 lowercase hex digits
    static void SaveProgress();   // stamps and stores SaveData::Instance
    // With background writing (the executable's), SaveProgress copies the record and the
    // writer thread (eng::BackgroundWriter) makes, stamps and commits its text; saves that
    // queue up behind a commit coalesce into the newest. Without a thread (the browser) the
    // three parts run after three frames. Off (tests): all on the caller.
    static void SetWriteInBackground(bool background);
    static void Flush();          // waits until every save asked for is stored
    static void LoadProgress();   // fills SaveData::Instance from storage, then saves it back
    static void DeleteProgress(); // deletes the save file if there is one

private:
    // Bytes of a save's text hashed in one part where no thread takes the save (about 10 ms
    // of a phone's slowed processor in portable rounds).
    static constexpr std::size_t HashSliceBytes = 256 * 1024;
    // The stored text of record with its hash set (record.hashOfSaveData is updated).
    // detachedIds: the record's references taken by eng::JsonRecord::DetachReferences, or null.
    static std::string StampedText(SaveData& record, const std::vector<long long>* detachedIds = nullptr);
    // StampedText in its two halves: the text the hash is taken of (spliceable: the hash can
    // be written into it as it stands), then the stored text with that hash.
    static std::string HashedText(SaveData& record, const std::vector<long long>* detachedIds, bool& spliceable);
    static std::string Stamped(SaveData& record, const std::vector<long long>* detachedIds, std::string hashedText,
                               bool spliceable, std::string hash);
    // Overlays a stored text onto SaveData::Instance; false (record reset, text kept aside,
    // error logged) when the text cannot be read as a record.
    static bool ApplyStoredText(const std::string& text, const std::string& origin);
    // Keeps an unreadable text in the data folder (else under a preference key); says where.
    static std::string KeepUnreadable(const std::string& text);
    // Sets the key and flushes; true when the text is on disk. The first commit that succeeds
    // after an old save file was read deletes that file.
    static bool CommitToPrefs(const std::string& text);
    // Stamps record (its hash set) and stores its text in the store, or the file when testing.
    static void Write(SaveData& record, const std::vector<long long>* detachedIds, bool testing,
                      const std::string& path);
    static void Store(const std::string& text, bool testing, const std::string& path);
};
