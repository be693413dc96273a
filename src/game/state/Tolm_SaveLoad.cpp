// Tolm_SaveLoad: saving (two texts, one hash, one commit) and the branches of loading.
// A save serialises the record once with an empty hash, hashes that text and writes the hash
// into it in place of re-serialising the whole record, which gives the same text as a second
// serialisation; when the record's DoodleArtMaxMoves is not the 20 zeros the hashed text
// carries, it does serialise twice.
#include "game/state/Tolm_SaveLoad.h"

#include <fmt/format.h>

#include <atomic>
#include <memory>
#include <utility>

#include "game/state/GameManager.h"
#include "game/state/SaveBounds.h"
#include "platform/core/BackgroundWriter.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/File.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/Path.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Sha256.h"

namespace {

const char* const kLoaded = "Game Load Successful --> ";
const char* const kCreated = "New Game Creation Successful --> ";

// Saves may run on the writer thread (SetWriteInBackground), loads on the main thread.
std::atomic<bool> writeFailureReported{false};  // a failed save was reported and none has succeeded since
std::atomic<bool> oldFileAwaitsStore{false};    // the old save file's text has not reached the preference store yet
bool writeInBackground = false;                 // SaveProgress hands the record to the writer thread
bool unreadableKept = false;        // the last unreadable text was kept aside somewhere

// Reports a failed save once, not at every later save that fails the same way.
void SaveWritten(bool ok, const std::string& message) {
    if (ok) writeFailureReported = false;
    else if (!writeFailureReported) {
        writeFailureReported = true;
        eng::Log::Error(message);
    }
}

std::vector<int> HashedMoves() { return std::vector<int>(SaveData::LevelsPerMode, 0); }

// Writes hash into the empty top-level hashOfSaveData member of a pretty-printed record;
// false when the text does not have that member in the expected place.
bool SpliceHash(std::string& text, const std::string& hash) {
    static const std::string member = "\n    \"hashOfSaveData\": \"\"";
    size_t at = text.rfind(member);
    if (at == std::string::npos) return false;
    text.insert(at + member.size() - 1, hash);
    return true;
}

}  // namespace

std::string Tolm_SaveLoad::GetSavePath() { return eng::Path::Combine(eng::DataFolder::Path(), SaveFileName); }

SaveData Tolm_SaveLoad::SaveObjectCreator() {
    if (!SaveData::Instance) {
        eng::Log::Error("SaveData not Initialized");
        return SaveData();
    }
    const SaveData& s = *SaveData::Instance;
    SaveData copy(s.SimpleLevelUnlockArea, s.Coins, s.BasicArtLevels, s.HardLevels, s.EasyChallanges, s.HardChallanges,
                  s.SimpleLevelTotalCollectedObj, s.DoodleArtLevelTotalCollectedObj, s.isTutorial, s.MGlassHelpCount,
                  s.CampassHelpCount, s.TimerHelpCout, s.Music, s.sound, s.Vibrate, s.LastplayedLevelnum,
                  s.LifeCount, s.DoodleModeChalleneges, s.PremiumLevels, s.PremiumLevelUnlockArea,
                  s.PremiumLevelTotalCollectedObj, s.SpecialItemsHOlder, s.levelMode_, s.SpecialItemHolder);
    // The doodle-level records are no constructor argument; the hash covers them all the same.
    copy.DoodleArtLevels = s.DoodleArtLevels;
    return copy;
}

std::string Tolm_SaveLoad::SaveObjectJSON() { return eng::JsonRecord::ToJson(SaveObjectCreator()); }

std::string Tolm_SaveLoad::HashGenerator(const std::string& saveContent) { return eng::Sha256::Hex(saveContent); }

std::string Tolm_SaveLoad::HashedText(SaveData& record, const std::vector<long long>* detachedIds, bool& spliceable) {
    // The hashed text is that of record with an empty hash and 20 zeros as DoodleArtMaxMoves.
    spliceable = record.DoodleArtMaxMoves == HashedMoves();
    std::vector<int> moves;
    if (!spliceable) moves = std::exchange(record.DoodleArtMaxMoves, HashedMoves());
    record.hashOfSaveData.clear();
    std::string text = detachedIds ? eng::JsonRecord::ToJson(record, *detachedIds) : eng::JsonRecord::ToJson(record);
    if (!spliceable) record.DoodleArtMaxMoves = std::move(moves);
    return text;
}

