// PlayPanels: the panels of play on the HUD (area opened, level clear, replay of a completed
// level, restart, play-time reminder, out of moves, and on a canvas of its own the ad not
// available notice), and the start of play (the start-up clouds, tap to play, beneath every
// panel, and the two dialogs of the first game).
#pragma once

#include "game/scenes/PlayComposition.h"

class PlayPanels {
public:
    static void Build(PlayComposition& ps);
    // After the store: tap to play goes beneath the first panel on the HUD.
    static void BuildStart(PlayComposition& ps);
};
