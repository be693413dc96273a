// PlayScene: composes a gameplay scene: the camera with its pan and zoom, bounds and intro;
// the cloud cover of the locked areas; the hubs (game start, level manager or challenge
// manager, area manager, help, timer, tap input, tutorial); the play HUD (top bar, progress
// ring, found-object display, the item strip, help buttons with their badges, the compass
// pointer, the move counter, the countdown) and every panel of play (area opened, level
// clear, replay, reminder, out of moves, challenge complete and failed, the in-game store,
// the three help offers, the tutorial dialogs, tap to play, ad not available), each control
// bound to its operation. The main scene adds the home menu canvas on top.
//
// The settings are checked first; a scene whose settings are refused is not composed (the
// error is logged and the scene stays empty apart from a message on screen).
#pragma once

#include <string>

#include "game/scenes/SceneSettings.h"
#include "platform/core/Engine.h"

class PlayScene {
public:
    // file is the content path of the settings (for messages); menu is null where the scene
    // has no home menu.
    static void Build(eng::Engine& engine, const std::string& file, const SceneSettings::Play& play,
                      const SceneSettings::Menu* menu);
    // Shows a refusal on an otherwise empty screen.
    static void BuildRefusal(eng::Engine& engine, const std::string& message);
};