std::string Tolm_SaveLoad::Stamped(SaveData& record, const std::vector<long long>* detachedIds, std::string hashedText,
                                   bool spliceable, std::string hash) {
    record.hashOfSaveData = std::move(hash);
    if (spliceable && SpliceHash(hashedText, record.hashOfSaveData)) return hashedText;
    return detachedIds ? eng::JsonRecord::ToJson(record, *detachedIds) : eng::JsonRecord::ToJson(record);
}

std::string Tolm_SaveLoad::StampedText(SaveData& record, const std::vector<long long>* detachedIds) {
    bool spliceable = false;
    std::string text = HashedText(record, detachedIds, spliceable);
    std::string hash = HashGenerator(text);
    return Stamped(record, detachedIds, std::move(text), spliceable, std::move(hash));
}

bool Tolm_SaveLoad::CommitToPrefs(const std::string& text) {
    eng::PlayerPrefs::SetString(PrefsKey, text);
    const bool ok = eng::PlayerPrefs::Save();
    SaveWritten(ok, "Progress kept in memory only: the preference store cannot be written");
    if (ok && oldFileAwaitsStore) {
        // The store now holds the old file's progress (and any made since): the file may go.
        oldFileAwaitsStore = false;
        DeleteProgress();
        eng::Log::Info("Old save file deleted; its data now lives in the preference store");
    }
    return ok;
}

void Tolm_SaveLoad::SaveProgress() {
    if (!SaveData::Instance) {
        eng::Log::Error("SaveData not Initialized");
        return;
    }
    const bool testing = GameManager::Instance()->isSaveDataTesting;
    if (!writeInBackground) {
        Write(*SaveData::Instance, nullptr, testing, GetSavePath());
        return;
    }
    // A copy of the record is all the frame pays for; its text is the one the record itself
    // would give, since the hash member is emptied before the text is made.
    // Its references to scene objects are taken as instance ids here, on the objects' thread.
    // The writer makes the text, hashes it a slice at a time and stores it, in parts which
    // where there is no thread (the browser) run after as many frames instead of in one: a
    // late record's text is over a megabyte, whose hash alone outlasts a slowed phone's frame.
    struct Job {
        SaveData record;
        std::vector<long long> ids;
        bool testing = false;
        std::string path;
        bool made = false, hashed = false;
        bool spliceable = false;
        std::string text;
        eng::Sha256 hash;
    };
    auto job = std::make_shared<Job>();
    job->record = *SaveData::Instance;
    job->ids = eng::JsonRecord::DetachReferences(job->record);
    job->testing = testing;
    job->path = GetSavePath();
    eng::BackgroundWriter::SubmitInParts([job] {
        if (!job->made) {
            job->text = HashedText(job->record, &job->ids, job->spliceable);
            job->made = true;
            return true;
        }
        if (!job->hashed) {
            job->hashed = !job->hash.Step(job->text, HashSliceBytes);
            return true;
        }
        std::string hash = job->hash.Finish(job->text);
        Store(Stamped(job->record, &job->ids, std::move(job->text), job->spliceable, std::move(hash)), job->testing,
              job->path);
        return false;
    });
}

void Tolm_SaveLoad::Write(SaveData& record, const std::vector<long long>* detachedIds, bool testing,
                          const std::string& path) {
    Store(StampedText(record, detachedIds), testing, path);
}

void Tolm_SaveLoad::Store(const std::string& text, bool testing, const std::string& path) {
    if (testing) {
        SaveWritten(eng::File::WriteAllText(path, text),
                    "Progress kept in memory only: the save file " + path + " cannot be written");
    } else {
        CommitToPrefs(text);
    }
}

void Tolm_SaveLoad::SetWriteInBackground(bool background) {
    eng::BackgroundWriter::Flush();
    writeInBackground = background;
}

void Tolm_SaveLoad::Flush() { eng::BackgroundWriter::Flush(); }

