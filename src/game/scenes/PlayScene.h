// PlayScene: composes a gameplay scene in steps that share one PlayComposition: the world
// here (the camera with its pan and zoom, bounds and music; the hubs: game start, level
// manager or challenge manager, area manager, help, timer, tap input, tutorial; the cloud
// cover of the locked areas), then PlayHud (top bar, found-object display, item strip, help
// buttons, compass pointer, move counter, tap markers), PlayPanels (the panels of play),
// PlayStore (the in-game store and the help offers), PlayPanels' start of play (tap to play,
// the tutorial dialogs), ChallengeHud (countdown and challenge panels) and, in the main
// scene, PlayMenu (the home menu canvas on top). Each control is bound to its operation.
//
// The settings are checked first; a scene whose settings are refused is not composed (the
// error is logged and the scene stays empty apart from a message on screen). Steps gives the
// composition as those steps, for a scene composed over several frames (the scene manager's
// AddSceneInSteps); Build runs them at once.
#pragma once

#include <memory>
#include <string>

#include "game/scenes/SceneSettings.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

class PlayScene {
public:
    // file is the content path of the settings (for messages); menu is null where the scene
    // has no home menu.
    static void Build(eng::Engine& engine, const std::string& file, const SceneSettings::Play& play,
                      const SceneSettings::Menu* menu);
    // The same in steps; settings holds play and menu for as long as a step may run.
    static eng::SceneManager::Steps Steps(eng::Engine& engine, const std::string& file,
                                          std::shared_ptr<const void> settings, const SceneSettings::Play& play,
                                          const SceneSettings::Menu* menu);
    // Shows a refusal on an otherwise empty screen.
    static void BuildRefusal(eng::Engine& engine, const std::string& message);
};
