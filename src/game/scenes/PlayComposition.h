// PlayComposition: what the composition of one gameplay scene shares while its steps build it
// (PlayScene's camera, hubs and clouds; PlayHud; PlayPanels; PlayStore; ChallengeHud;
// PlayMenu): the settings, the kit, the canvases and the hubs made so far, and the small
// helpers the steps have in common. Controls never capture the composition (it ends with
// the scene's composition): they keep references to the components they call.
#pragma once

#include <memory>
#include <string>

#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioClip;
class Camera;
class PinchZoomCamera;
}  // namespace eng
class AreaUnloackManager;
class BallonPopManager;
class GameStartManager;
class HardChallangeManager;
class HelpManager;
class InAppStore;
class LevelManager;
class RayCastManager;
class TimerManager;
class TutorialManager;

class PlayComposition {
public:
    PlayComposition(eng::Engine& e, const SceneSettings::Play& p, const SceneSettings::Menu* m);

    static constexpr int kWorldCloudOrder = 50;  // cloud cover above the level picture and its objects

    eng::Engine& engine;
    SceneKit kit;
    const SceneSettings::Play& play;
    const SceneSettings::Menu* menu;  // null where the scene has no home menu

    eng::GameObject* hud = nullptr;
    eng::GameObject* bottom = nullptr;  // the controls along the bottom edge, lifted above a shown banner
    eng::Camera* camera = nullptr;
    eng::PinchZoomCamera* pinch = nullptr;
    GameStartManager* start = nullptr;
    AreaUnloackManager* areas = nullptr;
    LevelManager* levels = nullptr;  // level scenes
    HardChallangeManager* hard = nullptr;  // the hard challenge
    BallonPopManager* balloons = nullptr;  // the balloon pop
    HelpManager* help = nullptr;
    TimerManager* timer = nullptr;  // challenges
    TutorialManager* tutorial = nullptr;
    RayCastManager* taps = nullptr;
    InAppStore* store = nullptr;
    eng::GameObject* menuCanvas = nullptr;
    // The menu canvas for the controls that open it; filled once the menu is built (last).
    std::shared_ptr<eng::Ref<eng::GameObject>> menuSlot = std::make_shared<eng::Ref<eng::GameObject>>();

    // The sound sounds/<name>.wav (null, with a warning, when missing).
    std::shared_ptr<eng::AudioClip> Clip(const std::string& name);
    // A plain one-colour sprite of 1 x 1 world unit (bounds, veils).
    std::shared_ptr<eng::Sprite> Plain(const std::string& name);
    // Two-button footer of a panel's card, laid out left and right (one button, centred,
    // when right is empty).
    void Footer(eng::GameObject* card, float cardHeight, const std::string& leftName, const std::string& leftLabel,
                std::function<void()> left, const std::string& leftCall, const std::string& rightName,
                const std::string& rightLabel, std::function<void()> right, const std::string& rightCall);

    // The home menu where the scene has one, opened on the list of the level being left; else
    // the main scene (which opens on it).
    static void ShowMenu(eng::Engine* engine, const eng::Ref<eng::GameObject>& menu);
};
