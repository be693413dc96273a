// LevelDownloads: the level folder of a scene load, asked for through ContentDownloads.
#include "game/flow/LevelDownloads.h"

#include <cstdio>
#include <optional>

#include "game/state/GameManager.h"
#include "game/scenes/SceneSettings.h"
#include "game/state/SaveData.h"
#include "platform/core/Engine.h"
#include "platform/render/Assets.h"
#include "platform/render/RenderService.h"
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

// What the main scene's camera shows when play begins (its place and zoom for normal play on
// this screen's shape), for the tiles of the level picture to decode ahead; none when the
// settings cannot be read (the composition reports them).
std::optional<eng::Template::View> MainFirstView(eng::Engine& engine) {
    SceneSettings::Main settings;
    std::string error;
    if (!SceneSettings::Load("scenes/main.json", settings, error)) return std::nullopt;
    const eng::RenderService& screen = engine.Service<eng::RenderService>();
    const float aspect = screen.height() > 0 ? static_cast<float>(screen.width()) / static_cast<float>(screen.height()) : 1;
    const float h = settings.play.defaultFOV, w = h * aspect;
    const eng::Vector3 at = settings.play.DefaultPos;
    return eng::Template::View{{at.x - w, at.y - h}, {at.x + w, at.y + h}};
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
    eng::Template::LoadAhead(folder + "/" + kTemplateFile,
                             sceneName == "Main" ? MainFirstView(engine) : std::nullopt);
}
