// LevelDownloads: the level folder of a scene load, asked for through ContentDownloads.
#include "game/flow/LevelDownloads.h"

#include <cstdio>

#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/render/Assets.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/storage/ContentDownloads.h"

namespace {

std::string Folder(const char* set, int n) {
    if (n < 0) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "levels/%s/%02d", set, n);
    return buf;
}

const char* SetOf(LevelMode mode) {
    switch (mode) {
        case LevelMode::PremiumLevel: return "premium";
        case LevelMode::DoodleLevel: return "doodle";
        case LevelMode::BasicLevel: break;
    }
    return "basic";
}

}  // namespace

std::string LevelDownloads::FolderFor(const std::string& sceneName) {
    if (!GameManager::instance) return "";  // before the game state exists nothing is chosen (and none is made here)
    const GameManager& gm = *GameManager::instance;
    if (sceneName == "EasyChallenge") return Folder("balloon", gm.currentLevelNo);
    if (sceneName == "HardChallenge") return Folder("hard", gm.currentLevelNo);
    if (sceneName != "Main") return "";
    const SaveData* save = SaveData::Instance.get();
    // As GameStartManager: a level picked in the menu plays, except right after a challenge;
    // otherwise the last basic or premium level played, or the first basic level.
    if (!save || (gm.PlayUserChoiseLevel && !gm.isChallageMode)) return Folder(SetOf(gm._LevelMode), gm.currentLevelNo);
    const int n = save->LastplayedLevelnum;
    if (n >= 0 && (save->levelMode_ == LevelMode::BasicLevel || save->levelMode_ == LevelMode::PremiumLevel))
        return Folder(SetOf(save->levelMode_), n);
    if (n == -1 && !gm.isChallageMode) return Folder(SetOf(gm._LevelMode), gm.currentLevelNo);
    return Folder("basic", 0);
}

void LevelDownloads::Install(eng::Engine& engine) {
    eng::SceneManager& scenes = engine.Service<eng::SceneManager>();
    scenes.SetActivationHold([&scenes](int buildIndex) {
        const std::string folder = FolderFor(scenes.SceneName(buildIndex));
        if (folder.empty()) return false;
        eng::ContentDownloads::Request(folder);
        return !eng::ContentDownloads::Ready(folder);
    });
}

void LevelDownloads::Prefetch(eng::Engine& engine, const std::string& sceneName) {
    const std::string folder = FolderFor(sceneName);
    if (folder.empty()) return;
    eng::ContentDownloads::Request(folder);
    if (!eng::ContentDownloads::Ready(folder)) return;
    engine.Service<eng::Assets>().DecodeFolderAhead(folder);
    eng::Template::LoadAhead(folder + "/" + kTemplateFile);
}
