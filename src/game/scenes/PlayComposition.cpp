// PlayComposition: the gameplay composition's shared helpers.
#include "game/scenes/PlayComposition.h"

#include <cstdint>
#include <vector>

#include "game/menu/HomeCanvesManager.h"
#include "game/state/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"

// Turns sound names into clips, makes one-pixel sprites, lays out panel footers and leads the
// player back to the menu. The first three go through the engine or the kit held here, while
// ShowMenu is static and takes all it needs as arguments, so button callbacks can run it after
// this object is gone. The settings are kept by reference and pointer, not copied, so they must
// outlive the composition.
PlayComposition::PlayComposition(eng::Engine& e, const SceneSettings::Play& p, const SceneSettings::Menu* m)
    : engine(e), kit(e), play(p), menu(m) {}

std::shared_ptr<eng::AudioClip> PlayComposition::Clip(const std::string& name) {
    std::string file = engine.Service<eng::Assets>().Resolve("sounds/" + name + ".wav");
    if (file.empty()) {
        eng::Log::Warning("Sound " + name + " is missing");
        return nullptr;
    }
    return engine.Service<eng::Audio>().LoadClip(file);
}

std::shared_ptr<eng::Sprite> PlayComposition::Plain(const std::string& name) {
    // Four bytes of 255 make one opaque white pixel; at 1 pixel per unit it spans one world unit.
    std::vector<std::uint8_t> white(4, 255);
    auto texture = engine.Service<eng::RenderService>().device().CreateTexture(1, 1, white, name);
    return eng::Sprite::Create(texture, 1);
}

void PlayComposition::Footer(eng::GameObject* card, float cardHeight, const std::string& leftName,
                             const std::string& leftLabel, std::function<void()> left, const std::string& leftCall,
                             const std::string& rightName, const std::string& rightLabel, std::function<void()> right,
                             const std::string& rightCall) {
    // A card 900 high gives y = -340, 110 above its bottom edge.
    float y = -cardHeight / 2 + 110;
    // Only the callback decides: with a null right, rightName and rightLabel are ignored. Two
    // buttons 340 wide at -190 and 190 leave a gap of 40.
    if (right) {
        kit.Button(card, leftName, {-190, y}, {340, 130}, "", leftLabel, std::move(left), leftCall);
        kit.Button(card, rightName, {190, y}, {340, 130}, "", rightLabel, std::move(right), rightCall,
                   eng::Color(0.55f, 0.8f, 0.45f, 1));
    } else {
        kit.Button(card, leftName, {0, y}, {420, 130}, "", leftLabel, std::move(left), leftCall);
    }
}

void PlayComposition::ShowMenu(eng::Engine* engine, const eng::Ref<eng::GameObject>& menu) {
    HomeCanvesManager* home = menu ? menu->GetComponent<HomeCanvesManager>() : nullptr;
    // The list comes from the current _LevelMode, so it must still hold the mode being left.
    if (home) home->OpenOn(0, GameManager::Instance()->_LevelMode);
    else if (menu) menu->SetActive(true);
    else engine->Service<eng::SceneManager>().LoadSceneAsync(1);
}
