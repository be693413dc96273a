// GameInitializer: the once-per-process load and the start-up hook.
#include "game/state/GameInitializer.h"

#include <memory>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"

// Loads the saved progress once per process, after preparing the storage. StartUp() settles the
// data folder and the preference store before it calls InitializeGame(), and later calls of that
// return at the Initialized flag in the shared GameManager.
void GameInitializer::InitializeGame() {
    GameManager* gm = GameManager::Instance();
    if (gm->Initialized) return;
    SaveData::Instance = std::make_shared<SaveData>();
    Tolm_SaveLoad::LoadProgress();
    gm->Initialized = true;
}

void GameInitializer::StartUp() {
    const std::string& dataDir = eng::AppSettings::Get().dataDir;
    if (!dataDir.empty()) eng::DataFolder::SetPath(dataDir);
    // Comes after SetPath(), because the store opens in the folder that Path() gives at this
    // moment.
    if (!eng::PlayerPrefs::Store().IsOpen()) eng::PlayerPrefs::Open(eng::DataFolder::Path());
    eng::AppHooks::SetStateDump([] { return eng::JsonRecord::ToJson(*GameManager::Instance()); });
    InitializeGame();
}