std::string Tolm_SaveLoad::KeepUnreadable(const std::string& text) {
    const std::string stamp = eng::DateTime::Now().ToString("yyyyMMdd-HHmmss");
    const std::string folder = eng::DataFolder::Path();
    std::string path = eng::Path::Combine(folder, "SavedGame.unreadable-" + stamp + ".json");
    for (int n = 2; eng::File::Exists(path); ++n)
        path = eng::Path::Combine(folder, fmt::format("SavedGame.unreadable-{}-{}.json", stamp, n));
    unreadableKept = true;
    if (eng::File::WriteAllText(path, text)) return path;

    std::string key = std::string(PrefsKey) + ".unreadable-" + stamp;
    for (int n = 2; eng::PlayerPrefs::HasKey(key); ++n) key = fmt::format("{}.unreadable-{}-{}", PrefsKey, stamp, n);
    eng::PlayerPrefs::SetString(key, text);
    if (eng::PlayerPrefs::Save()) return "the preference key \"" + key + "\"";
    unreadableKept = false;
    return "no place (neither the data folder nor the preference store can be written)";
}

bool Tolm_SaveLoad::ApplyStoredText(const std::string& text, const std::string& origin) {
    SaveData& record = *SaveData::Instance;
    std::string error;
    if (!eng::JsonRecord::FromJsonOverwrite(text, record, &error)) {
        record = SaveData();
        const std::string kept = KeepUnreadable(text);
        eng::Log::Error(fmt::format("Saved progress in {} cannot be read ({}); the text was kept in {} and a new game "
                                    "starts",
                                    origin, error, kept));
        return false;
    }
    if (!error.empty()) eng::Log::Warning(fmt::format("Saved progress in {}: {}", origin, error));
    for (const std::string& change : SaveBounds::Clamp(record))
        eng::Log::Warning(fmt::format("Saved progress in {}: {}", origin, change));
    record.PadIndexedArrays();
    record.DropObjectReferences();
    return true;
}

void Tolm_SaveLoad::LoadProgress() {
    Flush();  // what is stored is read back: no save may still be on its way
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    oldFileAwaitsStore = false;
    const bool testing = GameManager::Instance()->isSaveDataTesting;
    const std::string path = GetSavePath();
    const std::string keyOrigin = std::string("the preference key \"") + PrefsKey + "\"";
    std::string text;
    bool fileRejected = false;  // the file's text was unreadable and has been kept aside

    if (testing) {
        if (eng::File::Exists(path)) {
            if (eng::File::ReadAllText(path, text)) {
                if (ApplyStoredText(text, path)) {
                    eng::Log::Info(kLoaded + path);
                } else {
                    fileRejected = true;  // the closing save below replaces it
                }
            }
        } else {
            eng::Log::Info(kCreated + path);
            SaveProgress();
        }
    } else {
        bool fromFile = false;
        if (eng::File::Exists(path)) {
            eng::Log::Info("Old User Get data From Json");
            if (eng::File::ReadAllText(path, text)) {
                // Only a readable text replaces what the preference store holds, and the file
                // goes only once the store has that text: until then the file is the copy that
                // survives, and the first save that reaches the store removes it.
                if (ApplyStoredText(text, path)) {
                    fromFile = true;
                    oldFileAwaitsStore = true;
                    if (!CommitToPrefs(text))
                        eng::Log::Warning("Old save file kept: the preference store cannot take its data yet");
                    eng::Log::Info(kLoaded + path);
                } else {
                    fileRejected = true;
                    if (unreadableKept) DeleteProgress();
                }
            }
        }
        if (!fromFile) {
            if (eng::PlayerPrefs::HasKey(PrefsKey)) {
                if (ApplyStoredText(eng::PlayerPrefs::GetString(PrefsKey, ""), keyOrigin))
                    eng::Log::Info("Game data read from the preference store");
            } else {
                eng::Log::Info(kCreated + path);
                SaveProgress();
            }
        }
    }

    // Whichever branch ran: the file, if it is (still) there, is read once more; otherwise the
    // record is saved, so every load ends with a freshly stamped text.
    if (eng::File::Exists(path) && !fileRejected && !oldFileAwaitsStore) {
        if (eng::File::ReadAllText(path, text) && ApplyStoredText(text, path)) {
            eng::Log::Info(kLoaded + path);
            return;
        }
    } else {
        eng::Log::Info(kCreated + path);
    }
    SaveProgress();
}

void Tolm_SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    if (eng::File::Exists(path)) eng::File::Delete(path);
}
